#pragma once

#include <cassert>
#include <memory>

namespace greenlight {

// Shared by a scene object or component and every handle to it; `alive` turns false
// when the target is destroyed (at the end of the frame it was destroyed in).
struct LifeToken {
    bool alive = true;
};

// A weak handle to a scene object, its transform or a component. It never owns its
// target and never dangles: get() is null once the target is gone.
//   if (auto* body = rb.get()) body->addForce(...);
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T must have a free function lifeToken(const T&) returning its shared token.
    Ref(T* target) : target_(target) {
        if (target) token_ = lifeToken(*target);
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_ && token_->alive ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // For references a scene must set; a missing one is the level's configuration error.
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced an empty or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() { *this = Ref(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace greenlight
