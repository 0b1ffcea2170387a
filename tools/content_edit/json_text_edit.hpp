#pragma once

// Changes single values inside the text of a content file and leaves every other byte
// as it was: layout, key order and the // and /* */ comments that content files may
// carry. Authoring tools use it so that setting one number up does not rewrite a file
// that people edit by hand.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/result.hpp"

namespace greenlight {

// Object keys and array indices from the document's top value down.
using JsonPath = std::vector<std::variant<std::string, std::size_t>>;

// "objects[3].components[0].fields.maxRayLength", for messages.
std::string describePath(const JsonPath& path);

// JSON on one line in the style of the content files: {"limit": 0.2}, [1, 2]; a whole
// number is written without a fraction (30000, not 30000.0).
std::string inlineJson(const Json& value);

class JsonTextEdit {
public:
    explicit JsonTextEdit(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

    // Replaces the value at `path` with `value`, written by inlineJson. Object members
    // missing on the way are added after the object's last member (or inside an empty
    // one), nested as the rest of the path needs. An error message, and the text
    // unchanged, when the text is not JSON, the path leads through a value that is not
    // an object or array, or past the end of an array.
    Status set(const JsonPath& path, const Json& value);

private:
    std::string text_;
};

}  // namespace greenlight
