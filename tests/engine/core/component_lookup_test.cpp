// Component look-ups by type remember what they learnt about each class: the answers
// must stay those of dynamic_cast, for bases, for siblings and where the component sits
// at an offset inside its object.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace greenlight::testing
