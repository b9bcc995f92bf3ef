// Letter case, comma lists and calendar days.
#include "toolkit/Calendar.h"
#include "toolkit/Text.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

// Only A–Z and a–z fold. Every other byte, each byte of a multibyte letter included, must match
// exactly, and texts of different lengths never match.
TEST(Text, CaseIsIgnoredForAsciiLettersOnly) {
    EXPECT_TRUE(equalsIgnoringAsciiCase("FileClose", "fIlEcLoSe"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("True", "Tru"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("[", "{"));   // '[' + 32 is '{', not a letter
    EXPECT_FALSE(equalsIgnoringAsciiCase("\xC3\x89", "\xC3\xA9"));
    EXPECT_TRUE(equalsIgnoringAsciiCase("", ""));
}

TEST(Text, SplitAtCommasKeepsEmptyPieces) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ((Pieces{"120", "60", "60"}), splitAtCommas("120,60,60"));
    // A trailing comma adds an empty last piece, and an empty text gives one empty piece.
    EXPECT_EQ((Pieces{"a", "", "b", ""}), splitAtCommas("a,,b,"));
    EXPECT_EQ((Pieces{""}), splitAtCommas(""));
}

TEST(Calendar, OnlyDaysThatExist) {
    EXPECT_TRUE(isCalendarDay(2024, 2, 29));
    // 2000 is a leap year as a multiple of 400, while 1900, a multiple of 100 only, is not.
    EXPECT_TRUE(isCalendarDay(2000, 2, 29));
    EXPECT_FALSE(isCalendarDay(1900, 2, 29));
    EXPECT_FALSE(isCalendarDay(2023, 2, 29));
    EXPECT_TRUE(isCalendarDay(2023, 12, 31));
    EXPECT_FALSE(isCalendarDay(2023, 4, 31));
    EXPECT_FALSE(isCalendarDay(2023, 13, 1));
    EXPECT_FALSE(isCalendarDay(2023, 0, 1));
    EXPECT_FALSE(isCalendarDay(2023, 1, 0));
}

}  // namespace
}  // namespace tk
