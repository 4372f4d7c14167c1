/*
 * Pins the rules for turning slash-separated record text into pieces, numbers and flags, and for
 * joining numbers back into text. Text that does not parse as a whole gives nullopt, with no
 * partial result.
 */
#include <gtest/gtest.h>

#include "core/RecordText.h"

namespace plumbline {
namespace {

TEST(RecordText, SplitKeepsEmptyPieces) {
    // The number of pieces is the number of slashes plus one, so empty text still gives one empty
    // piece.
    EXPECT_EQ(RecordText::Split(""), std::vector<std::string>{""});
    EXPECT_EQ(RecordText::Split("1/50/1"), (std::vector<std::string>{"1", "50", "1"}));
    EXPECT_EQ(RecordText::Split("1/2/"), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(RecordText::Split("/"), (std::vector<std::string>{"", ""}));
}

TEST(RecordText, NumbersAndFlagsParseStrictly) {
    // 2147483648 is one past the largest 32-bit int: overflow gives nullopt, not a wrapped or
    // clamped number.
    const std::pair<const char*, std::optional<int>> ints[] = {
        {"42", 42}, {"-3", -3}, {"+7", 7}, {"0", 0}, {"", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"1.5", std::nullopt}, {"x", std::nullopt}, {"2147483648", std::nullopt},
        {"+", std::nullopt}, {"+-1", std::nullopt},
    };
    for (auto [text, value] : ints) EXPECT_EQ(RecordText::ParseInt(text), value) << '"' << text << '"';
    const std::pair<const char*, std::optional<bool>> flags[] = {
        {"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"fAlSe", false},
        {"1", std::nullopt}, {"", std::nullopt}, {"Tru", std::nullopt}, {"Truee", std::nullopt},
    };
    for (auto [text, value] : flags) EXPECT_EQ(RecordText::ParseFlag(text), value) << '"' << text << '"';
    EXPECT_EQ(RecordText::JoinInts({1, 0, 1}), "1/0/1");
    // An empty list does not survive a round trip, since splitting this empty text gives one empty
    // piece.
    EXPECT_EQ(RecordText::JoinInts({}), "");
}

}  // namespace
}  // namespace plumbline
