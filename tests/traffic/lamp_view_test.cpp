// Signal lamp views: which lamp each operation lights or darkens (emission on slot 1
// only, the glow texture set on lighting), the events they raise on every call, and
// the red lamp lit before the view's own creation handler ran.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crossing_rig.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LampViewTest : public CrossingRig {};

Material& lens(const Ref<MeshRenderer>& lamp) { return *lamp->material(1); }

TEST_F(LampViewTest, CarHeadEventsAreRaisedOnEveryCallAndNotByTheFlicker) {
    carHead("car");
    start();
    recordEvents("car");
    auto& car = *scene().findAny("car")->getComponent<ViewCarSemaphore>();

    car.ChangeGreen(true);
    car.ChangeGreen(true);
    EXPECT_EQ(litLamps(car), "G");
    car.ChangeGreenEmission(false);
    EXPECT_EQ(litLamps(car), "") << "the flicker darkens the green";
    car.ChangeGreen(false);
    car.ChangeArrow(true);
    car.ChangeArrowEmission(false);
    car.ChangeArrow(false);

    EXPECT_THAT(events, ElementsAre("0.000 car green true", "0.000 car green true", "0.000 car green false",
                                    "0.000 car arrow true", "0.000 car arrow false"));
}

TEST_F(LampViewTest, LightingSetsTheGlowAndDarkeningKeepsIt) {
    carHead("car");
    start();
    auto& car = *scene().findAny("car")->getComponent<ViewCarSemaphore>();

    car.ChangeArrow(true);
    car.ChangeArrow(false);
    EXPECT_EQ(litLamps(car), "");
    car.ChangeArrowEmission(true);
    EXPECT_EQ(litLamps(car), "A");
    EXPECT_EQ(lens(car.mshA).texture(Material::kEmissionMap), car.arrowG) << "lit again with the last glow";

    car.ChangeYellow(true);
    EXPECT_EQ(lens(car.mshY).texture(Material::kEmissionMap), car.yellowG);
    car.ChangeRed(true);
    EXPECT_EQ(litLamps(car), "RYA");
    for (const Ref<MeshRenderer>& lamp : {car.mshR, car.mshY, car.mshG, car.mshA}) {
        const Material& housing = lamp->drawnMaterials()[0];
        EXPECT_FALSE(housing.emissionEnabled()) << lamp->object().name() << ": slot 0 is never touched";
        EXPECT_EQ(housing.texture(Material::kEmissionMap), nullptr);
    }
}

TEST_F(LampViewTest, PeopleHeadAnnouncesItsGreen) {
    peopleHead("ped");
    start();
    recordEvents("ped");
    auto& ped = *scene().findAny("ped")->getComponent<ViewPeopleSemaphore>();

    ped.ChangeRed(false);
    ped.ChangeGreen(true);
    ped.ChangeGreenEmission(false);
    ped.ChangeGreenEmission(true);
    EXPECT_EQ(litLamps(ped), "G");
    ped.ChangeYellow(true);  // a pedestrian head has no yellow
    EXPECT_EQ(litLamps(ped), "G");
    ped.ChangeGreen(false);

    EXPECT_THAT(events, ElementsAre("0.000 ped green true", "0.000 ped green false"));
}

TEST_F(LampViewTest, RedLightsBeforeTheViewsCreationHandler) {
    // A controller earlier in the scene turns the heads red from its own creation
    // handler; nothing else may touch a head that early.
    ViewCarSemaphore& car = carHead("car");
    ASSERT_FALSE(car.redMat.fetched());
    car.ChangeRed(true);
    EXPECT_TRUE(car.redMat.fetched());
    EXPECT_EQ(litLamps(car), "R");
    EXPECT_EQ(lens(car.mshR).texture(Material::kEmissionMap), car.redG);

    start();
    EXPECT_EQ(litLamps(car), "R") << "the creation handler keeps the red lit";
}

TEST_F(LampViewTest, HeadsFromOneTemplateSwitchIndependently) {
    carHead("north");
    carHead("south");
    start();
    auto& north = *scene().findAny("north")->getComponent<ViewCarSemaphore>();
    auto& south = *scene().findAny("south")->getComponent<ViewCarSemaphore>();
    ASSERT_EQ(north.mshG->sharedMaterials(), south.mshG->sharedMaterials());

    north.ChangeGreen(true);

    EXPECT_EQ(litLamps(north), "G");
    EXPECT_EQ(litLamps(south), "");
    EXPECT_FALSE(south.mshG->sharedMaterials()[1].emissionEnabled()) << "the template itself is untouched";
}

TEST_F(LampViewTest, LampsWithoutALensStayDark) {
    // A lamp with a single material is the level's configuration error: nothing lights,
    // nothing breaks, the events still go out.
    ViewCarSemaphore& car = carHead("car");
    SceneObject& bare = building->createObject("bare");
    car.mshG = Ref<MeshRenderer>(bare.addComponent<MeshRenderer>());
    start();
    recordEvents("car");

    car.ChangeGreen(true);

    EXPECT_THAT(events, ElementsAre("0.000 car green true"));
    EXPECT_THAT(car.mshG->materials(), IsEmpty());
}

}  // namespace
}  // namespace greenlight::testing
