#pragma once

// Reading JSON text with every failure placed at its line and column: syntax errors,
// and also numbers too large for a double (1e999), which the JSON library reports
// without a position.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace greenlight {

struct JsonTextError {
    int line = 1;  // 1-based
    int column = 1;
    std::string message;  // "syntax error while parsing value - unexpected '}'"
};

struct ParsedJson {
    nlohmann::json value;                // null when parsing failed
    std::optional<JsonTextError> error;  // set when parsing failed
};

// `allowComments` accepts // and /* */ comments, as scene files do.
ParsedJson parseJsonText(std::string_view text, bool allowComments);

// The 1-based line and column of a 0-based byte offset into text.
struct TextPosition {
    int line = 1;
    int column = 1;
};
TextPosition textPosition(std::string_view text, std::size_t offset);

}  // namespace greenlight
