/*
 * Passes messages to one lazily built spdlog logger and an optional sink, with a mutex around the
 * shared state. The minimum level filters the logger but not the sink.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace eng::log {

namespace {
struct State {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::function<void(Level, std::string_view)> sink;
    Level minimum = Level::Info;

    // Call with `mutex` held, since the first call builds the logger.
    spdlog::logger& get() {
        if (!logger) {
            logger = std::make_shared<spdlog::logger>("quillenbry", std::make_shared<spdlog::sinks::stderr_sink_mt>());
            logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
            // Lets debug messages through, as spdlog's default level would drop them; `minimum`
            // does the filtering.
            logger->set_level(spdlog::level::debug);
        }
        return *logger;
    }
};
State& state() {
    static State s;
    return s;
}
spdlog::level::level_enum toSpd(Level level) {
    switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
} // namespace

void write(Level level, std::string_view message) {
    auto& s = state();
    std::function<void(Level, std::string_view)> sink;
    {
        std::lock_guard lock(s.mutex);
        // The message is an argument, not the format, so braces in it are printed as they are.
        if (level >= s.minimum)
            s.get().log(toSpd(level), "{}", message);
        // Copied so it can be called after unlocking; a sink that logs would otherwise deadlock on
        // the mutex.
        sink = s.sink;
    }
    if (sink)
        sink(level, message);
}

void setFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    try {
        // The `true` truncates an existing file.
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        s.get().sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
        // Uses the logger directly because `write` would lock the mutex again.
        s.get().warn("cannot write the log file {}: {}", path, e.what());
    }
}

void setMinimum(Level level) {
    std::lock_guard lock(state().mutex);
    state().minimum = level;
}

void setSink(std::function<void(Level, std::string_view)> sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

} // namespace eng::log
