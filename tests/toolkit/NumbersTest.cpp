/*
 * Pins down the number helpers. Val reads whatever decimal number a text begins with and gives 0
 * where none begins, and UnsignedVal refuses a signed one. Str writes a double in fixed notation
 * that Val reads back exactly. Format, RoundToCents, SaturatedInt32 and ZeroPadded cover rounding,
 * clamping and padding, each checked against literal expected results.
 */
#include "toolkit/Numbers.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

// Leading blanks are skipped, and reading stops where a number can no longer go on, so "12abc" is
// 12 and "0x10" reads 0. Infinity, NaN, a lone sign or a lone point all read 0.
TEST(Numbers, ValReadsTheNumberATextBeginsWith) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {" 0", 0},          {"40%", 40},     {"1000.50", 1000.5}, {"-12.5", -12.5},
        {"+7", 7},      {"abc", 0},         {"inf", 0},      {"nan", 0},          {"-inf", 0},
        {"0x10", 0},    {".5", 0.5},        {"12abc", 12},   {"1e3", 1000},       {"  3.25 ", 3.25},
        {"1e999", 1},   {"-", 0},           {".", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, Val(c.text));
    }
}

TEST(Numbers, UnsignedValRefusesASign) {
    EXPECT_EQ(0, UnsignedVal("-5"));
    EXPECT_EQ(0, UnsignedVal("+5"));
    EXPECT_EQ(5.25, UnsignedVal("5.25"));
}

TEST(Numbers, StrRoundTripsInFixedNotation) {
    // These include values whose shortest form needs an exponent (1e21, 5e-7) and a sum with a
    // long binary tail (0.1 + 0.2). Each must come back bit for bit from plain digits.
    const double values[] = {1000, 1000.5, 0.1 + 0.2, 1e7, 0.075, 2000000, 1e21, 1.0 / 3, 123456789.01, 5e-7};
    for (const double value : values) {
        const std::string text = Str(value);
        SCOPED_TRACE(text);
        EXPECT_EQ(value, Val(text));
        EXPECT_EQ(std::string::npos, text.find_first_of("eE"));
    }
    EXPECT_EQ("1000", Str(1000.0));
    EXPECT_EQ("1000.5", Str(1000.5));
    // Negative zero prints without its sign.
    EXPECT_EQ("0", Str(-0.0));
    EXPECT_EQ("42", Str(42));
}

TEST(Numbers, FormatTwoDecimals) {
    EXPECT_EQ("1000.00", Format(1000, "#.00"));
    EXPECT_EQ("0.50", Format(0.5, "#.00"));
    EXPECT_EQ("1234.57", Format(1234.567, "#.00"));
    // A value that rounds to zero drops its minus sign as well.
    EXPECT_EQ("0.00", Format(-0.001, "#.00"));
    EXPECT_EQ("12", Format(12.4, "#"));
}

TEST(Numbers, RoundToCents) {
    EXPECT_EQ(1000.5, RoundToCents(1000.499999));
    EXPECT_EQ(0.3, RoundToCents(0.1 + 0.2));
    EXPECT_EQ(0, RoundToCents(std::numeric_limits<double>::infinity()));
}

TEST(Numbers, SaturatedInt32KeepsToTheIntegersRange) {
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(17, SaturatedInt32(17.9));
    EXPECT_EQ(-17, SaturatedInt32(-17.9));
    EXPECT_EQ(highest, SaturatedInt32(3e9));
    EXPECT_EQ(lowest, SaturatedInt32(-3e9));
    EXPECT_EQ(highest, SaturatedInt32(std::numeric_limits<double>::infinity()));
    // Out-of-range values clamp to the nearer bound, NaN gives 0, and fractions are cut toward
    // zero: 17.9 gives 17 and -17.9 gives -17.
    EXPECT_EQ(0, SaturatedInt32(std::numeric_limits<double>::quiet_NaN()));
}

TEST(Numbers, ZeroPaddedFillsUpToTheWidthOnly) {
    EXPECT_EQ("07", ZeroPadded(7, 2));
    EXPECT_EQ("0012", ZeroPadded(12, 4));
    // The width is only a minimum: 2026 keeps all four digits.
    EXPECT_EQ("2026", ZeroPadded(2026, 2));
    EXPECT_EQ("0", ZeroPadded(0, 0));
}

}  // namespace
}  // namespace tk
