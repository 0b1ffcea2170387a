/*
 * Makes the garage, coin, sound and menu feedback components available to scenes by registering
 * each class under a fixed string.
 */
#include "game/register_game_garage.hpp"

#include "engine/core/reflection.hpp"
#include "game/ads_call_script.hpp"
#include "game/car_select.hpp"
#include "game/check_internet.hpp"
#include "game/collectable_item.hpp"
#include "game/collecting_effect_controller.hpp"
#include "game/garage_feedback.hpp"
#include "game/get_coins.hpp"
#include "game/item_displayer.hpp"
#include "game/level_selection_view.hpp"
#include "game/notice.hpp"
#include "game/panel_switch.hpp"
#include "game/rotate_coin.hpp"
#include "game/selected_car.hpp"
#include "game/sound_halndler.hpp"
#include "game/sound_switch_view.hpp"
#include "game/spinner.hpp"
#include "game/widget_shake.hpp"

namespace greenlight {

void registerGameGarageTypes(ComponentRegistry& registry) {
    registry.add<Car_Select>("Car_Select");
    registry.add<Selected_car>("Selected_car");
    registry.add<Rotate_coin>("Rotate_coin");
    registry.add<Get_coins>("Get_coins");
    registry.add<CollectingEffectController>("CollectingEffectController");
    registry.add<ItemDisplayer>("ItemDisplayer");
    registry.add<CollectableItem>("CollectableItem");
    // The spelling is part of the scene format: correcting the string here alone would leave
    // scenes asking for a type that is not registered.
    registry.add<Sound_Halndler>("Sound_Halndler");
    registry.add<Check_Internet>("Check_Internet");
    registry.add<Ads_call_script>("Ads_call_script");
    // The menus' feedback.
    registry.add<GarageFeedback>("GarageFeedback");
    // GarageFeedback refers to a Notice and a WidgetShake, so a scene using it needs these two
    // types as well.
    registry.add<Notice>("Notice");
    registry.add<WidgetShake>("WidgetShake");
    registry.add<PanelSwitch>("PanelSwitch");
    registry.add<Spinner>("Spinner");
    registry.add<SoundSwitchView>("SoundSwitchView");
    // Takes the level from a static function of level_selection, so it holds no reference to that
    // component, which registerGameFlowTypes registers.
    registry.add<LevelSelectionView>("LevelSelectionView");
}

}  // namespace greenlight
