"""The game's own interstitial card (prefab ads/interstitial_card): what the advertising
service puts over the screen when the game asks for an ad. It tells the player a tip
or shows a car of the garage, and can be closed once it has been up for two seconds.
Every scene's `AdsManager` names it."""

from . import ui
from .catalogue import VEHICLES
from .objects import SceneFile, binding, comp

INTERSTITIAL = "ads/interstitial_card"

TIPS = [
    ("STEER WITH A LIGHT TOUCH", "Tap an arrow key for a small correction; hold it down for a bend."),
    ("GRAB THE WHEEL BY ITS RIM", "Turn the steering wheel round with your thumb: it springs back when you let go."),
    ("ONE CLICK HOLDS THE PEDAL", "With a mouse, click the pedal to keep it down and click it again to let go."),
    ("EVERY COIN COUNTS", "Each coin on the road puts 50 in your garage fund."),
    ("PAUSE ANY TIME", "Press Esc, or the pause button, to stop the clock. Esc again drives on."),
]


def messages():
    """Tips and the garage's cars for sale, taken in turn: "HEADLINE|body"."""
    out = [f"{title}|{body}" for title, body in TIPS]
    cars = [f"IN THE GARAGE: {car.title}|Yours for {car.price} coins. Collect them on the road and come and get it."
            for car in VEHICLES if car.price > 0]
    # A car after every two tips.
    mixed = []
    for i, tip in enumerate(out):
        mixed.append(tip)
        if i % 2 == 1 and cars:
            mixed.append(cars.pop(0))
    return mixed + cars


def build():
    f = SceneFile("interstitial_card")
    root = ui.canvas("card", name="Interstitial", sorting=100)
    root["components"].append(comp("InterstitialCard", {
        "headline": "Interstitial_headline", "body": "Interstitial_body", "closeButton": "Interstitial_close",
        "closeLabel": "Interstitial_close_label", "messages": messages(), "closeAfter": 2}))
    f.add(root)
    # Over everything, and it takes every press until it is closed.
    f.add(ui.image("Interstitial_shade", "card", [0.02, 0.03, 0.06, 0.9], "fill", size=(0, 0)))
    f.add(ui.image("Interstitial_panel", "card", ui.CARD, "center", (0, 0), (680, 420)))
    f.add(ui.label("Interstitial_brand", "Interstitial_panel", "GREENLIGHT", "top", (0, 22), (400, 30), font=20,
                   bold=True, color=ui.GREEN))
    f.add(ui.label("Interstitial_headline", "Interstitial_panel", "", "top", (0, 64), (640, 60), font=34, bold=True,
                   color=ui.GOLD))
    body = ui.label("Interstitial_body", "Interstitial_panel", "", "center", (0, 10), (600, 110), font=26)
    body["components"][-1]["fields"]["wrap"] = True
    f.add(body)
    f.extend(ui.button("Interstitial_close", "Interstitial_panel", "CLOSE", [binding("card", "Close")], "bottom",
                       (0, -28), (300, 66), ui.GREY, font=26, interactable=False, first_focus=True))
    return f
