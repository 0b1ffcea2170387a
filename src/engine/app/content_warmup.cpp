/*
 * Walks the prefab folder and the scene texture names on a worker thread and requests each one,
 * dropping the results: the calls are made for what they leave ready.
 */
#include "engine/app/content_warmup.hpp"

#include <filesystem>
#include <string>

#include "engine/core/content.hpp"
#include "engine/render/scene/scene_textures.hpp"

namespace greenlight {

namespace {

void warm(const ContentLibrary& content) {
    // Whatever is wrong with a prefab is reported by the load that uses it, not here.
    const std::filesystem::path prefabs = content.root() / "prefabs";
    std::error_code ec;
    // With `ec` given, a missing folder ends the loop at once instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(prefabs, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // prefabs/cars/red.json becomes "cars/red".
        std::string name = it->path().lexically_relative(prefabs).replace_extension().generic_string();
        (void)content.prefab(name);
    }
    for (std::string_view name : sceneTextureNames()) (void)sceneTexture(name);
}

}  // namespace

ContentWarmup::ContentWarmup(const ContentLibrary& content) : worker_([&content] { warm(content); }) {}

// Destroying a std::thread that is still joinable would end the program.
ContentWarmup::~ContentWarmup() { worker_.join(); }

}  // namespace greenlight
