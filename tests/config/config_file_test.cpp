// config.ini as text: reading one value and rewriting chosen keys with every other line kept.
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using config::SectionValues;

namespace {

// Owns a fresh directory for one test. The destructor deletes it with everything inside, so
// cleanup also happens when an ASSERT macro returns early from the test body.
class TempDir {
public:
  TempDir() {
    // mkdtemp writes over the six trailing X characters in the buffer it is given, so the pattern
    // is held in a writable string rather than passed straight from the path.
    std::string pattern = (fs::temp_directory_path() / "config_test.XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& Path() const { return path_; }

private:
  fs::path path_;
};

// Binary mode keeps line endings as they are on disk, so comparisons see the exact bytes. A file
// that cannot be opened reads as an empty string.
std::string Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

} // namespace

// Names match without regard to case, and blanks around key and value are dropped. The value
// starts after the first equals sign, so "url=a=b" gives "a=b". Sections with the same name act as
// one: url comes from the first [Setup], lang from the later [setup], where the last of the
// repeated lines wins and gives "en" without its carriage return. The top key stands before any
// header and so belongs to no section.
TEST(ConfigText, FindValueReadsAsTheGameDoes) {
  const std::string text = "top=0\n"
                           "[Setup]\n"
                           "  Res_X = 1024  \n"
                           ";gamma=9\n"
                           "#gamma=8\n"
                           "url=a=b\n"
                           "empty=\n"
                           "no equals sign\n"
                           "[other]\n"
                           "lang=xx\n"
                           "[setup]\r\n"
                           "lang=pl\r\n"
                           "lang=en\r\n";
  struct Case {
    const char *Section, *Key;
    // nullopt means the key was not found, while an empty string means it is there with nothing
    // after the equals sign. The two must stay distinct.
    std::optional<std::string> Value;
  };
  const Case cases[] = {
      {"setup", "res_x", "1024"}, {"SETUP", "RES_X", "1024"},     {"setup", "gamma", std::nullopt},
      {"setup", "url", "a=b"},    {"setup", "empty", ""},         {"setup", "lang", "en"},
      {"other", "lang", "xx"},    {"setup", "top", std::nullopt}, {"missing", "lang", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(config::FindValue(text, c.Section, c.Key), c.Value) << c.Section << " " << c.Key;
}

// Compares the complete output text, so a lost blank line, a changed comment or a converted line
// ending fails just as a wrong value does.
TEST(ConfigText, UpdateSectionKeepsEveryOtherLine) {
  const SectionValues setup{"setup", {{"res_x", "1024"}, {"full_screen", "1"}}};
  const SectionValues controls{"controls", {{"jump", "W,Up"}}};
  // Longer than the small buffer of common std::string implementations. Replacing a line held on
  // the heap can free its old storage, so a view taken into that line before res_x is rewritten
  // must not be used when full_screen is looked up next.
  const SectionValues longValues{"setup", {{"res_x", "1024 (the widest)"}, {"full_screen", "1"}}};
  struct Case {
    const char* Name;
    std::string Before;
    SectionValues Update;
    std::string After;
  };
  // A new key goes after the section's last key line, so full_screen lands before the blank line
  // that follows my_key. In a section holding nothing but comments it goes right below the header.
  // When the section appears twice, both res_x lines become 1024 but the absent full_screen is
  // added once, to the first. Added lines take the text's own line ending, and an unterminated
  // last line is ended the same way first.
  const Case cases[] = {
      {"no file yet", "", setup, "[setup]\nres_x=1024\nfull_screen=1\n"},
      {"values replaced in place, new keys after the section's last key",
       "; mine\n[setup]\nres_x=800\nlang=pl\nmy_key=keep me\n\n[tools]\neditor=vim\n", setup,
       "; mine\n[setup]\nres_x=1024\nlang=pl\nmy_key=keep "
       "me\nfull_screen=1\n\n[tools]\neditor=vim\n"},
      {"the key keeps its spelling, its blanks go", "[SETUP]\n  RES_X = 800 \nfull_screen=0\n",
       setup, "[SETUP]\nRES_X=1024\nfull_screen=1\n"},
      {"missing section appended", "[setup]\nlang=pl\n", controls,
       "[setup]\nlang=pl\n[controls]\njump=W,Up\n"},
      {"no newline at the end, section appended", "[setup]\nlang=pl", controls,
       "[setup]\nlang=pl\n[controls]\njump=W,Up\n"},
      {"no newline at the end, key added", "[setup]\nlang=pl", setup,
       "[setup]\nlang=pl\nres_x=1024\nfull_screen=1\n"},
      {"CRLF lines stay CRLF", "[setup]\r\nres_x=800\r\n[notes]\r\na=b\r\n", setup,
       "[setup]\r\nres_x=1024\r\nfull_screen=1\r\n[notes]\r\na=b\r\n"},
      {"CRLF text appended to", "[notes]\r\na=b", controls,
       "[notes]\r\na=b\r\n[controls]\r\njump=W,Up\r\n"},
      {"repeated key and section all updated, other sections' keys not",
       "[setup]\nres_x=1\n[other]\nres_x=5\n[setup]\nres_x=2\n", setup,
       "[setup]\nres_x=1024\nfull_screen=1\n[other]\nres_x=5\n[setup]\nres_x=1024\n"},
      {"commented-out keys stay comments", "[setup]\n;res_x=1\n#full_screen=0\n", setup,
       "[setup]\nres_x=1024\nfull_screen=1\n;res_x=1\n#full_screen=0\n"},
      {"keys before any section are not the section's", "jump=Z\n", controls,
       "jump=Z\n[controls]\njump=W,Up\n"},
      {"a long line rewritten by the first key still meets the later keys",
       "[setup]\nres_x=800, long enough to live on the heap\n", longValues,
       "[setup]\nres_x=1024 (the widest)\nfull_screen=1\n"},
      {"UTF-8 mark before the first section", "\xEF\xBB\xBF[controls]\njump=Z\n", controls,
       "\xEF\xBB\xBF[controls]\njump=W,Up\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(config::UpdateSection(c.Before, c.Update), c.After) << c.Name;
}

TEST(ConfigFile, UpdatesAreWrittenWholeOverTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("config.ini");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before UpdateConfigFile reads it.
  std::ofstream(path, std::ios::binary) << "[setup]\nlang=pl\nres_x=800\n";
  std::string error;
  // Both section updates go through one call: the first replaces a value in place, the second
  // appends a section that the file lacks.
  ASSERT_TRUE(config::UpdateConfigFile(
      path, {{"setup", {{"res_x", "1024"}}}, {"controls", {{"jump", "K"}}}}, error))
      << error;
  EXPECT_EQ(Read(path), "[setup]\nlang=pl\nres_x=1024\n[controls]\njump=K\n");
  // Counts the directory's entries. Exactly one may remain, so whatever is used for staging next
  // to config.ini has to be gone after success.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
      << "a temporary file was left behind";
}

TEST(ConfigFile, FailuresAreReportedAndLeaveTheOldFile) {
  TempDir dir;
  std::string error;
  // Even an empty list of updates has to report failure when the folder does not exist, and the
  // message has to name the path.
  EXPECT_FALSE(config::UpdateConfigFile(dir.File("missing/config.ini"), {}, error));
  EXPECT_NE(error.find("missing/config.ini"), std::string::npos) << error;

  // A config.ini that cannot be read is not replaced by a file without the player's lines.
  fs::create_directory(dir.File("config.ini"));
  // The previous message ends in "missing/config.ini", which also contains "config.ini". Left in
  // place, it would satisfy the search below without a new message.
  error.clear();
  std::string text = "stale";
  EXPECT_FALSE(config::ReadConfigText(dir.File("config.ini"), text, error));
  EXPECT_FALSE(config::UpdateConfigFile(dir.File("config.ini"), {}, error));
  EXPECT_NE(error.find("config.ini"), std::string::npos) << error;
  // A directory under the file's name stands in for an unreadable file, and the failed update must
  // leave it where it is.
  EXPECT_TRUE(fs::is_directory(dir.File("config.ini")));

  // A file that does not exist counts as an empty config rather than an error, and text must come
  // back empty whatever it held before.
  EXPECT_TRUE(config::ReadConfigText(dir.File("none.ini"), text, error));
  EXPECT_EQ(text, "");
}
