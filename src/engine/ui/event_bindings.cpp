#include "engine/ui/event_bindings.hpp"

namespace greenlight::ui {

void invokeAll(const std::vector<EventBinding>& bindings) {
    // By index: a call may add bindings to the list it is in.
    for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].invoke();
}

}  // namespace greenlight::ui
