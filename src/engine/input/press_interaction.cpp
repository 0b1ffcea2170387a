/*
 * Turns an interactions text into a checked PressInteraction: the parameter list parser splits it,
 * then the count, name, parameter names and ranges are tested in turn, each failure throwing.
 */
#include "engine/input/press_interaction.hpp"

#include <stdexcept>
#include <string>

#include "engine/input/parameter_list.hpp"
#include "engine/input/text_compare.hpp"

namespace greenlight {

std::optional<PressInteraction> parseInteractions(std::string_view text) {
    std::vector<NamedParameters> entries = parseParameterList(text);
    if (entries.empty()) return std::nullopt;
    if (entries.size() > 1) {
        throw std::invalid_argument("only one interaction per binding or action is supported, '" +
                                    std::string(text) + "' has " + std::to_string(entries.size()));
    }
    const NamedParameters& entry = entries.front();
    if (!equalsIgnoringCase(entry.name, "Press"))
        throw std::invalid_argument("unknown interaction '" + entry.name + "'");
    entry.requireKnown({"pressPoint", "behavior"});
    PressInteraction press;
    press.pressPoint = entry.get("pressPoint", press.pressPoint);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(press.pressPoint > 0 && press.pressPoint <= 1)) {
        throw std::invalid_argument("'Press' needs pressPoint in (0, 1], has " +
                                    std::to_string(press.pressPoint));
    }
    float behavior = entry.get("behavior", 0);
    // Compared as a float before the cast, so 1.5 throws instead of being cut to 1, and only
    // values the enum has reach the cast.
    if (behavior != 0 && behavior != 1 && behavior != 2) {
        throw std::invalid_argument("'Press' needs behavior 0, 1 or 2, has " + std::to_string(behavior));
    }
    press.behavior = static_cast<PressBehavior>(static_cast<int>(behavior));
    return press;
}

}  // namespace greenlight
