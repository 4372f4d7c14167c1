#pragma once
// Opens web addresses in the system's browser.
#include <string>

namespace pl {

class Browser {
public:
    // Asks the system to open `url`; false (with a log line) when it cannot.
    static bool OpenUrl(const std::string& url);
};

}  // namespace pl
