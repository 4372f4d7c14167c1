#pragma once
// One line per message, UTF-8. Thin layer over spdlog so every module logs the same way.
#include <spdlog/spdlog.h>

namespace pl::log {

// Sets up the process logger (stderr, "[level] message"). Safe to call more than once.
void Init(bool verbose = false);

template <class... A> void Info(spdlog::format_string_t<A...> f, A&&... a) { spdlog::info(f, std::forward<A>(a)...); }
template <class... A> void Warn(spdlog::format_string_t<A...> f, A&&... a) { spdlog::warn(f, std::forward<A>(a)...); }
template <class... A> void Error(spdlog::format_string_t<A...> f, A&&... a) { spdlog::error(f, std::forward<A>(a)...); }
template <class... A> void Debug(spdlog::format_string_t<A...> f, A&&... a) { spdlog::debug(f, std::forward<A>(a)...); }

}  // namespace pl::log
