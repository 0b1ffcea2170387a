// Component look-ups by type remember what they learnt about each class: the answers
// must stay those of dynamic_cast, for bases, for siblings and where the component sits
// at an offset inside its object. A finder that keeps what it found in a scene answers
// as the scene's own search does, whatever the scene does in between.

#include <gtest/gtest.h>

#include "engine/core/component_finder.hpp"
#include "scene_fixture.hpp"

namespace greenlight::testing {
namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
// Another base first, so that the Component lies part-way into the object.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
struct TaggedShape : Tagged, Shape {};

TEST(ComponentLookup, FindsByClassAndBaseAgainAndAgainLikeDynamicCast) {
    Scene scene;
    SceneObject& a = scene.createObject("A");
    Square& square = a.addComponent<Square>();
    SceneObject& b = scene.createObject("B");
    TaggedShape& tagged = b.addComponent<TaggedShape>();
    Round& round = b.addComponent<Round>();

    for (int pass = 0; pass < 3; ++pass) {  // the first pass learns, the later ones remember
        SCOPED_TRACE(pass);
        EXPECT_EQ(a.getComponent<Shape>(), &square);
        EXPECT_EQ(a.getComponent<Square>(), &square);
        EXPECT_EQ(a.getComponent<Round>(), nullptr);
        EXPECT_EQ(a.getComponent<Tagged>(), nullptr);
        EXPECT_EQ(b.getComponent<Shape>(), static_cast<Shape*>(&tagged));
        EXPECT_EQ(b.getComponent<Round>(), &round);
        ASSERT_EQ(b.getComponent<Tagged>(), static_cast<Tagged*>(&tagged));
        EXPECT_EQ(b.getComponent<Tagged>()->tag, 7);
        EXPECT_EQ(b.getComponent<TaggedShape>(), &tagged);
        EXPECT_EQ(b.getComponents<Shape>().size(), 2u);
    }
}

TEST(ComponentLookup, AFinderKeptAcrossFramesFindsWhatTheSceneSearchFinds) {
    Scene first;
    ComponentFinder<Shape> finder;
    Scene* scene = &first;
    auto same = [&](const char* after) {
        SCOPED_TRACE(after);
        for (bool inactive : {false, true}) {
            EXPECT_EQ(finder.find(*scene, inactive), scene->findComponents<Shape>(inactive)) << inactive;
            EXPECT_EQ(finder.first(*scene, inactive), scene->findComponent<Shape>(inactive)) << inactive;
        }
    };
    SceneObject& a = scene->createObject("A");
    Square& square = a.addComponent<Square>();
    SceneObject& b = scene->createObject("B");
    b.addComponent<Round>();
    same("two objects");
    a.addComponent<Round>();
    same("a component added to an object found before");
    SceneObject& c = scene->createObject("C", &a.transform());
    c.addComponent<TaggedShape>();
    same("a child added");
    a.setActive(false);
    same("the first object and its child made inactive");
    a.setActive(true);
    scene->destroy(square);
    same("a component pending destroy");
    scene->destroy(b);
    same("an object pending destroy");
    scene->destroyPhase();
    same("both removed");

    Scene second;
    scene = &second;
    same("an empty scene");
    second.createObject("D").addComponent<Square>();
    same("another scene");
}

}  // namespace
}  // namespace greenlight::testing
