"""The level template (prefab level/level_template): everything a level has besides its
road. A level places the template and moves three of its objects: `Selected_car` to
the start and `Finish_line` to the end of its road, and the crash view
(`After_Finish_camera_1`) over it. The template's fall-out floor lies under all of
any level's ground.

Objects that a component's field refers to carry that field's name (`Finish_panel`,
`Gameover_panel`, `Select_car_0` ...), so tests and tools find them without the layout."""

from . import level_ui, looks
from .catalogue import VEHICLES, car_prefab, display_prefab
from .interstitial import INTERSTITIAL
from .objects import SceneFile, comp, instance, obj

# The showroom where a vehicle offer is presented, away from every road.
PODIUM_POSITION = [0, 60, -400]
# The fall-out floor: a kill zone this deep under the level's ground and this wide,
# centred under the template, so that whatever leaves the ground anywhere ends the run.
FALL_OUT_TOP = -30.0
FALL_OUT_SIZE = 20000.0


def systems(f):
    f.add(obj("Systems", parent="Level"))
    f.add(obj("Ads", parent="Systems", components=[comp("AdsManager", {"interstitialCard": INTERSTITIAL})]))
    f.add(obj(level_ui.NET, parent="Systems", components=[
        comp("Check_Internet", {"Internet_connection_Panel": "Internet_connection_Panel"})]))
    f.add(obj(level_ui.SOUND, parent="Systems", components=[comp("Sound_Halndler")]))
    f.add(obj("Music", parent="Systems", tag="music", components=[
        comp("AudioSource", {"clip": "music", "loop": True, "playOnAwake": True, "volume": 0.35})]))
    f.add(obj("Keyboard", parent="Systems", components=[comp("ArrowKeyDriving")]))
    f.add(obj("Gamepad", parent="Systems", components=[comp("GamepadDriving")]))
    f.add(obj("Respawn", parent="Systems", components=[comp("FlippedCarRespawn")]))
    f.add(obj(level_ui.COLLECT, parent="Systems", components=[
        comp("CollectingEffectController", {"_playSoundMode": "AtEnd", "_expansionMode": "Upward",
                                            "_emissionRate": 0.1, "_itemDisplayer": "_itemDisplayer",
                                            "_popPosition": "_popPosition", "_itemPrefab": "level/coin_icon"}),
        comp("AudioSource", {"clip": "coin", "volume": 0.8})]))


def menu(f):
    claim = [display_prefab(c) for c in VEHICLES]
    f.add(obj(level_ui.MENU, parent="Level", components=[comp("Game_over_handler", {
        "Level_number": "Level_number", "Loading_panel": "Loading_panel", "Loading_bar": "Loading_bar",
        "Pause_panel": "Pause_panel", "Gameover_panel": "Gameover_panel", "Skip_retry_panel": "Skip_retry_panel",
        "vehicle_available_panel": "vehicle_available_panel", "vehicle_unlock_panel": "vehicle_unlock_panel",
        "Vehicle_Claim": claim, "Car_claim_position": "Car_claim_position",
        "Particle_1": "Crash_particle_1", "Particle_2": "Offer_particle_2", "Particle_3": "Offer_particle_3",
        "After_Finish_camera_1": "After_Finish_camera_1", "After_Finish_camera_2": "After_Finish_camera_2",
        "ControlPanel": "ControlPanel"})]))


def vehicles(f):
    """One drivable car per vehicle number, all hidden; the level shows the current one.
    Each entry holds the car and its chase camera: a crash takes the car away and leaves
    the camera looking at the spot until the crash view takes over."""
    f.add(obj("Selected_car", parent="Level", pos=[0, 0.8, 0], components=[
        comp("Selected_car", {"Select_car": [f"Select_car_{i}" for i in range(len(VEHICLES))]})]))
    for i, car in enumerate(VEHICLES):
        entry = f"Select_car_{i}"
        f.add(obj(entry, parent="Selected_car", active=False))
        f.add(instance(f"{entry}_body", car_prefab(car), name=car.title, parent=entry))
        distance, height = getattr(car, "camera", (7.0, 2.8))
        f.add(obj(f"{entry}_camera", parent=entry, pos=[0, height, -distance],
                  components=looks.chase_camera(f"{entry}_body", distance, height)))


def finish_line(f):
    """The finish gate: a volume across the road that the player's car drives through,
    with the effects and the camera of the result sequence around it."""
    f.add(obj(level_ui.FINISH, parent="Level", components=[
        comp("BoxCollider", {"size": [22, 6, 1.5], "center": [0, 3, 0], "isTrigger": True}),
        comp("finishScript", {
            "loadingScreen": "loadingScreen", "loadingBar": "loadingBar",
            "car_Claim": [display_prefab(c) for c in VEHICLES],
            "Finish_panel": "Finish_panel", "Victory_Img": "Victory_Img", "Coin_panel": "Coin_panel",
            "Car_Claim_panel": "Car_Claim_panel", "Car_Unlocked_panel": "Car_Unlocked_panel",
            "Coin_position": "Coin_position", "Car_claim_position": "Car_claim_position", "Hide_Ui": "Hide_Ui",
            "Particle_1": "Particle_1", "Particle_2": "Particle_2", "Particle_3": "Particle_3",
            "Particle_4": "Particle_4", "Particle_5": "Particle_5", "Particle_6": "Particle_6",
            "After_Finish_camera": "After_Finish_camera", "After_Finish_camera_2": "After_Finish_camera_2"})]))
    f.extend(looks.finish_arch("Finish_arch", parent=level_ui.FINISH))
    # Particle_1 bursts at the line, with the fanfare; 2 and 3 are the fireworks either
    # side; 4 the shower of coins.
    fanfare = comp("AudioSource", {"clip": "fanfare", "playOnAwake": True, "volume": 0.9})
    for name, pos, effect, sound in [("Particle_1", [0, 1, 0], "burst", [fanfare]),
                                     ("Particle_2", [-9, 0, 6], "fireworks", []),
                                     ("Particle_3", [9, 0, 6], "fireworks", []),
                                     ("Particle_4", [0, 6, 8], "coins", [])]:
        f.add(obj(name, parent=level_ui.FINISH, pos=pos, rot=looks.UPWARD, active=False,
                  components=looks.effect(effect) + sound))
    # Past the line, looking back at the arch and its fireworks, until it finds the car
    # and circles it.
    f.add(obj("After_Finish_camera", parent=level_ui.FINISH, pos=[9, 4, 32], rot=[6, 196, 0], active=False,
              tag=looks.MAIN_CAMERA_TAG, components=looks.camera() + [comp("FinishCamera")]))


def podium(f):
    """Where an offered vehicle is shown, for the finish and for the game over alike."""
    f.add(obj("Claim_podium", parent="Level", pos=PODIUM_POSITION))
    f.add(obj("Car_claim_position", parent="Claim_podium", rot=[0, 140, 0], active=False,
              components=looks.podium()))
    # The offer arrives in a crate that shakes, bursts open and leaves the car standing.
    f.extend(looks.loot_box("Loot_box", parent="Car_claim_position"))
    # Round the car, a little above it, so it stands over the offer cards.
    f.add(obj("After_Finish_camera_2", parent="Claim_podium", active=False, tag=looks.MAIN_CAMERA_TAG,
              components=looks.display_camera("Car_claim_position", radius=9.5, height=1.6, aim=-0.2,
                                              start=150, speed=14, fov=50)))
    # The finish's Particle_5 and 6 and the game over's Particle_2 and 3: the same two
    # effects, one pair for each component (ids differ, names follow the fields).
    for id, name, effect in [("Particle_5", "Particle_5", "sparkle"), ("Particle_6", "Particle_6", "confetti"),
                             ("Offer_particle_2", "Particle_2", "sparkle"),
                             ("Offer_particle_3", "Particle_3", "confetti")]:
        f.add(obj(id, name=name, parent="Claim_podium", pos=[0, -0.8, 0], rot=looks.UPWARD, active=False,
                  components=looks.effect(effect)))


def crash_view(f):
    """The game over's view: high over the level, looking down the road, with smoke
    drifting across it. A level moves it over its own road."""
    f.add(obj("After_Finish_camera_1", parent="Level", pos=[0, 45, -30], rot=[40, 0, 0], active=False,
              tag=looks.MAIN_CAMERA_TAG, components=looks.camera()))
    # The crash's smoke and its sound, both from the moment the game over opens.
    f.add(obj("Crash_particle_1", name="Particle_1", parent="After_Finish_camera_1", pos=[0, -4, 14],
              rot=looks.UPWARD, active=False,
              components=looks.effect("smoke") + [comp("AudioSource", {"clip": "crash", "playOnAwake": True})]))


def fall_out_floor(f):
    """Under all of a level's ground, however the level lays its road: a car that drops
    off anywhere falls into it within a few seconds. A level whose ground lies deeper
    moves `Fall_out_floor` down with it."""
    f.add(obj("Fall_out_floor", parent="Level", pos=[0, FALL_OUT_TOP - 5, 0], components=[
        comp("BoxCollider", {"size": [FALL_OUT_SIZE, 10, FALL_OUT_SIZE], "isTrigger": True}),
        comp("gameover_script")]))


def build():
    f = SceneFile("level_template")
    f.add(obj("Level"))
    systems(f)
    fall_out_floor(f)
    menu(f)
    vehicles(f)
    crash_view(f)
    finish_line(f)
    podium(f)
    f.extend(looks.sun("Sun", parent="Level"))
    f.extend(level_ui.level_interface("Level"))
    return f

