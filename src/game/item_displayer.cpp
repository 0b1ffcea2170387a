#include "game/item_displayer.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/store/prefs.hpp"
#include "game/progress_keys.hpp"

namespace greenlight {

void ItemDisplayer::start() { refresh(); }

void ItemDisplayer::update() { refresh(); }

void ItemDisplayer::refresh() {
    // A query every frame would lock the file and allocate, for a number that changes
    // only when coins land or are spent.
    if (!balanceWatch_.changed()) return;
    _itemQuantity = prefs::readInt(kTotalCoinKey);
    showQuantity();
}

void ItemDisplayer::AddItem(int quantity) {
    // Read at the moment of landing, so coins spent or added since are not overwritten.
    // A balance at the top of the range stays there rather than wrapping negative.
    const std::int64_t sum = std::int64_t{quantity} + prefs::readInt(kTotalCoinKey);
    _itemQuantity =
        static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    showQuantity();
    prefs::writeInt(kTotalCoinKey, _itemQuantity);
}

void ItemDisplayer::showQuantity() {
    if (ui::Text* label = _itemDisplay.get()) label->text = std::to_string(_itemQuantity);
}

}  // namespace greenlight
