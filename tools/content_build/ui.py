"""Screen-space widgets: rectangles anchored to their parent, images, labels, buttons
and bars. Layout space is the screen's (y grows downward, anchor (0, 0) is the parent's
top-left corner); sizes and offsets are canvas units of a 1280×720 reference, scaled to
the window by the canvas."""

from .objects import comp, obj

# anchorMin, anchorMax, pivot
ANCHORS = {
    "top_left": ((0, 0), (0, 0), (0, 0)),
    "top": ((0.5, 0), (0.5, 0), (0.5, 0)),
    "top_right": ((1, 0), (1, 0), (1, 0)),
    "left": ((0, 0.5), (0, 0.5), (0, 0.5)),
    "center": ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5)),
    "right": ((1, 0.5), (1, 0.5), (1, 0.5)),
    "bottom_left": ((0, 1), (0, 1), (0, 1)),
    "bottom": ((0.5, 1), (0.5, 1), (0.5, 1)),
    "bottom_right": ((1, 1), (1, 1), (1, 1)),
    # Stretched: the size's stretched part is added to the parent's.
    "fill": ((0, 0), (1, 1), (0.5, 0.5)),
    "top_strip": ((0, 0), (1, 0), (0.5, 0)),
    "bottom_strip": ((0, 1), (1, 1), (0.5, 1)),
}

# A clean, bright palette: dark translucent panels, saturated buttons, white text.
PANEL = [0.06, 0.09, 0.16, 0.88]
SHADE = [0.0, 0.0, 0.0, 0.55]
CARD = [0.12, 0.17, 0.28, 0.95]
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.78, 0.15, 1]
GREEN = [0.18, 0.72, 0.33, 1]
BLUE = [0.16, 0.47, 0.86, 1]
ORANGE = [0.98, 0.55, 0.12, 1]
RED = [0.86, 0.2, 0.2, 1]
GREY = [0.35, 0.39, 0.47, 1]
BAR_BACK = [1, 1, 1, 0.18]


def rect(anchor="center", pos=(0, 0), size=(100, 100)):
    lo, hi, pivot = ANCHORS[anchor]
    return comp("RectTransform", {"anchorMin": list(lo), "anchorMax": list(hi), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


def image_fields(color, texture=None, raycast=True, fill=None):
    f = {"color": color}
    if texture:
        f["texture"] = texture
    if not raycast:
        f["raycastTarget"] = False
    if fill:
        f["fillMethod"] = fill
        f["fillAmount"] = 1
    return f


def canvas(id, name=None, sorting=0):
    return obj(id, name=name, layer="UI", components=[
        comp("Canvas", {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                        "matchWidthOrHeight": 0.5, "sortingOrder": sorting})])


def group(id, parent, anchor="fill", pos=(0, 0), size=(0, 0), name=None, active=None, components=()):
    """A widget with no look of its own: a container for others."""
    return obj(id, name=name, parent=parent, active=active, layer="UI",
               components=[rect(anchor, pos, size), *components])


def image(id, parent, color, anchor="center", pos=(0, 0), size=(100, 100), name=None, active=None,
          texture=None, raycast=True, fill=None, components=()):
    """A coloured (optionally textured) rectangle. As a raycast target it blocks presses to
    whatever lies under it, which is what modal panels and lock images are for."""
    return obj(id, name=name, parent=parent, active=active, layer="UI",
               components=[rect(anchor, pos, size),
                           comp("Image", image_fields(color, texture, raycast, fill)), *components])


def label(id, parent, text, anchor="center", pos=(0, 0), size=(300, 40), font=24, color=WHITE,
          align="MiddleCenter", bold=False, name=None, active=None):
    fields = {"text": text, "fontSize": font, "color": color, "alignment": align}
    if bold:
        fields["fontStyle"] = "Bold"
    return obj(id, name=name, parent=parent, active=active, layer="UI",
               components=[rect(anchor, pos, size), comp("Text", fields)])


def button(id, parent, text, calls, anchor="center", pos=(0, 0), size=(220, 64), color=BLUE, font=26,
           name=None, active=None, key=None, interactable=None, first_focus=False):
    """A pressable rectangle with a centred label; `calls` are its onClick bindings.
    `first_focus`: where the keyboard's or gamepad's focus starts on its panel."""
    fields = {"onClick": calls}
    if key:
        fields["key"] = key
    if first_focus:
        fields["firstFocus"] = True
    if interactable is not None:
        fields["interactable"] = interactable
    entries = [obj(id, name=name, parent=parent, active=active, layer="UI",
                   components=[rect(anchor, pos, size), comp("Image", image_fields(color)),
                               comp("Button", fields)])]
    if text:
        entries.append(label(id + "_label", id, text, "fill", size=(-8, 0), font=font, bold=True))
    return entries


def bar(id, parent, anchor, pos, size, color, name=None, fill_name=None):
    """A horizontal bar: a faint back and a fill image whose fill amount shows a value.
    Returns the entries; the fill is `fill_name` (or id + "_fill")."""
    fill_id = fill_name or id + "_fill"
    return [image(id, parent, BAR_BACK, anchor, pos, size, name=name, raycast=False),
            image(fill_id, id, color, "fill", size=(-4, -4), raycast=False, fill="Horizontal")]


def slider(id, parent, anchor, pos, size, color, name=None):
    """A loading bar: a Slider whose fill image follows its value (0..1)."""
    fill_id = id + "_fill"
    return [obj(id, name=name, parent=parent, layer="UI",
                components=[rect(anchor, pos, size), comp("Image", image_fields(BAR_BACK, raycast=False)),
                            comp("Slider", {"value": 0, "minValue": 0, "maxValue": 1, "fillImage": fill_id})]),
            image(fill_id, id, color, "fill", size=(-6, -6), raycast=False, fill="Horizontal")]


def loading_screen(id, parent, bar_id, title="LOADING"):
    """A full-screen, opaque loading screen with its bar, hidden until a load starts."""
    return [image(id, parent, [0.04, 0.06, 0.11, 1], "fill", size=(0, 0), active=False),
            label(id + "_title", id, title, "center", (0, -60), (600, 80), font=48, bold=True),
            *slider(bar_id, id, "center", (0, 30), (520, 28), GREEN),
            label(id + "_hint", id, "Collect coins on the road to buy new cars in the garage",
                  "bottom", (0, -40), (900, 40), font=20, color=[1, 1, 1, 0.7])]
