#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/result.hpp"

namespace greenlight {

class Scene;
class SceneDescription;

// A parsed, validated template of an object tree (content/prefabs/<name>.json), ready
// to be instantiated any number of times. Immutable once loaded.
class Prefab {
public:
    explicit Prefab(std::shared_ptr<const SceneDescription> description, std::string name);
    const std::string& name() const { return name_; }
    const SceneDescription& description() const { return *description_; }

private:
    std::shared_ptr<const SceneDescription> description_;
    std::string name_;
};
using PrefabRef = std::shared_ptr<const Prefab>;

// Progress of a load, 0..1, reported from the loading thread.
using LoadProgress = std::function<void(float)>;

// The content folder: the build list (scenes/build_list.json: scene 0 the main menu,
// 1–40 the levels), scene files and prefabs. Thread-safe: background loads use it.
class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path root);
    ~ContentLibrary();

    const std::filesystem::path& root() const { return root_; }

    // Number of scenes in the build list; 0 when the list is missing or broken
    // (buildList() tells why).
    int sceneCount() const;
    Result<std::vector<std::filesystem::path>> buildList() const;
    Result<std::filesystem::path> scenePath(int buildIndex) const;

    // content/prefabs/<name>.json, parsed once and cached.
    Result<PrefabRef> prefab(std::string_view name) const;

    // Parsing and checking: every type, field, value and reference. Safe off the main
    // thread. Reports progress between 0 and 1.
    Result<std::shared_ptr<const SceneDescription>> parseScene(const std::filesystem::path& file,
                                                               const LoadProgress& progress = {}) const;
    // Building the objects and components (main thread). The scene is not yet awoken.
    Result<std::unique_ptr<Scene>> buildScene(const SceneDescription& description, int buildIndex) const;

private:
    // `loading` holds the prefabs being parsed on this thread's way here, so that a prefab
    // that contains itself is an error rather than endless recursion.
    Result<PrefabRef> loadPrefab(std::string_view name, std::vector<std::string> loading) const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;  // guards the caches below
    mutable std::unordered_map<std::string, PrefabRef> prefabs_;
    mutable std::optional<Result<std::vector<std::filesystem::path>>> buildList_;  // once read
};

}  // namespace greenlight
