#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace greenlight {

// A list of handlers that each take one bool. Raising calls them in subscription
// order and does nothing when there are none.
class BoolEvent {
public:
    using Handler = std::function<void(bool)>;
    using Subscription = std::uint64_t;

    Subscription subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void unsubscribe(Subscription id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void raise(bool value) {
        // A handler may unsubscribe itself or others while we run; iterate a copy.
        auto snapshot = handlers_;
        for (auto& e : snapshot) e.handler(value);
    }
    std::size_t size() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Subscription lastId_ = 0;
};

}  // namespace greenlight
