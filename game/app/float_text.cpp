// Floats as text through the C library, always in the "C" locale whatever the player's is.
#include "app/float_text.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace game {

namespace {

constexpr int kMaxFloatDigits = 9; // significant digits that always bring a float back

// The "C" locale, made once, so a player's decimal comma never reaches the data's numbers.
locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return classic;
}

float ReadFloat(const char* text, char** end) {
  const locale_t saved = uselocale(ClassicLocale());
  const float v = std::strtof(text, end);
  uselocale(saved);
  return v;
}

} // namespace

bool ParseFloat(std::string_view text, float& out) {
  // strtof skips leading blanks and takes hexadecimal floats; from_chars took neither.
  if (text.empty() || text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
      text.front() == '\r' || text.front() == '\f' || text.front() == '\v' || text.front() == '+')
    return false;
  const std::string copy(text);
  const size_t sign = copy[0] == '-' ? 1 : 0;
  if (copy.size() > sign + 1 && copy[sign] == '0' && (copy[sign + 1] | 0x20) == 'x') return false;
  char* end = nullptr;
  errno = 0;
  const float v = ReadFloat(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Out of range is refused, as from_chars refuses it: too large, or so small it reads as 0. A
  // number that lands among the subnormals is read.
  if (errno == ERANGE && (std::isinf(v) || v == 0.0f)) return false;
  out = v;
  return true;
}

// As to_chars writes a float in its general form: the fewest digits that bring it back, fixed
// for a decimal exponent from -4 to 5, else scientific with an exponent of at least two digits.
std::string ShortestFloat(float v) {
  constexpr int kMinFixedExponent = -4, kMaxFixedExponent = 5;
  char buf[48];
  const locale_t saved = uselocale(ClassicLocale());
  int digits = 1;
  for (; digits < kMaxFloatDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(v));
  const char* e = std::strchr(buf, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0; // inf and nan have none
  if (e && exponent >= kMinFixedExponent && exponent <= kMaxFixedExponent)
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), double(v));
  uselocale(saved);
  return buf;
}

} // namespace game
