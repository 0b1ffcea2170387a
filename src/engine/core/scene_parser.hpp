#pragma once

// Turning the text of a scene or prefab file into a checked SceneDescription. Used by
// ContentLibrary; safe on any thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/content.hpp"
#include "engine/core/json_text.hpp"
#include "engine/core/scene_description.hpp"

namespace greenlight {

// Finds a prefab by name for the file being parsed. An error without a file is about the
// name itself (no such prefab, a prefab that contains itself); one with a file is a
// problem inside that prefab.
using PrefabLookup = std::function<Result<PrefabRef>(std::string_view name)>;

enum class FileKind { Scene, Prefab };

// `file` is used for messages and kept in the description. Progress runs over the
// objects of the file, 0 to 1.
Result<std::shared_ptr<const SceneDescription>> parseSceneText(std::string_view text,
                                                               const std::filesystem::path& file,
                                                               FileKind kind, const PrefabLookup& prefabs,
                                                               const LoadProgress& progress = {});

// A JSON text of `file` that did not parse, as a content error at its line and column.
ContentError syntaxError(const std::filesystem::path& file, const JsonTextError& error);

}  // namespace greenlight
