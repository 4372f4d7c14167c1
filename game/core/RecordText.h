#pragma once
// The text form of persisted records: decimal numbers and the words "True"/"False" joined by "/".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumbline {

class RecordText {
public:
    static constexpr char kSeparator = '/';
    static constexpr std::string_view kTrue = "True";
    static constexpr std::string_view kFalse = "False";

    // Pieces between separators; an empty text is one empty piece, "1/2/" is three pieces.
    static std::vector<std::string> Split(std::string_view text);
    // A whole decimal integer with an optional sign ("-3", "+7"); nullopt for anything else,
    // including blanks, trailing text and values outside int.
    static std::optional<int> ParseInt(std::string_view text);
    // "True" or "False" in any letter case; nullopt for anything else.
    static std::optional<bool> ParseFlag(std::string_view text);
    static std::string_view FlagText(bool flag) { return flag ? kTrue : kFalse; }
    // The numbers in order, joined by the separator, with no trailing separator.
    static std::string JoinInts(const std::vector<int>& values);
};

}  // namespace plumbline
