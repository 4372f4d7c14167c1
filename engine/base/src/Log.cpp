/*
 * Installs the default spdlog logger on the first Init and applies the level on every call, so
 * verbosity can change later.
 */
#include "base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace pl::log {

void Init(bool verbose) {
    static bool done = false;
    // spdlog throws if a logger name is registered twice.
    if (!done) {
        auto logger = spdlog::stderr_color_mt("plumbline");
        spdlog::set_default_logger(logger);
        spdlog::set_pattern("[%l] %v");
        done = true;
    }
    spdlog::set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

}  // namespace pl::log
