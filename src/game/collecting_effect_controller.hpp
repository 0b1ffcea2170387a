#pragma once

// The level's one collect effect: turns each reported pickup into icons that pop out of
// the pop position and fly to the coin counter, where each credits 50 coins. Icons are
// made from the template as needed and kept for reuse for the life of the scene.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"
#include "platform/collect/collect_animation.hpp"
#include "platform/collect/collect_modes.hpp"

namespace greenlight {

class AudioSource;

class CollectingEffectController : public Component {
public:
    CollectSoundMode _playSoundMode = CollectSoundMode::NoSound;
    CollectExpansionMode _expansionMode = CollectExpansionMode::Upward;
    float _emissionRate = 0;        // seconds between two icons of one pop, and after the last
    Ref<Transform> _itemDisplayer;  // the coin counter, carrying the ItemDisplayer
    Ref<Transform> _popPosition;    // where icons appear; they are made its children
    PrefabRef _itemPrefab;          // the icon: an image and a CollectAnimation

    // The controller created last: the one that pickups report to. Empty once its
    // scene is gone.
    static inline Ref<CollectingEffectController> _instance;

    void awake() override;
    void update() override;

    void CollectItem(int quantity);
    // Moves the pop position to `position` (a screen position for a UI pop position),
    // then pops there.
    void CollectItemAtPosition(int quantity, Vec3 position);
    // Pops one icon a second from now, through the engine's delayed call by name.
    void Call_collectItem();
    void PlayCollectingSound();

    // Icons made so far, in the order they were made.
    const std::vector<Ref<CollectAnimation>>& itemList() const { return _itemList; }

    static void reflect(TypeBuilder<CollectingEffectController>& t);

private:
    Routine PopItems(int quantity);
    // The icon for place `index` of a pop: the pooled one there if it is free, else a
    // new one from the template. Null when the template cannot make one.
    CollectAnimation* iconFor(std::size_t index);
    CollectAnimation* makeIcon(Transform& parent);
    void collectOne() { CollectItem(1); }

    std::vector<Ref<CollectAnimation>> _itemList;
    Ref<AudioSource> _audioSource;  // on the controller's own object: the collect sound
};

}  // namespace greenlight
