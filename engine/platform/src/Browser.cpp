/*
 * Hands a URL to the system through SDL and logs a warning on failure.
 */
#include "platform/Browser.h"

#include <SDL.h>

#include "base/Log.h"

namespace pl {

bool Browser::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::Warn("browser: cannot open '{}': {}", url, SDL_GetError());
    return false;
}

}  // namespace pl
