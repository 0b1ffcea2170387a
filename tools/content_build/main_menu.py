"""Scene 0: the garage showroom with the main menu over it, the level selection panel,
the free-coins panel and the loading screen. Buttons call operations of the garage
(`Car_Select`, id GARAGE), level selection (`level_selection`, id LEVELS) and the sound
switches (SOUND)."""

from . import looks, ui
from .catalogue import VEHICLES, display_prefab, ratings
from .interstitial import INTERSTITIAL
from .level_ui import SOUND, confirm_panel, notice, sound_switch_view
from .objects import SceneFile, binding, comp, obj

GARAGE = "Garage_orbit"
LEVELS = "Level_select"
FEEDBACK = "Garage_feedback"
LEVEL_COUNT = 40
GRID_COLUMNS = 8
CELL = 70
GAP = 10


def catalogue_entries():
    out = []
    for car in VEHICLES:
        entry = {"vehicle": display_prefab(car), "price": car.price}
        entry.update(ratings(car))
        out.append(entry)
    return out


def garage(f):
    """The showroom: the display spot, the orbit centre and the orbiting camera rig."""
    f.add(obj("Garage"))
    # The display model's body sits this high over the turntable, its wheels on it.
    f.add(obj("vehicleRoot", parent="Garage", pos=[0, 0.8, 0]))
    f.add(obj("Car_position", parent="Garage", pos=[0, 0.8, 0], rot=[0, 215, 0]))
    f.add(obj(GARAGE, parent="Garage", components=[comp("Car_Select", {
        "Car_position": "Car_position", "Total_Coin": "Total_Coin", "Buy_Panel": "Buy_Panel",
        "Next_btn": "Next_btn", "Buy_btn": "Buy_btn", "cameraRotateSpeed": 5, "vehicleRoot": "vehicleRoot",
        "FreeCoins_Panel": "FreeCoins_Panel", "vehicle_cost": "vehicle_cost", "Car_prefabs": catalogue_entries(),
        "spec_speed": "spec_speed", "spec_break": "spec_break", "spec_engine": "spec_engine",
        "spec_nitro": "spec_nitro", "level_selection_panel": "level_selection_panel",
        "Mainmenu_panel": "Mainmenu_panel", "feedback": FEEDBACK})]))
    # The orbit rig carries the camera; the camera's own orbit places it round the car
    # and zooms it between 50 and 60 degrees.
    f.add(obj("Garage_camera", parent=GARAGE, pos=[0, 2.4, -7.5], rot=[12, 0, 0], tag=looks.MAIN_CAMERA_TAG,
              components=looks.garage_camera("vehicleRoot")))
    f.extend(looks.showroom("Showroom", parent="Garage"))
    f.extend(looks.sun("Sun", parent="Garage", settings=looks.garage_sky()))


def systems(f):
    f.add(obj("Systems"))
    f.add(obj("Ads", parent="Systems", components=[comp("AdsManager", {"interstitialCard": INTERSTITIAL})]))
    # What the menu says and plays when a press cannot do what it asks, and the till.
    f.add(obj(FEEDBACK, parent="Systems", components=[
        comp("GarageFeedback", {"notice": "Menu_notice", "priceShake": "Price_tag", "boughtSound": "Buy_sound",
                                "refusedSound": "Refuse_sound"}),
        comp("AudioSource", {"clip": "buy", "playOnAwake": False, "volume": 0.8}, id="Buy_sound"),
        comp("AudioSource", {"clip": "refuse", "playOnAwake": False, "volume": 0.8}, id="Refuse_sound")]))
    f.add(obj(SOUND, parent="Systems", components=[comp("Sound_Halndler")]))
    f.add(obj("Music", parent="Systems", tag="music", components=[
        comp("AudioSource", {"clip": "music", "loop": True, "playOnAwake": True, "volume": 0.35})]))
    f.add(obj(LEVELS, parent="Systems", components=[comp("level_selection", {
        "loadingScreen": "loadingScreen", "loadingBar": "loadingBar",
        "Lock_imgs": [f"Lock_imgs_{i}" for i in range(LEVEL_COUNT)]})]))


def top_bar(parent):
    out = [ui.image("Coin_box", parent, ui.PANEL, "top_left", (20, 16), (220, 64), raycast=False),
           ui.image("Coin_box_icon", "Coin_box", ui.GOLD, "left", (10, 0), (44, 44), texture="signalGlow",
                    raycast=False),
           ui.label("Total_Coin", "Coin_box", "0", "left", (66, 0), (146, 52), font=32, align="MiddleLeft",
                    bold=True)]
    out += ui.button("Free_coins_button", parent, "+", [binding(GARAGE, "freecoin_Panel_on")], "top_left",
                     (248, 16), (64, 64), ui.GREEN, font=40)
    # Music above sound, each an on and an off switch, the one in force lit; quit beside
    # them, which asks first (Escape asks too, as a phone's back button would).
    for row, (name, on, off) in enumerate([("MUSIC", "Music_enable", "Music_Disable"),
                                           ("SOUND", "Un_Mute_sound", "Mute_sound")]):
        out += ui.button(f"{name.title()}_on_button", parent, f"{name} ON", [binding(SOUND, on)], "top_right",
                         (-198, 16 + row * 64), (100, 58), ui.GREY, font=14)
        out += ui.button(f"{name.title()}_off_button", parent, f"{name} OFF", [binding(SOUND, off)], "top_right",
                         (-94, 16 + row * 64), (100, 58), ui.GREY, font=14)
    out.append(sound_switch_view("Menu_sound_switches", parent, "Music_on_button", "Music_off_button",
                                 "Sound_on_button", "Sound_off_button"))
    out += ui.button("Quit_button", parent, "X", [binding("Quit_confirm", "Show")], "top_right", (-20, 16),
                     (68, 76), ui.RED, font=34, key="escape")
    return out


def spec_bars(parent):
    out = [ui.image("Spec_panel", parent, ui.PANEL, "top_left", (20, 96), (300, 168), raycast=False)]
    for row, (field, text, color) in enumerate([("spec_speed", "SPEED", ui.BLUE), ("spec_break", "BRAKE", ui.RED),
                                                ("spec_engine", "ENGINE", ui.GREEN),
                                                ("spec_nitro", "NITRO", ui.ORANGE)]):
        y = 14 + row * 38
        out.append(ui.label(f"{field}_label", "Spec_panel", text, "top_left", (14, y), (96, 30), font=18,
                            align="MiddleLeft", bold=True))
        out += ui.bar(f"{field}_bar", "Spec_panel", "top_left", (110, y + 5), (176, 20), color, fill_name=field)
    return out


def vehicle_controls(parent):
    out = ui.button("Previous_vehicle_button", parent, "<", [binding(GARAGE, "Pre_Vehicle")], "left", (20, 0),
                    (76, 96), ui.PANEL, font=44)
    out += ui.button("Next_vehicle_button", parent, ">", [binding(GARAGE, "Next_Vehicle")], "right", (-20, 0),
                     (76, 96), ui.PANEL, font=44)
    # Not owned: the price and the buy button. Owned: the button that drives it.
    out.append(ui.group("Buy_Panel", parent, "bottom", (0, -24), (360, 150)))
    out.append(ui.image("Price_tag", "Buy_Panel", ui.PANEL, "top", (0, 0), (220, 56), raycast=False,
                        components=[comp("WidgetShake")]))
    out.append(ui.image("Price_tag_icon", "Price_tag", ui.GOLD, "left", (12, 0), (38, 38), texture="signalGlow",
                        raycast=False))
    out.append(ui.label("vehicle_cost", "Price_tag", "0", "left", (60, 0), (150, 48), font=30, align="MiddleLeft",
                        bold=True))
    out += ui.button("Buy_btn", "Buy_Panel", "BUY", [binding(GARAGE, "Buy_Vehicle")], "bottom", (0, 0), (300, 80),
                     ui.ORANGE, font=36, first_focus=True)
    out += ui.button("Next_btn", parent, "PLAY", [binding(GARAGE, "Select_Car"), binding(GARAGE, "Level_selection")],
                     "bottom", (0, -24), (300, 80), ui.GREEN, font=36, first_focus=True)
    out += ui.button("Privacy_button", parent, "PRIVACY", [binding(GARAGE, "Privacy_policy")], "bottom_left",
                     (20, -84), (150, 58), ui.PANEL, font=16)
    out += ui.button("More_games_button", parent, "MORE GAMES", [binding(GARAGE, "More_Games")], "bottom_left",
                     (20, -20), (150, 58), ui.PANEL, font=16)
    return out


def lock(id, parent, level):
    """A lock image over a level button: while it is shown, presses stop on it, and it
    says that the level is locked (and shakes)."""
    answer = comp("Button", {"onClick": [binding(FEEDBACK, "LevelLocked", level), binding(id, "Play")]})
    return [ui.image(id, parent, [0.02, 0.03, 0.06, 0.72], "fill", size=(0, 0),
                     components=[answer, comp("WidgetShake", {"amplitude": 8})]),
            ui.image(id + "_shackle", id, [0.8, 0.82, 0.86, 1], "center", (0, -9), (20, 18), raycast=False),
            ui.image(id + "_hole", id + "_shackle", [0.1, 0.12, 0.18, 1], "bottom", (0, 0), (12, 12),
                     raycast=False),
            ui.image(id + "_body", id, [0.8, 0.82, 0.86, 1], "center", (0, 7), (30, 22), raycast=False)]


def level_panel(parent):
    out = [ui.image("level_selection_panel", parent, [0.05, 0.08, 0.15, 0.94], "fill", size=(0, 0),
                    active=False),
           ui.label("Level_title", "level_selection_panel", "SELECT LEVEL", "top", (0, 24), (600, 64), font=44,
                    bold=True)]
    out += ui.button("Back_button", "level_selection_panel", "<", [binding(GARAGE, "Mainmenu_Panel")], "top_left",
                     (20, 16), (76, 76), ui.GREY, font=44, key="escape")
    rows = (LEVEL_COUNT + GRID_COLUMNS - 1) // GRID_COLUMNS
    width = GRID_COLUMNS * CELL + (GRID_COLUMNS - 1) * GAP
    height = rows * CELL + (rows - 1) * GAP
    out.append(ui.group("Level_grid", "level_selection_panel", "center", (0, 4), (width, height)))
    for n in range(1, LEVEL_COUNT + 1):
        col, row = (n - 1) % GRID_COLUMNS, (n - 1) // GRID_COLUMNS
        button_id = f"Level_button_{n}"
        out += ui.button(button_id, "Level_grid", str(n), [binding(LEVELS, "Select_Level", n)], "top_left",
                         (col * (CELL + GAP), row * (CELL + GAP)), (CELL, CELL), ui.BLUE, font=28)
        out += lock(f"Lock_imgs_{n - 1}", button_id, n)
    # The chosen level wears a ring, moved onto its button by the view.
    out.append(ui.image("Selected_level_ring", "Level_button_1", ui.GOLD, "fill", size=(14, 14), texture="ring",
                        raycast=False))
    out += ui.button("Lvl_srt", "level_selection_panel", "START", [binding(LEVELS, "Lvl_srt")], "bottom",
                     (0, -20), (340, 76), ui.GREEN, font=34, key="return", first_focus=True)
    out.append(obj("Level_selection_view", parent="level_selection_panel", components=[
        comp("LevelSelectionView", {"Level_buttons": [f"Level_button_{n}" for n in range(1, LEVEL_COUNT + 1)],
                                    "selectedRing": "Selected_level_ring", "startLabel": "Lvl_srt_label"})]))
    return out


def free_coins_panel(parent):
    out = [ui.image("FreeCoins_Panel", parent, ui.SHADE, "fill", size=(0, 0), active=False),
           ui.image("Free_coins_card", "FreeCoins_Panel", ui.CARD, "center", (0, 0), (560, 440)),
           ui.label("Free_coins_title", "Free_coins_card", "SUPPORT THE GAME", "top", (0, 24), (520, 56), font=36,
                    bold=True, color=ui.GOLD),
           ui.label("Free_coins_text", "Free_coins_card", "Coins come from the road: 50 for every one you collect.",
                    "top", (0, 84), (520, 40), font=18)]
    for i, (text, op) in enumerate([("WATCH AN AD", "Free_coins"), ("SHORT AD", "coins25"), ("LONG AD", "coins75")]):
        out += ui.button(f"Free_coins_{op}", "Free_coins_card", text, [binding(GARAGE, op)], "top", (0, 140 + i * 74),
                         (320, 62), ui.GREEN if i == 0 else ui.BLUE, font=24, first_focus=i == 0)
    out += ui.button("Free_coins_close", "Free_coins_card", "CLOSE", [binding(GARAGE, "close")], "bottom", (0, -20),
                     (220, 54), ui.GREY, font=22, key="escape")
    return out


def menu_canvas(f):
    f.add(ui.canvas("Menu_canvas"))
    f.add(ui.group("Mainmenu_panel", "Menu_canvas"))
    f.extend(top_bar("Mainmenu_panel"))
    f.extend(spec_bars("Mainmenu_panel"))
    f.extend(vehicle_controls("Mainmenu_panel"))
    f.extend(level_panel("Menu_canvas"))
    f.extend(free_coins_panel("Menu_canvas"))
    f.extend(confirm_panel("Quit_confirm", "Menu_canvas", "QUIT GREENLIGHT?", "Your coins and cars are saved.",
                           ("QUIT", binding(GARAGE, "Quit_Game"))))
    f.extend(notice("Menu_notice", "Menu_canvas"))
    f.extend(ui.loading_screen("loadingScreen", "Menu_canvas", "loadingBar"))


def build():
    f = SceneFile("main_menu")
    garage(f)
    systems(f)
    menu_canvas(f)
    return f
