// config.ini as text, shared with the launcher: finding values, rewriting a section in place and
// the key bindings of [controls]. A rewritten file must read back with the values just set.
#include "config/config_file.h"
#include "config/key_bindings.h"
#include "fuzz_input.h"

namespace {
// Stands in for SDL's key names: short words of letters, as real key names are.
bool IsKeyName(std::string_view name) {
  if (name.empty() || name.size() > 12) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)config::FindValue(text, "options", "language");
  const config::ReadBindingsResult read = config::ReadBindings(text, IsKeyName);
  for (config::Action a : config::kActions) {
    fuzz::Require(!read.Keys[a][0].empty());
    fuzz::Require(IsKeyName(read.Keys[a][0]));
  }

  config::Bindings changed = read.Keys;
  (void)config::BindKey(changed, config::Action::Jump, 1, "Tab");
  const std::string updated = config::UpdateSection(text, config::BindingValues(changed));
  const config::ReadBindingsResult again = config::ReadBindings(updated, IsKeyName);
  fuzz::Require(again.Keys == changed);

  const config::SectionValues options{"options", {{"volume", "7"}, {"language", "en"}}};
  const std::string withOptions = config::UpdateSection(text, options);
  fuzz::Require(config::FindValue(withOptions, "options", "volume") == "7");
  fuzz::Require(config::FindValue(withOptions, "options", "language") == "en");
  return 0;
}
