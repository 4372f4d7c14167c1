#pragma once
// Routes the process logger into memory for the lifetime of the object, so a test can assert on
// the error lines a call produced.
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <string>
#include <vector>

namespace pl::test {

class LogCapture {
public:
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
        sink->set_pattern("%l|%v");
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(spdlog::level::debug);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }

    // Captured lines of the given level ("error", "warning", "info"), in order.
    std::vector<std::string> Lines(const std::string& level) const {
        std::vector<std::string> out;
        std::istringstream in(stream_.str());
        for (std::string line; std::getline(in, line);) {
            const auto bar = line.find('|');
            if (bar != std::string::npos && line.substr(0, bar) == level) out.push_back(line.substr(bar + 1));
        }
        return out;
    }

private:
    std::ostringstream stream_;
    std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace pl::test
