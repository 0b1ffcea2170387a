#pragma once

// The stars of a finished level: one for reaching the finish, a second for picking up
// at least `twoStars` of the level's coins, a third for at least `threeStars` of them.
// When its object is shown (with the finish's result panel) every star slot appears
// dim, then the earned ones light up one after another, each with a pop and a chime
// pitched a step above the last.
//
// The coins are counted as the children of `collectables` when the level loads; the
// ones still there when the stars are shown were missed.

#include <vector>

#include "engine/core/reflection.hpp"

namespace greenlight {

class AudioSource;

// Stars earned (1..3) for collecting `collected` of `total` coins. A level without coins
// has none to miss.
int starsEarned(int total, int collected, float twoStars, float threeStars);

// Scale of a star `t` seconds after it lit: up to `peak` in the first half of
// `popTime`, back to 1 in the second, 1 after; 0 before it lit.
float starPopScale(float t, float popTime, float peak);

class StarEffect : public Component {
public:
    std::vector<Ref<SceneObject>> stars;  // star images, first to third
    Ref<Transform> collectables;          // the level's coins
    float twoStars = 0.5f;                // share of the coins for a second star
    float threeStars = 0.9f;              // and for the third
    float delay = 0.4f;                   // seconds from showing to the first star
    float interval = 0.45f;               // seconds between stars
    float popTime = 0.35f;                // seconds a star takes to pop
    float popScale = 1.6f;                // how big a star grows as it pops
    Color litColor{1.0f, 0.8f, 0.15f, 1};
    Color dimColor{0.25f, 0.27f, 0.33f, 0.9f};
    Ref<AudioSource> chime;  // played as each star lights

    void awake() override;
    void onEnable() override;
    void update() override;

    int earned() const { return earned_; }
    int lit() const { return lit_; }

    static void reflect(TypeBuilder<StarEffect>& t);

private:
    int coinsLeft() const;
    void light(int index);

    int total_ = 0;
    int earned_ = 0;
    int lit_ = 0;
    float clock_ = 0;
};

}  // namespace greenlight
