#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace greenlight {

class Scene;
class SceneDescription;

// What is wrong with a content file, and where. describe() gives one line such as
//   content/scenes/level_01.json:12:5: syntax error: unexpected '}'
//   content/scenes/level_01.json: object 'car' (Car): component 'carController': field 'speed': expected a number
struct ContentError {
    std::string file;
    int line = 0;  // 1-based, 0 when not known
    int column = 0;
    std::string objectId;
    std::string objectName;
    std::string component;
    std::string field;
    std::string message;

    std::string describe() const;
};

template <class T>
class ContentResult {
public:
    ContentResult(T value) : v_(std::move(value)) {}
    ContentResult(ContentError error) : v_(std::move(error)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    const ContentError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, ContentError> v_;
};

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
    ContentResult<std::vector<std::filesystem::path>> buildList() const;
    ContentResult<std::filesystem::path> scenePath(int buildIndex) const;

    // content/prefabs/<name>.json, parsed once and cached.
    ContentResult<PrefabRef> prefab(std::string_view name) const;

    // Parsing and checking: every type, field, value and reference. Safe off the main
    // thread. Reports progress between 0 and 1.
    ContentResult<std::shared_ptr<const SceneDescription>> parseScene(const std::filesystem::path& file,
                                                                      const LoadProgress& progress = {}) const;
    // Building the objects and components (main thread). The scene is not yet awoken.
    ContentResult<std::unique_ptr<Scene>> buildScene(const SceneDescription& description, int buildIndex) const;

private:
    // `loading` holds the prefabs being parsed on this thread's way here, so that a prefab
    // that contains itself is an error rather than endless recursion.
    ContentResult<PrefabRef> loadPrefab(std::string_view name, std::vector<std::string> loading) const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;  // guards the caches below
    mutable std::unordered_map<std::string, PrefabRef> prefabs_;
    mutable std::optional<ContentResult<std::vector<std::filesystem::path>>> buildList_;  // once read
};

}  // namespace greenlight
