/*
 * Reads the game's content from under one root folder: the build list of scenes, the prefabs and
 * the scene files. A load that fails comes back as a ContentError inside a Result. parseScene()
 * turns a file into a description, fetching the prefabs it names through loadPrefab(), and
 * buildScene() makes a live Scene from that description. The build list and the prefab map are
 * caches guarded by mutex_, which is held for look-ups and inserts but not while a file is read or
 * parsed, so nested prefab loads can lock it again.
 */
#include "engine/core/content.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/core/scene_description.hpp"
#include "engine/core/scene_parser.hpp"

namespace greenlight {

namespace {

constexpr const char* kBuildListFile = "build_list.json";

ContentError fileError(const std::filesystem::path& file, std::string message) {
    ContentError e;
    e.file = file.generic_string();
    e.message = std::move(message);
    return e;
}

Result<std::string> readText(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload keeps a failed file system query from throwing; such a path is
    // reported as missing.
    if (!std::filesystem::is_regular_file(file, ec)) return fileError(file, "no such file");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return fileError(file, "cannot read the file");
    return text.str();
}

// A name from a content file that must stay inside its folder ("level_01.json",
// "vehicles/sedan"): relative, no "..".
bool isPlainRelativeName(std::string_view name) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere, where the
    // check of the parts below would not see "..\x" as leaving the folder.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    // Parts are compared whole, so "a..b" passes while "a/../b" does not.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

}  // namespace

Prefab::Prefab(std::shared_ptr<const SceneDescription> description, std::string name)
    : description_(std::move(description)), name_(std::move(name)) {}

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

ContentLibrary::~ContentLibrary() = default;

Result<std::vector<std::filesystem::path>> ContentLibrary::buildList() const {
    {
        std::lock_guard lock(mutex_);
        if (buildList_) return *buildList_;
    }
    std::filesystem::path listFile = root_ / "scenes" / kBuildListFile;
    // The file is read without the lock, so two threads may both get this far; the second check of
    // buildList_ below keeps the first result for everyone.
    auto loaded = [&]() -> Result<std::vector<std::filesystem::path>> {
        auto text = readText(listFile);
        if (!text) return text.error();
        ParsedJson parsed = parseJsonText(text.value(), /*allowComments=*/true);
        if (parsed.error) return syntaxError(listFile, *parsed.error);
        const Json& list = parsed.value;
        if (!list.is_array() || list.empty())
            return fileError(listFile, "expected a non-empty array of scene file names, got " +
                                           FieldReader::describe(list));
        std::vector<std::filesystem::path> paths;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            // is_string() must come first, because get_ref() throws on a value of another type.
            if (!entry.is_string() || !isPlainRelativeName(entry.get_ref<const std::string&>()))
                return fileError(listFile, "entry " + std::to_string(i) +
                                               ": expected a file name relative to the scenes folder, got " +
                                               (entry.is_string() ? "\"" + entry.get<std::string>() + "\""
                                                                  : FieldReader::describe(entry)));
            paths.push_back(root_ / "scenes" / entry.get<std::string>());
        }
        return paths;
    }();
    if (!loaded) return loaded;  // not kept: a list fixed while the program runs is read again
    std::lock_guard lock(mutex_);
    if (!buildList_) buildList_.emplace(std::move(loaded));
    return *buildList_;
}

int ContentLibrary::sceneCount() const {
    auto list = buildList();
    // A list that fails to load counts as no scenes; scenePath() is the call that returns the
    // reason.
    return list ? static_cast<int>(list.value().size()) : 0;
}

Result<std::filesystem::path> ContentLibrary::scenePath(int buildIndex) const {
    auto list = buildList();
    if (!list) return list.error();
    int count = static_cast<int>(list.value().size());
    if (buildIndex < 0 || buildIndex >= count)
        return fileError(root_ / "scenes" / kBuildListFile,
                         "there is no scene " + std::to_string(buildIndex) + " in the build list (0 to " +
                             std::to_string(count - 1) + ")");
    return list.value()[static_cast<std::size_t>(buildIndex)];
}

Result<PrefabRef> ContentLibrary::prefab(std::string_view name) const {
    auto found = loadPrefab(name, {});
    if (!found && found.error().file.empty()) {
        // A problem with the name itself: say which file was looked for.
        ContentError e = found.error();
        e.file = (root_ / "prefabs" / (std::string(name) + ".json")).generic_string();
        return e;
    }
    return found;
}

// Looks in the cache first, then checks the name, then the chain of prefabs being loaded, and only
// then the disk. Errors about the name, a cycle or an unknown prefab leave the file field empty,
// which is how prefab() knows to fill it in.
Result<PrefabRef> ContentLibrary::loadPrefab(std::string_view name, std::vector<std::string> loading) const {
    std::string key(name);
    {
        std::lock_guard lock(mutex_);
        if (auto it = prefabs_.find(key); it != prefabs_.end()) return it->second;
    }
    ContentError nameError;
    if (!isPlainRelativeName(key)) {
        nameError.message =
            "'" + key + "' is not a prefab name (a path relative to the prefabs folder, without .json)";
        return nameError;
    }
    // A prefab enters the cache only once it is fully parsed, so without this check a cycle would
    // recurse without end. If A holds B and B holds A, the second request for A finds A and B in
    // the chain and reports "A -> B -> A".
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        std::string chain;
        for (const std::string& step : loading) chain += step + " -> ";
        nameError.message = "prefab '" + key + "' contains itself (" + chain + key + ")";
        return nameError;
    }
    std::filesystem::path file = root_ / "prefabs" / (key + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        nameError.message = "unknown prefab '" + key + "' (no file " + file.generic_string() + ")";
        return nameError;
    }
    auto text = readText(file);
    if (!text) return text.error();

    // The chain is passed by value, so this name reaches only the prefabs nested in this one: A
    // may use C both directly and through B without a false cycle. The look-up below refers to
    // this local copy and must not be called after the function returns.
    loading.push_back(key);
    PrefabLookup nested = [this, &loading](std::string_view inner) { return loadPrefab(inner, loading); };
    auto parsed = parseSceneText(text.value(), file, FileKind::Prefab, nested);
    if (!parsed) return parsed.error();

    auto made = std::make_shared<const Prefab>(parsed.value(), key);
    std::lock_guard lock(mutex_);
    // Another thread may have loaded it meanwhile; every user shares the first one.
    return prefabs_.emplace(key, std::move(made)).first->second;
}

Result<std::shared_ptr<const SceneDescription>> ContentLibrary::parseScene(
    const std::filesystem::path& file, const LoadProgress& progress) const {
    auto text = readText(file);
    if (!text) return text.error();
    // Each prefab the scene names starts with an empty chain, since the scene is not a prefab and
    // cannot be part of a cycle.
    PrefabLookup prefabs = [this](std::string_view name) { return loadPrefab(name, {}); };
    auto parsed = parseSceneText(text.value(), file, FileKind::Scene, prefabs, progress);
    if (!parsed) return parsed;
    // Unset required fields are the level's configuration errors; the game still runs.
    for (const ContentError& missing : validateScene(*parsed.value())) logWarning(missing.describe());
    // A broken field rule is content the game cannot run as meant: the load stops.
    auto broken = brokenRules(*parsed.value());
    // Missing fields were logged one by one above, but only the first broken rule is returned.
    if (!broken.empty()) return broken.front();
    return parsed;
}

Result<std::unique_ptr<Scene>> ContentLibrary::buildScene(const SceneDescription& description,
                                                          int buildIndex) const {
    auto scene = std::make_unique<Scene>(description.name, buildIndex);
    SceneBuilder builder(*scene);
    builder.create(description);
    // The scene is handed over only if finish() succeeds; on an error the unique_ptr destroys the
    // partly built scene on the way out.
    if (Status finished = builder.finish(); !finished) return finished.error();
    return scene;
}

}  // namespace greenlight
