// Text to number and back, the way the game's labels and fields need it.
//
// Every amount the player sees passes through these three helpers, so they
// must not depend on the C locale (Qt sets it) and Str must read back to the
// very same double: the bank label counts until it equals the bank exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tk {

// The number the text begins with, after leading blanks; 0 when it begins
// with none. "40%" reads 40, " 0" reads 0; "inf", "nan" and "0x10" never read
// as infinity, NaN or hex (they read 0, 0 and 0).
double Val(std::string_view text);

// Val for texts from fields that cannot hold a sign: a leading sign makes the
// text read 0.
double UnsignedVal(std::string_view text);

// The shortest fixed-notation text that reads back to the same double: no
// exponent, no trailing zeros ("1000", "1000.5", "0.30000000000000004").
std::string Str(double value);
std::string Str(long long value);
inline std::string Str(int value) { return Str(static_cast<long long>(value)); }

// Formats a number to a pattern. Only the patterns the game uses are known:
// "#.00" (two decimals, at least one digit before the point) and "#" (whole).
std::string Format(double value, std::string_view pattern);

// Rounds an amount of money to whole cents.
double RoundToCents(double amount);

// The whole number of a double as a 32-bit Integer: the fraction dropped, a
// number beyond the Integer's range kept at its limit rather than wrapped
// into some other value, NaN as 0.
std::int32_t SaturatedInt32(double value);

// The number in decimal with zeros before it up to `digits` characters:
// ZeroPadded(7, 2) is "07", ZeroPadded(2026, 2) is "2026".
std::string ZeroPadded(long long value, std::size_t digits);

}  // namespace tk
