/*
 * Awards one to three stars for the share of coins collected and lights them one after another.
 * The coin total is counted in awake, and enabling compares it with the coins left to fix the
 * result and restart the clock. Each update then lights the stars that are due and repaints the
 * lit ones at their pop scale.
 */
#include "helpers/star_effect.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui_image.hpp"

namespace greenlight {

int starsEarned(int total, int collected, float twoStars, float threeStars) {
    // An unset or empty collectables group gives a total of 0 and so earns three stars.
    if (total <= 0) return 3;
    // With thresholds of 0.5 and 0.9, 7 coins of 10 give a share of 0.7 and two stars.
    const float share = static_cast<float>(std::clamp(collected, 0, total)) / static_cast<float>(total);
    return 1 + (share >= twoStars ? 1 : 0) + (share >= threeStars ? 1 : 0);
}

// With popTime 0.4 and peak 1.4, the scale is 0.7 at 0.1 seconds, 1.4 at 0.2 and 1.2 at 0.3, then
// stays at 1.
float starPopScale(float t, float popTime, float peak) {
    if (t < 0) return 0;
    if (popTime <= 0 || t >= popTime) return 1;
    const float half = popTime / 2;
    return t < half ? peak * (t / half) : lerp(peak, 1.0f, (t - half) / half);
}

namespace {

void paint(const Ref<SceneObject>& star, Color color, float scale) {
    SceneObject* o = star.get();
    if (!o) return;
    if (auto* image = o->getComponent<ui::Image>()) image->color = color;
    o->transform().setLocalScale({scale, scale, 1});
}

}  // namespace

// This must run before any coin is taken, or the total comes out too low.
void StarEffect::awake() { total_ = coinsLeft(); }

int StarEffect::coinsLeft() const {
    const Transform* group = collectables.get();
    if (!group) return 0;
    int n = 0;
    // A coin awaiting destruction is still a child of the group but already counts as collected.
    for (const Transform* coin : group->children()) n += !coin->object().destroyPending();
    return n;
}

void StarEffect::onEnable() {
    // The cap at the list's size keeps the indexing in update within stars.
    earned_ = std::min(starsEarned(total_, total_ - coinsLeft(), twoStars, threeStars),
                       static_cast<int>(stars.size()));
    lit_ = 0;
    clock_ = 0;
    for (const auto& star : stars) paint(star, dimColor, 1);
}

void StarEffect::update() {
    clock_ += Time::deltaTime();
    while (lit_ < earned_ && clock_ >= delay + interval * static_cast<float>(lit_)) light(lit_++);
    for (int i = 0; i < lit_; ++i) {
        // Each star's time runs from its own due moment, so a late frame shows it partway through
        // its pop.
        const float since = clock_ - delay - interval * static_cast<float>(i);
        paint(stars[static_cast<std::size_t>(i)], litColor, starPopScale(since, popTime, popScale));
    }
}

void StarEffect::light(int index) {
    AudioSource* source = chime.get();
    // Without a playable chime the star still lights, only silently.
    if (!source || !source->isActiveAndEnabled() || !source->clip()) return;
    // A rising step per star: a major second each.
    source->setPitch(1.0f + 0.122f * static_cast<float>(index));
    source->play();
}

void StarEffect::reflect(TypeBuilder<StarEffect>& t) {
    t.field("stars", &StarEffect::stars)
        .required()
        .field("collectables", &StarEffect::collectables)
        .field("twoStars", &StarEffect::twoStars)
        .field("threeStars", &StarEffect::threeStars)
        .field("delay", &StarEffect::delay)
        .field("interval", &StarEffect::interval)
        .field("popTime", &StarEffect::popTime)
        .field("popScale", &StarEffect::popScale)
        .field("litColor", &StarEffect::litColor)
        .field("dimColor", &StarEffect::dimColor)
        .field("chime", &StarEffect::chime);
}

}  // namespace greenlight
