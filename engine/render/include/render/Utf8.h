#pragma once
// UTF-8 decoding for text drawing.
#include <string>
#include <string_view>

namespace pl {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Code points of `text`; malformed or overlong sequences and surrogates each become U+FFFD.
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
};

}  // namespace pl
