// Floats as text, read and written the same on every platform the game is built for (the
// browser's C++ library has no floating-point from_chars or to_chars).
#pragma once

#include <string>
#include <string_view>

namespace game {

// The whole of text as a decimal float ("1.5", "-2", "1e-3", "inf"), nearest float; false (out
// untouched) when anything is left over, nothing is there, or it lies beyond a float's range.
bool ParseFloat(std::string_view text, float& out);

// The fewest significant digits that read back as v, in to_chars' general form ("0.5", "1",
// "123456", "1.234567e+06", "1e+20").
std::string ShortestFloat(float v);

} // namespace game
