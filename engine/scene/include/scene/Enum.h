#pragma once
// Enums that scene data can name by member: PL_ENUM(StateType, BeforeStart, Game, Over).
// Explicit values are allowed (PL_ENUM(Kind, A = 1, B = 4)); names are parsed once from the
// macro text. Use at namespace scope.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

class EnumTable {
public:
    explicit EnumTable(std::string_view text);
    std::optional<long long> Value(std::string_view name) const;
    // The member's name, or an empty view for a value with no member.
    std::string_view Name(long long value) const;
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<long long>& values() const { return values_; }

private:
    std::vector<std::string> names_;
    std::vector<long long> values_;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    { PlEnumTable(e) } -> std::same_as<const EnumTable&>;
};

template <ReflectedEnum E>
std::string_view EnumName(E e) { return PlEnumTable(e).Name(static_cast<long long>(e)); }

template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view n) {
    auto v = PlEnumTable(E{}).Value(n);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

}  // namespace pl

#define PL_ENUM(Name, ...)                                               \
    enum class Name { __VA_ARGS__ };                                     \
    inline const ::pl::EnumTable& PlEnumTable(Name) {                    \
        static const ::pl::EnumTable table(#__VA_ARGS__);                \
        return table;                                                    \
    }
