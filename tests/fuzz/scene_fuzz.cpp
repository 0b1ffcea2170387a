// Fuzz target: a scene or prefab file as the loader reads it, then built, awoken and
// stepped like a level. Whatever the text, the load ends in a scene or in an error with a
// place; nothing crashes, hangs or reads out of bounds, and no physics value goes wild.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/content.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_parser.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/register_physics.hpp"

using namespace greenlight;

namespace {

// A content folder with a few small prefabs, so that instances and overrides are reached.
const ContentLibrary& library() {
    static const ContentLibrary content(GREENLIGHT_FUZZ_CONTENT_DIR);
    return content;
}

void loadAndStep(std::string_view text, FileKind kind) {
    const PrefabLookup prefabs = [](std::string_view name) { return library().prefab(name); };
    auto parsed = parseSceneText(text, "fuzz.json", kind, prefabs);
    if (!parsed) {
        (void)parsed.error().describe();
        return;
    }
    (void)validateScene(*parsed.value());
    auto built = library().buildScene(*parsed.value(), 1);
    if (!built) return;
    Scene& scene = *built.value();
    scene.awakeAll();
    for (int step = 0; step < 3; ++step) scene.fixedPhase(Time::kFixedStep);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        registerPhysicsTypes(ComponentRegistry::global());
        setLogThreshold(LogLevel::Error);
        setLogSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    loadAndStep(text, FileKind::Scene);
    loadAndStep(text, FileKind::Prefab);
    return 0;
}
