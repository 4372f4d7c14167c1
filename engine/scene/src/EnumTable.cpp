/*
 * Turns the text of an enumerator list into parallel arrays of names and values, then searches
 * them in either direction.
 */
#include "scene/Enum.h"

#include <cctype>
#include <cstdlib>

namespace pl {
namespace {
// The casts matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

EnumTable::EnumTable(std::string_view text) {
    // Numbering follows C++: an item without a value takes the previous one plus 1, so "A, B = 4,
    // C" gives 0, 4, 5.
    long long next = 0;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // A trailing or doubled comma adds no name and uses up no number.
        if (item.empty()) continue;
        size_t eq = item.find('=');
        long long value = next;
        if (eq != std::string_view::npos) {
            // Base 0 accepts decimal, 0x hexadecimal and leading-0 octal.
            value = std::strtoll(std::string(Trim(item.substr(eq + 1))).c_str(), nullptr, 0);
            item = Trim(item.substr(0, eq));
        }
        names_.emplace_back(item);
        values_.push_back(value);
        next = value + 1;
    }
}

std::optional<long long> EnumTable::Value(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return values_[i];
    return std::nullopt;
}

std::string_view EnumTable::Name(long long value) const {
    // When several names share a value, the first one listed is returned.
    for (size_t i = 0; i < values_.size(); ++i)
        if (values_[i] == value) return names_[i];
    return {};
}

}  // namespace pl
