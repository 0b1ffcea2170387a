#pragma once

// Controllers walk their lamp arrays from the first head to the last; an empty slot (a
// head that is gone) is skipped.

#include <vector>

#include "engine/core/ref.hpp"

namespace greenlight {

template <class Head, class Switch>
void forEachHead(const std::vector<Ref<Head>>& heads, Switch&& change) {
    for (const Ref<Head>& ref : heads)
        if (Head* head = ref.get()) change(*head);
}

}  // namespace greenlight
