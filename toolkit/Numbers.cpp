/*
 * Val and UnsignedVal skip leading spaces and tabs, read a leading decimal number, ignore what
 * follows it, and return 0 for anything unreadable or not finite. Str and Format write fixed
 * notation, never an exponent. The other helpers round to cents, clamp to the int32 range and pad
 * with zeros.
 */
#include "toolkit/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tk {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an unsigned decimal number at the start of text: digits, an optional
// fraction and an optional exponent. from_chars alone would also take "inf",
// "nan" and hex-looking input, so the first character is checked here.
double readUnsigned(std::string_view text) {
    if (text.empty()) return 0.0;
    // A bare "." or a leading letter counts as no number, while ".5" does.
    const bool startsNumber = isDigit(text[0]) || (text[0] == '.' && text.size() > 1 && isDigit(text[1]));
    if (!startsNumber) return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: read the digits alone in fixed form.
        std::size_t end = 0;
        while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) ++end;
        const auto fixed = std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
        if (fixed.ec != std::errc()) return 0.0;
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    // Whatever from_chars produced, an infinity or NaN never leaves here; the caller gets 0.
    return std::isfinite(value) ? value : 0.0;
}

std::string_view skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return text.substr(i);
}

}  // namespace

double Val(std::string_view text) {
    text = skipBlanks(text);
    // Only one sign is taken, and no blanks are skipped after it, so "--5" and "- 5" both read as
    // 0.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        const double magnitude = readUnsigned(text.substr(1));
        return text[0] == '-' ? -magnitude : magnitude;
    }
    return readUnsigned(text);
}

// No sign is accepted: "-3" gives 0.
double UnsignedVal(std::string_view text) { return readUnsigned(skipBlanks(text)); }

std::string Str(double value) {
    if (value == 0.0) return "0";  // also turns -0 into "0"
    char buffer[400];
    // Fixed form without a precision gives the shortest text that reads back to the same double,
    // so 1e20 becomes "100000000000000000000". The largest doubles need about 309 digits, which
    // fit the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::string Str(long long value) {
    char buffer[32];
    // The 20 characters of the lowest 64-bit value fit in 32 bytes.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Format(double value, std::string_view pattern) {
    if (!std::isfinite(value)) value = 0.0;
    int decimals = 0;
    if (const auto point = pattern.find('.'); point != std::string_view::npos) {
        // The characters after the first point set the decimals: "0.00" gives 2, "#,##0.0" gives
        // 1, and no point gives 0. Other pattern characters are not used.
        decimals = static_cast<int>(pattern.size() - point - 1);
    }
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    std::string text(buffer, result.ptr);
    // Drops the sign of a value that rounds to zero, so -0.004 with two decimals gives "0.00".
    if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

double RoundToCents(double amount) {
    if (!std::isfinite(amount)) return 0.0;
    // std::round takes halves away from zero: -0.125 becomes -12.5 cents, then -13, so -0.13.
    const double cents = std::round(amount * 100.0);
    return cents / 100.0;
}

std::int32_t SaturatedInt32(double value) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) return 0;
    // Both int32 limits are exact doubles. Values at or beyond them saturate, and values between
    // are cut toward zero: 2.9 gives 2, -2.9 gives -2, 1e10 gives 2147483647.
    if (value <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (value >= highest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::string ZeroPadded(long long value, std::size_t digits) {
    std::string text = Str(value);
    // Only pads: 7 with 3 digits gives "007", while 12345 stays "12345".
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

}  // namespace tk
