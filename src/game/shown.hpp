#pragma once

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace greenlight {

// Shows or hides a panel, camera or effect object a component refers to. A reference the
// scene left unset is the level's configuration error, which the content validator
// reports; at run time it is passed over rather than crashing the level.
inline void setShown(const Ref<SceneObject>& target, bool shown) {
    if (SceneObject* o = target.get()) o->setActive(shown);
}
inline void show(const Ref<SceneObject>& target) { setShown(target, true); }
inline void hide(const Ref<SceneObject>& target) { setShown(target, false); }
// Whether the object is switched on itself (its parents aside).
inline bool isShown(const Ref<SceneObject>& target) {
    const SceneObject* o = target.get();
    return o && o->activeSelf();
}

}  // namespace greenlight
