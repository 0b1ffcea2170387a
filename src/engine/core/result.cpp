/*
 * Builds one line from the parts of a content error that are set, going from file and position
 * through object, component and field to the message.
 */
#include "engine/core/result.hpp"

#include "engine/core/joined.hpp"

namespace greenlight {

std::string ContentError::describe() const {
    std::string out = file;
    if (line > 0) {
        out += joined({":", std::to_string(line)});
        if (column > 0) out += joined({":", std::to_string(column)});
    }
    auto add = [&out](std::initializer_list<std::string_view> parts) {
        // No separator comes first, so an error with only a message reads as that message.
        if (!out.empty()) out += ": ";
        out += joined(parts);
    };
    if (!objectId.empty() && !objectName.empty() && objectName != objectId)
        add({"object '", objectId, "' (", objectName, ")"});
    else if (!objectId.empty())
        add({"object '", objectId, "'"});
    else if (!objectName.empty())
        add({"object (", objectName, ")"});
    if (!component.empty()) add({"component '", component, "'"});
    if (!field.empty()) add({"field '", field, "'"});
    if (!message.empty()) add({message});
    return out;
}

}  // namespace greenlight
