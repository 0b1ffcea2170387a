/*
 * Runs small scene texts through the real parser and checks what becomes of their audio
 * components. The fixture opens the silent output and registers the audio types, then its parse
 * helper wraps component JSON in a one-object scene. One test goes on to build and awaken the
 * scene and reads the fields back from the live component. The others stop at the parse error or
 * at the registry's list of names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/register_audio.hpp"
#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_parser.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using ::testing::HasSubstr;

// Scenes name audio components and their fields as the game's content does.
class AudioInScenes : public testing::SilentOutput {
protected:
    // Overriding SetUp replaces the base version, so the base has to be called by hand. Without
    // that call the tests would run on whatever output and volume an earlier test left behind.
    void SetUp() override {
        SilentOutput::SetUp();
        registerAudioTypes(ComponentRegistry::global());
    }

    // Several components may be passed as one comma-separated string, since the text lands inside
    // a JSON array. The object's name and tag are fixed here, and the tests look for them later.
    // The prefab resolver answers with an error, so these scenes have to do without prefabs.
    static Result<std::shared_ptr<const SceneDescription>> parse(const std::string& componentJson) {
        std::string text =
            R"({"objects": [{"id": "music", "name": "Music", "tag": "music", "components": [)" +
            componentJson + "]}]}";
        return parseSceneText(text, "level_test.json", FileKind::Scene, [](std::string_view name) {
            ContentError missing;
            missing.message = "no prefab " + std::string(name);
            return Result<PrefabRef>(missing);
        });
    }
};

TEST_F(AudioInScenes, SourceFieldsAreReadFromTheScene) {
    auto parsed = parse(R"({"type": "AudioSource", "fields": {"clip": "music", "loop": true, "volume": 0.6,
                            "pitch": 1.5, "mute": false, "playOnAwake": true, "spatialBlend": 0}},
                           {"type": "AudioListener"})");
    ASSERT_TRUE(parsed.ok()) << parsed.error().describe();
    testing::TempDir content;
    ContentLibrary library(content.path());
    auto built = library.buildScene(*parsed.value(), -1);
    ASSERT_TRUE(built.ok()) << built.error().describe();
    Scene& scene = *built.value();
    // No test code calls Play, so the isPlaying check below can only hold if waking the scene
    // acted on playOnAwake.
    scene.awakeAll();

    auto* music = scene.findWithTag("music")->getComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip(), AudioClip::find("music"));
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_FLOAT_EQ(music->pitch(), 1.5f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioInScenes, UnknownClipIsALoadErrorNamingTheField) {
    auto parsed = parse(R"({"type": "AudioSource", "fields": {"clip": "musak"}})");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().field, "clip");
    EXPECT_EQ(parsed.error().objectName, "Music");
    EXPECT_THAT(parsed.error().message, HasSubstr("no clip named 'musak'"));
    // Names and order are both part of the expected text, so a clip inserted among these breaks
    // the test, while one listed after music does not.
    EXPECT_THAT(parsed.error().message, HasSubstr("engine, engine_twin, engine_electric, engine_diesel, "
                                                  "engine_v8, engine_turbine, skid, coin, click, music"));
}

TEST_F(AudioInScenes, ClipMustBeANameOrNull) {
    auto wrongType = parse(R"({"type": "AudioSource", "fields": {"clip": 3}})");
    ASSERT_FALSE(wrongType.ok());
    EXPECT_EQ(wrongType.error().field, "clip");
    // Null is accepted where a number is refused: a source may be saved with no clip chosen.
    EXPECT_TRUE(parse(R"({"type": "AudioSource", "fields": {"clip": null}})").ok());
}

TEST_F(AudioInScenes, SourceOperationsCanBeBoundByName) {
    const ComponentType* type = ComponentRegistry::global().find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"clip", "playOnAwake", "loop", "volume", "pitch", "mute", "spatialBlend"})
        EXPECT_NE(type->findField(field), nullptr) << field;
    for (const char* operation : {"Play", "Stop", "Pause", "UnPause"})
        EXPECT_NE(type->findOperation(operation), nullptr) << operation;
    EXPECT_NE(ComponentRegistry::global().find("AudioListener"), nullptr);
}

}  // namespace
}  // namespace greenlight
