/*
 * Formats a message as one line, counts warnings and errors, and passes the line to the installed
 * sink or else to stderr. Counts, threshold and sink share one LogState held by the engine
 * context. The atomics are used without a lock, while the sink is called and replaced only under
 * the mutex.
 */
#include "engine/core/log.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/engine_context.hpp"
#include "engine/core/object.hpp"

namespace greenlight {

namespace {

// Background scene loads may log too, so the sink is guarded and the counts atomic.
struct LogState {
    std::mutex mutex;
    LogSink sink;
    std::atomic<int> warnings{0};
    std::atomic<int> errors{0};
    std::atomic<LogLevel> threshold{LogLevel::Debug};
};

LogState& state() { return EngineContext::instance().state<LogState>(); }

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

}  // namespace

void logMessage(LogLevel level, std::string_view message, const SceneObject* context) {
    LogState& s = state();
    // Counted even when hidden: the host's report must not depend on the threshold.
    if (level == LogLevel::Warning) ++s.warnings;
    if (level == LogLevel::Error) ++s.errors;
    // Relies on LogLevel running from least to most severe: with the threshold at Warning, Info is
    // dropped and Error passes.
    if (level < s.threshold.load()) return;

    std::string line = levelName(level);
    line += ": ";
    line += message;
    if (context) {
        line += " (context: ";
        line += context->path();
        line += ')';
    }
    // The line is built before locking. The sink runs with the mutex held, so it must not log or
    // call setLogSink itself: std::mutex is not recursive.
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(level, line);
    } else {
        line += '\n';
        std::fputs(line.c_str(), stderr);
    }
}

LogCounts logCounts() { return {state().warnings.load(), state().errors.load()}; }

void resetLogCounts() {
    state().warnings = 0;
    state().errors = 0;
}

void setLogSink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void setLogThreshold(LogLevel level) { state().threshold = level; }

LogLevel logThreshold() { return state().threshold.load(); }

}  // namespace greenlight
