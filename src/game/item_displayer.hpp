#pragma once

// The level's coin counter: shows the saved balance at all times and credits the icons
// of the collect effect as they land on it.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight {

class ItemDisplayer : public Component {
public:
    Ref<ui::Text> _itemDisplay;  // the counter's label

    void start() override;
    void update() override;  // re-reads the balance after a write, so a change made elsewhere shows at once

    // Adds `quantity` to the saved balance and shows the result.
    void AddItem(int quantity);

    std::int32_t itemQuantity() const { return _itemQuantity; }

    static void reflect(TypeBuilder<ItemDisplayer>& t) {
        t.field("_itemDisplay", &ItemDisplayer::_itemDisplay).required();
        t.operation("AddItem", &ItemDisplayer::AddItem);
    }

private:
    void showQuantity();
    void refresh();

    std::int32_t _itemQuantity = 0;  // the balance as last read or written
    prefs::ChangeWatch balanceWatch_;
};

}  // namespace greenlight
