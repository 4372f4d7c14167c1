/*
 * Converts between UTF-8 bytes and code points, putting the replacement character where either
 * side is invalid. Bad input never raises an error or stops the conversion, so callers need no
 * failure path.
 */
#include "render/Utf8.h"

namespace pl {

namespace {
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;
}  // namespace

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len;
        char32_t cp;
        char32_t minimum;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte gives the length, the first payload bits and the smallest value that
        // length may carry. E2 82 AC starts with 2 and, six bits at a time, becomes 0x20AC.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
            minimum = 0x10000;
        } else {
            // A stray continuation byte or an impossible lead costs one byte and one replacement.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int k = 1;
        for (; k < len && i + k < s.size(); ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) break;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (k < len) {
            // Truncated: replace the lead and resume at the byte that broke the sequence.
            out.push_back(kReplacement);
            // In E2 82 41 the loop stops at k = 2, so the two bytes become one replacement and 41
            // is still read as A.
            i += k;
            continue;
        }
        // The minimum rejects overlong forms: C0 80 would decode to 0, below 0x80.
        const bool bad = cp < minimum || cp > kMaxCodePoint || (cp >= kSurrogateFirst && cp <= kSurrogateLast);
        out.push_back(bad ? kReplacement : cp);
        i += len;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        // Replacing first means Decode can read back whatever is written here.
        if (cp > kMaxCodePoint || (cp >= kSurrogateFirst && cp <= kSurrogateLast)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // The reverse of decoding: 0x20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace pl
