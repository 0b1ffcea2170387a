#include "game/collecting_effect_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "game/get_coins.hpp"

namespace greenlight {

// The run's statics start over with the engine context (at each test's start).
static const ResetHook kStaticsStartOver{[] { CollectingEffectController::_instance = {}; }};

void CollectingEffectController::reflect(TypeBuilder<CollectingEffectController>& t) {
    t.field("_playSoundMode", &CollectingEffectController::_playSoundMode)
        .field("_expansionMode", &CollectingEffectController::_expansionMode)
        .field("_emissionRate", &CollectingEffectController::_emissionRate)
        .field("_itemDisplayer", &CollectingEffectController::_itemDisplayer)
        .required()
        .field("_popPosition", &CollectingEffectController::_popPosition)
        .required()
        .field("_itemPrefab", &CollectingEffectController::_itemPrefab)
        .required();
    t.operation("CollectItem", &CollectingEffectController::CollectItem)
        // The delayed call by name passes no argument; it finds this one, which pops one icon.
        .operation("CollectItem", &CollectingEffectController::collectOne)
        .operation("Call_collectItem", &CollectingEffectController::Call_collectItem)
        .operation("PlayCollectingSound", &CollectingEffectController::PlayCollectingSound);
}

void CollectingEffectController::awake() {
    _instance = this;
    _audioSource = getComponent<AudioSource>();
}

void CollectingEffectController::update() {
    if (Get_coins::coin_Collide_with_car != 1) return;
    logDebug(" Get_coins.coin_Collide_with_car ");
    // Coin pickups always pop at the pop position set in the editor.
    startRoutine(PopItems(1));
    Get_coins::coin_Collide_with_car = 0;
}

void CollectingEffectController::CollectItem(int quantity) { startRoutine(PopItems(quantity)); }

void CollectingEffectController::CollectItemAtPosition(int quantity, Vec3 position) {
    if (Transform* pop = _popPosition.get()) pop->setPosition(position);
    startRoutine(PopItems(quantity));
}

void CollectingEffectController::Call_collectItem() { schedule("CollectItem", 1.0f); }

void CollectingEffectController::PlayCollectingSound() {
    if (AudioSource* source = _audioSource.get()) source->play();
}

Routine CollectingEffectController::PopItems(int quantity) {
    const float pause = _emissionRate;  // one wait for every pause of this pop
    for (int i = 0; i < quantity; ++i) {
        Transform* counter = _itemDisplayer.get();
        Transform* pop = _popPosition.get();
        if (!counter || !pop) co_return;  // the level lacks its counter or pop position
        if (CollectAnimation* icon = iconFor(static_cast<std::size_t>(i))) {
            icon->initialise(*counter, *pop, Vec3::zero(), Vec3::one(), _playSoundMode, _expansionMode,
                             *this);
            icon->launch();
        }
        co_await seconds(pause);
    }
}

CollectAnimation* CollectingEffectController::iconFor(std::size_t index) {
    Transform& parent = *_popPosition.get();
    // Only the place of this index is looked at; a free icon elsewhere is not searched for.
    if (index < _itemList.size()) {
        CollectAnimation* pooled = _itemList[index].get();
        if (pooled && !pooled->isRunning()) return pooled;
        if (!pooled) {
            // Something else destroyed it; a new icon takes its place rather than piling up.
            CollectAnimation* made = makeIcon(parent);
            _itemList[index] = made;
            return made;
        }
    }
    CollectAnimation* made = makeIcon(parent);
    if (made) _itemList.emplace_back(made);
    return made;
}

CollectAnimation* CollectingEffectController::makeIcon(Transform& parent) {
    if (!_itemPrefab) {
        logError("CollectingEffectController: no _itemPrefab to make icons from", &object());
        return nullptr;
    }
    SceneObject& icon = scene().instantiate(*_itemPrefab, parent.position(), parent.rotation(), &parent);
    if (auto* animation = icon.getComponentInChildren<CollectAnimation>(true)) return animation;
    logError("CollectingEffectController: the icon template '" + _itemPrefab->name() +
                 "' has no CollectAnimation component",
             &object());
    scene().destroy(icon);
    return nullptr;
}

}  // namespace greenlight
