"""The in-level interface: the driving controls and counters that the finish hides, the
pause, game-over and finish panels with their buttons, the offline notice and the two
loading screens. Buttons call operations of the level's menu (`Game_over_handler`, id
MENU), its finish line (`finishScript`, id FINISH), the connectivity guard (NET) and the
sound switches (SOUND); the ids are the template's."""

from . import ui
from .objects import binding, comp, instance, obj

MENU = "Level_menu"
FINISH = "Finish_line"
NET = "Internet_check"
SOUND = "Sound_switches"
COLLECT = "Collect_effect"

# Drawing order of the canvases: the driving HUD prefab's canvas is 10.
HUD_ORDER = 11
HINT_ORDER = 15
PANELS_ORDER = 20


def _card(id, parent, size, title, active=None, pos=(0, 0), title_color=ui.WHITE, anchor="center", components=()):
    """A card (centred unless told) with a title along its top."""
    return [ui.image(id, parent, ui.CARD, anchor, pos, size, active=active, components=components),
            ui.label(id + "_title", id, title, "top", (0, 24), (size[0] - 40, 60), font=40, bold=True,
                     color=title_color)]


def _column(parent, buttons, top, gap=78, width=320):
    """Buttons one under another, centred, from `top` units below the parent's centre;
    each (id, text, calls, color) or (id, text, calls, color, key). The keyboard's focus
    starts on the first."""
    out = []
    for i, (id, text, calls, color, *key) in enumerate(buttons):
        out += ui.button(id, parent, text, calls, "center", (0, top + i * gap), (width, 64), color,
                         key=key[0] if key else None, first_focus=i == 0)
    return out


def _offer_cards(offer, unlocked, parent, title, take, decline):
    """The offer of a car standing on the podium above it, and the notice once it is
    claimed: low on the screen, so the car stays in view."""
    out = _card(offer, parent, (600, 210), title, active=False, pos=(0, -24), title_color=ui.GOLD, anchor="bottom")
    for i, ((id, text, call), color) in enumerate([(take, ui.GREEN), (decline, ui.GREY)]):
        out += ui.button(id, offer, text, [call], "bottom", (-140 + i * 280, -28), (250, 64), color, first_focus=i == 0)
    out += _card(unlocked, parent, (600, 110), "CAR UNLOCKED!", active=False, pos=(0, -60), title_color=ui.GOLD,
                 anchor="bottom", components=[unlock_sound()])
    return out


def unlock_sound():
    """Played as the panel that shows a claimed car appears."""
    return comp("AudioSource", {"clip": "unlock", "playOnAwake": True, "volume": 0.9})


def confirm_panel(id, parent, question, detail, go):
    """A question over everything, hidden until a button shows it: `go` (label, binding)
    does it, STAY (or Escape) closes the question."""
    text, call = go
    out = [ui.image(id, parent, ui.SHADE, "fill", size=(0, 0), active=False, components=[comp("PanelSwitch")])]
    out += _card(id + "_card", id, (560, 300), question)
    out.append(ui.label(id + "_detail", id + "_card", detail, "center", (0, -10), (500, 50), font=22))
    out += ui.button(id + "_go", id + "_card", text, [call], "bottom", (-130, -30), (230, 64), ui.RED)
    out += ui.button(id + "_stay", id + "_card", "STAY", [binding(id, "Hide")], "bottom", (130, -30), (230, 64),
                     ui.GREEN, key="escape", first_focus=True)
    return out


def notice(id, parent):
    """A short message across the top of the screen that hides itself; presses go
    through it."""
    return [ui.image(id, parent, [0.1, 0.1, 0.14, 0.94], "top", (0, 96), (620, 110), active=False, raycast=False,
                     components=[comp("Notice", {"message": id + "_text"})]),
            ui.label(id + "_text", id, "", "fill", size=(-40, -16), font=24)]


def sound_switch_view(id, parent, music_on, music_off, sound_on, sound_off):
    """Lights the switch of each pair that is in force."""
    return obj(id, parent=parent, components=[comp("SoundSwitchView", {
        "musicOn": music_on, "musicOff": music_off, "soundOn": sound_on, "soundOff": sound_off})])


def sound_switches(parent, pos):
    """Music and sound, each with an on and an off button (the switches keep no state of
    their own to show)."""
    row = parent + "_sound_row"
    out = [ui.group(row, parent, "center", pos, (440, 60))]
    for i, (text, op) in enumerate([("MUSIC ON", "Music_enable"), ("MUSIC OFF", "Music_Disable"),
                                    ("SOUND ON", "Un_Mute_sound"), ("SOUND OFF", "Mute_sound")]):
        out += ui.button(f"{row}_{op}", row, text, [binding(SOUND, op)], "left", (i * 110, 0), (104, 60),
                         ui.GREY, font=16)
    out.append(sound_switch_view(row + "_view", row, f"{row}_Music_enable", f"{row}_Music_Disable",
                                 f"{row}_Un_Mute_sound", f"{row}_Mute_sound"))
    return out


def driving_hud(parent):
    """What the finish hides: the driving controls (their own canvas, from the driving HUD
    prefab) and a canvas with the level number and the pause button. Both sit under
    the panels' canvas, so an open panel covers them and takes the presses."""
    out = [obj("Hide_Ui", parent=parent),
           instance("ControlPanel", "driving_hud", name="ControlPanel", parent="Hide_Ui"),
           dict(ui.canvas("Hud_canvas", sorting=HUD_ORDER), parent="Hide_Ui"),
           ui.label("Level_number", "Hud_canvas", "LEVEL", "top", (0, 16), (320, 52), font=34, bold=True)]
    out += ui.button("Pause_button", "Hud_canvas", "II", [binding(MENU, "Pause_game")], "top_right", (-20, 16),
                     (72, 72), ui.PANEL, font=32, key="escape")
    return out


def coin_counter(parent):
    """The coin balance, top left; the collect effect's icons fly to it."""
    return [ui.image("_itemDisplayer", parent, ui.PANEL, "top_left", (20, 16), (220, 64), raycast=False,
                     components=[comp("ItemDisplayer", {"_itemDisplay": "_itemDisplay"})]),
            ui.image("_itemDisplayer_icon", "_itemDisplayer", ui.GOLD, "left", (10, 0), (44, 44),
                     texture="signalGlow", raycast=False),
            ui.label("_itemDisplay", "_itemDisplayer", "0", "left", (66, 0), (146, 52), font=32,
                     align="MiddleLeft", bold=True),
            # Icons pop in the middle of the screen, a little above the car.
            ui.group("_popPosition", parent, "center", (0, -40), (10, 10))]


def pause_panel(parent):
    out = [ui.image("Pause_panel", parent, ui.SHADE, "fill", size=(0, 0), active=False)]
    out += _card("Pause_card", "Pause_panel", (520, 520), "PAUSED")
    out += _column("Pause_card", [
        # Escape resumes, as it paused.
        ("Resume_button", "RESUME", [binding(MENU, "Resume_game")], ui.GREEN, "escape"),
        ("Pause_restart_button", "RESTART", [binding(MENU, "Restart")], ui.BLUE),
        ("Pause_home_button", "MAIN MENU", [binding(MENU, "Home")], ui.ORANGE),
        ("Pause_exit_button", "QUIT GAME", [binding("Exit_confirm", "Show")], ui.RED)], top=-120)
    out += sound_switches("Pause_card", (0, 200))
    out += confirm_panel("Exit_confirm", "Pause_panel", "QUIT THE GAME?", "Your coins and cars are saved.",
                         ("QUIT", binding(MENU, "Exit_Game")))
    return out


def gameover_panel(parent):
    out = [ui.image("Gameover_panel", parent, ui.SHADE, "fill", size=(0, 0), active=False),
           ui.label("Gameover_title", "Gameover_panel", "CRASHED!", "top", (0, 76), (700, 90), font=64,
                    bold=True, color=ui.ORANGE)]
    out += _card("Skip_retry_panel", "Gameover_panel", (520, 420), "TRY AGAIN?", pos=(0, 60))
    out += _column("Skip_retry_panel", [
        ("Retry_button", "RETRY", [binding(MENU, "Retry")], ui.GREEN),
        ("Skip_button", "SKIP LEVEL", [binding(MENU, "Skip_level")], ui.BLUE),
        ("Loose_button", "RESTART", [binding(MENU, "Loose")], ui.GREY),
        ("Gameover_home_button", "MAIN MENU", [binding(MENU, "Home")], ui.ORANGE)], top=-100)
    out += _offer_cards("vehicle_available_panel", "vehicle_unlock_panel", "Gameover_panel",
                        "FREE CAR FOR THIS TRY!", ("Claim_retry_button", "DRIVE IT", binding(MENU, "claim_panel")),
                        ("Decline_retry_button", "NO THANKS", binding(MENU, "Loose")))
    return out


def finish_panel(parent):
    out = [ui.image("Finish_panel", parent, [0, 0, 0, 0.35], "fill", size=(0, 0), active=False),
           ui.image("Victory_Img", "Finish_panel", ui.GOLD, "center", (0, -60), (640, 150), active=False),
           ui.label("Victory_text", "Victory_Img", "LEVEL COMPLETE!", "fill", size=(0, 0), font=56, bold=True,
                    color=[0.25, 0.12, 0.0, 1]),
           # The reward shown with the coin panel: a row of coins above it.
           ui.group("Coin_position", "Finish_panel", "top", (0, 110), (300, 70), active=False)]
    for i in range(5):
        out.append(ui.image(f"Coin_position_{i}", "Coin_position", ui.GOLD, "left", (i * 62, 0), (56, 56),
                            texture="signalGlow", raycast=False))
    out += _card("Coin_panel", "Finish_panel", (540, 530), "WELL DRIVEN!", active=False, pos=(0, 80),
                 title_color=ui.GOLD)
    out += finish_stars("Coin_panel")
    out += _column("Coin_panel", [
        ("Next_level_button", "NEXT LEVEL", [binding(FINISH, "Loss_it")], ui.GREEN),
        ("Claim_cars_button", "WIN A CAR", [binding(FINISH, "Call_Claim_cars"), binding("Offer_wait", "Show")],
         ui.ORANGE),
        ("Finish_restart_button", "REPLAY", [binding(FINISH, "Restart")], ui.BLUE),
        ("Finish_home_button", "MAIN MENU", [binding(FINISH, "Home")], ui.GREY)], top=-40)
    out += offer_wait("Offer_wait", "Coin_panel")
    out += _offer_cards("Car_Claim_panel", "Car_Unlocked_panel", "Finish_panel", "A NEW CAR FOR YOU!",
                        ("Claim_car_button", "CLAIM", binding(FINISH, "Claim_car")),
                        ("Lose_car_button", "NO THANKS", binding(FINISH, "Loss_it")))
    return out


STARS = "Finish_stars"


def finish_stars(parent):
    """Three stars under the card's title that light up for the coins picked up; a level
    points the effect at its coins."""
    out = [ui.group(STARS, parent, "top", (0, 92), (330, 90), components=[
        comp("StarEffect", {"stars": [f"{STARS}_{i}" for i in range(3)], "chime": STARS}),
        comp("AudioSource", {"clip": "coin", "playOnAwake": False, "volume": 0.8})])]
    for i in range(3):
        size = 92 if i == 1 else 78
        out.append(ui.image(f"{STARS}_{i}", STARS, ui.GOLD, "center", ((i - 1) * 110, -8 if i == 1 else 0),
                            (size, size), texture="star", raycast=False))
    return out


def offer_wait(id, parent):
    """While the offer is on its way (three seconds): a spinner over the coin panel,
    which also keeps its buttons from being pressed twice; the offer hides the panel."""
    return [ui.image(id, parent, ui.CARD, "fill", size=(0, 0), active=False, components=[comp("PanelSwitch")]),
            ui.label(id + "_title", id, "FINDING A CAR FOR YOU", "center", (0, -90), (500, 60), font=32, bold=True,
                     color=ui.GOLD),
            ui.image(id + "_spinner", id, ui.GOLD, "center", (0, 30), (110, 110), texture="ring", raycast=False,
                     components=[comp("Spinner")]),
            ui.image(id + "_spinner_mark", id + "_spinner", ui.WHITE, "top", (0, 0), (22, 22), texture="disc",
                     raycast=False),
            ui.label(id + "_text", id, "Get ready...", "bottom", (0, -40), (500, 40), font=22)]


def offline_panel(parent):
    out = [ui.image("Internet_connection_Panel", parent, [0.04, 0.06, 0.11, 0.96], "fill", size=(0, 0),
                    active=False)]
    out += _card("Offline_card", "Internet_connection_Panel", (620, 340), "NO INTERNET")
    out.append(ui.label("Offline_text", "Offline_card", "Connect to the internet to keep playing.", "center",
                        (0, -10), (560, 60), font=24))
    out += ui.button("Try_again_button", "Offline_card", "TRY AGAIN", [binding(NET, "Try_Again")], "bottom",
                     (0, -36), (320, 64), ui.GREEN, first_focus=True)
    return out


def first_level_hint():
    """How to drive, over the road at the first level's start: keys, touch and the
    mouse, which holds a pedal with one click so that it can steer as well. It goes
    after a while or when tapped; the panels' canvas covers it."""
    lines = ("Arrow keys: \u2191 \u2193 pedals, \u2190 \u2192 steer, Esc pause.\n"
             "Touch: thumb on the pedals, drag the wheel by its rim.\n"
             "Mouse: click \u25b2 to hold the pedal down, click it again to let go; drag the wheel to steer.\n"
             "Gamepad: right trigger drives, left trigger reverses, left stick steers.")
    out = [dict(ui.canvas("Hint_canvas", sorting=HINT_ORDER))]
    out.append(ui.image("Driving_hint", "Hint_canvas", [0.06, 0.09, 0.16, 0.86], "top", (0, 84), (680, 230),
                        components=[comp("Notice", {"message": "Driving_hint_text", "showSeconds": 8,
                                                    "showOnStart": True}),
                                    comp("Button", {"onClick": [binding("Driving_hint", "Hide")]})]))
    out.append(ui.label("Driving_hint_title", "Driving_hint", "HOW TO DRIVE", "top", (0, 12), (600, 36), font=24,
                        bold=True, color=ui.GOLD))
    text = ui.label("Driving_hint_text", "Driving_hint", lines, "top", (0, 50), (640, 170), font=18)
    text["components"][-1]["fields"].update({"lineSpacing": 1.1, "wrap": True})
    out.append(text)
    return out


def level_interface(parent):
    """Every widget of a level: the driving layer, then the panels' canvas over it."""
    out = driving_hud(parent)
    out.append(dict(ui.canvas("Level_canvas", sorting=PANELS_ORDER), parent=parent))
    out += coin_counter("Level_canvas")
    out += pause_panel("Level_canvas")
    out += gameover_panel("Level_canvas")
    out += finish_panel("Level_canvas")
    out += offline_panel("Level_canvas")
    out += ui.loading_screen("loadingScreen", "Level_canvas", "loadingBar")
    out += ui.loading_screen("Loading_panel", "Level_canvas", "Loading_bar")
    return out
