#pragma once

// The scene's drawable components that are active and enabled now, kept by the
// components themselves from onEnable to onDisable, so that gathering a frame walks
// short lists instead of every object, and allocates nothing once they have grown.

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/scene.hpp"

namespace greenlight {

class MeshRenderer;
class TrailRenderer;
class ParticleSystem;
class SceneCamera;
class SunLight;
class RenderSettings;

template <class T>
class LiveList {
public:
    void add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    // Keeps the order of the rest: the first camera enabled stays first.
    void remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    std::span<T* const> items() const { return items_; }

private:
    std::vector<T*> items_;
};

class RenderRegistry : public SceneService {
public:
    explicit RenderRegistry(Scene&) {}

    LiveList<MeshRenderer> meshes;
    LiveList<TrailRenderer> trails;
    LiveList<ParticleSystem> particles;
    LiveList<SceneCamera> cameras;  // in the order they were enabled
    LiveList<SunLight> suns;
    LiveList<RenderSettings> settings;
};

}  // namespace greenlight
