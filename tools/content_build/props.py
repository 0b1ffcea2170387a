"""Small prefabs the levels place many times: coins, barriers, and the collect
effect's flying coin icon."""

from . import looks, ui
from .objects import SceneFile, comp, obj

COIN_HEIGHT = 1.0  # centre above the road: the car's body passes through it


def coin():
    """A spinning coin whose trigger the player's car drives through."""
    f = SceneFile("coin")
    f.add(obj("coin", components=[
        comp("BoxCollider", {"size": [1.6, 1.6, 1.6], "isTrigger": True}),
        comp("Get_coins"), comp("Rotate_coin")]))
    f.extend(looks.coin("look", parent="coin"))
    return f


def barrier():
    """A hazard: a solid red and white barrier block, 4 units wide; the car that hits it
    is wrecked. Levels scale it along x for wider ones."""
    f = SceneFile("barrier")
    f.add(obj("barrier", components=[
        comp("BoxCollider", {"size": [4, 1.4, 0.8], "center": [0, 0.7, 0]}), comp("gameover_script")]))
    f.extend(looks.barrier("look", parent="barrier"))
    return f


def cone():
    """A small hazard: a traffic cone, as deadly as a barrier."""
    f = SceneFile("cone")
    f.add(obj("cone", components=[
        comp("BoxCollider", {"size": [0.8, 1.0, 0.8], "center": [0, 0.5, 0]}), comp("gameover_script")]))
    f.extend(looks.cone("look", parent="cone"))
    return f


def tyre_wall():
    """The end of a road: a solid stack of tyres that stops a car and does it no harm."""
    f = SceneFile("tyre_wall")
    f.add(obj("tyre_wall", components=[comp("BoxCollider", {"size": [22, 2.4, 2], "center": [0, 1.2, 0]})]))
    f.extend(looks.tyre_wall("look", parent="tyre_wall"))
    return f


def coin_icon():
    """The collect effect's flying coin: a gold disc that pops up and flies to the counter."""
    f = SceneFile("coin_icon")
    f.add(obj("icon", layer="UI", components=[
        ui.rect("center", (0, 0), (48, 48)),
        comp("Image", {"color": ui.GOLD, "texture": "signalGlow", "raycastTarget": False}),
        comp("CollectAnimation", {"popDuration": 0.3, "flySpeed": 1500})]))
    return f


def all_files():
    return [("props/coin", coin()), ("props/barrier", barrier()), ("props/cone", cone()), ("props/tyre_wall", tyre_wall()),
            ("level/coin_icon", coin_icon())]
