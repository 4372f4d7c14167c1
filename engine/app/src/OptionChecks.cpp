#include "app/OptionChecks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace pl {

namespace {

// The whole of `text` read as a number, or false.
bool ReadNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

CLI::Validator PositiveValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0;
            if (!ReadNumber(text, v)) return "'" + text + "' is not a number";
            if (!std::isfinite(v) || v <= 0) return "must be greater than 0, not '" + text + "'";
            return {};
        },
        "POSITIVE");
}

CLI::Validator NonNegativeWhole() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
                return "must be a whole number of 0 or more, not '" + text + "'";
            return {};
        },
        // The option's type already reads UINT in the help.
        "");
}

}  // namespace pl
