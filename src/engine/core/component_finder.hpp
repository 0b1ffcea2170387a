#pragma once

// Scene::findComponents for a caller that asks every frame: the scene's objects are
// walked again only once the scene has added or removed something since the last walk;
// in between, the components it found are checked again for being active and not
// pending destroy, which is all that can change about them.

#include <cstdint>
#include <vector>

#include "engine/core/scene.hpp"

namespace greenlight {

template <class T>
class ComponentFinder {
public:
    // The same components, in the same order, as scene.findComponents<T>(includeInactive).
    const std::vector<T*>& find(const Scene& scene, bool includeInactive = false) {
        found_.clear();
        for (T* c : all(scene))
            if (counts(*c, includeInactive)) found_.push_back(c);
        return found_;
    }
    // The same as scene.findComponent<T>(includeInactive).
    T* first(const Scene& scene, bool includeInactive = false) {
        for (T* c : all(scene))
            if (counts(*c, includeInactive)) return c;
        return nullptr;
    }

private:
    const std::vector<T*>& all(const Scene& scene) {
        if (version_ != scene.version()) {
            all_ = scene.findComponents<T>(true);
            version_ = scene.version();
        }
        return all_;
    }
    static bool counts(const T& c, bool includeInactive) {
        const SceneObject& o = c.object();
        return !o.destroyPending() && !c.destroyPending() && (includeInactive || o.activeInHierarchy());
    }

    std::uint64_t version_ = 0;  // of the scene `all_` was found in; no scene has 0
    std::vector<T*> all_;        // every one, active or not, at that version
    std::vector<T*> found_;
};

}  // namespace greenlight
