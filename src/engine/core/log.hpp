#pragma once

#include <functional>
#include <string_view>

namespace greenlight {

class SceneObject;

enum class LogLevel { Debug, Info, Warning, Error };

// Messages go to stderr with the level and, when given, the context object's name and
// path in its hierarchy. The counts feed the host's report.
void logMessage(LogLevel level, std::string_view message, const SceneObject* context = nullptr);
inline void logDebug(std::string_view m, const SceneObject* c = nullptr) {
    logMessage(LogLevel::Debug, m, c);
}
inline void logInfo(std::string_view m, const SceneObject* c = nullptr) { logMessage(LogLevel::Info, m, c); }
inline void logWarning(std::string_view m, const SceneObject* c = nullptr) {
    logMessage(LogLevel::Warning, m, c);
}
inline void logError(std::string_view m, const SceneObject* c = nullptr) {
    logMessage(LogLevel::Error, m, c);
}

struct LogCounts {
    int warnings = 0;
    int errors = 0;
};
LogCounts logCounts();
void resetLogCounts();

// Replaces where messages go (tests capture them); an empty function restores stderr.
using LogSink = std::function<void(LogLevel, std::string_view formatted)>;
void setLogSink(LogSink sink);
// Messages below this level are dropped (headless runs hide Debug unless asked).
void setLogThreshold(LogLevel level);
LogLevel logThreshold();

}  // namespace greenlight
