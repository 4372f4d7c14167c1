/*
 * Splits and joins slash-separated records and parses their pieces strictly, so that a damaged
 * piece comes back as nullopt and not as a guessed value.
 */
#include "core/RecordText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace plumbline {

std::vector<std::string> RecordText::Split(std::string_view text) {
    std::vector<std::string> pieces;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(kSeparator, begin);
        if (end == std::string_view::npos) {
            // The rest after the last separator is a piece even when empty: in "1/2/" begin ends
            // at 4, the text's length, and substr gives "".
            pieces.emplace_back(text.substr(begin));
            return pieces;
        }
        pieces.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

std::optional<int> RecordText::ParseInt(std::string_view text) {
    // from_chars takes a leading '-' but not '+'; a '+' must be followed by a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-3" would lose its plus and be read as -3.
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, value);
    // Both checks are needed: "12a" parses as 12 without an error but stops before the end, while
    // a number too large for int sets ec.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

std::optional<bool> RecordText::ParseFlag(std::string_view text) {
    auto same = [text](std::string_view word) {
        // The form with both end iterators also compares lengths, so "Tru" does not match.
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    if (same(kTrue)) return true;
    if (same(kFalse)) return false;
    return std::nullopt;
}

std::string RecordText::JoinInts(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += kSeparator;
        out += std::to_string(values[i]);
    }
    return out;
}

}  // namespace plumbline
