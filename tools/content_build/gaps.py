"""The gap set piece: a stretch where the road's ground gives way, bridged by a narrow
deck with railings down the middle. A car must keep to the bridge; a flyer simply flies
over. Levels place it by putting a ("gap", length) piece into their road."""

from . import looks
from .objects import comp, obj
from .track import THICKNESS

GAP = 14.0          # units without ground
LEAD_IN, RUN_OUT = 30.0, 20.0  # straight road before and after it
BRIDGE_WIDTH = 8.0  # the deck, railing to railing
RAILING = 0.7       # railing height over the deck
# Levels whose recipe road gets a gap in one of its straights.
GAP_LEVELS = {4, 9, 17, 24, 32, 39}


def with_gap(pieces):
    """The recipe's pieces with a gap after the second straight, on a straight road with
    room before it to line up for the bridge and after it to settle."""
    out, seen = [], 0
    for piece in pieces:
        out.append(piece)
        if piece[0] == "straight":
            seen += 1
            if seen == 2:
                out += [("straight", LEAD_IN), ("gap", GAP), ("straight", RUN_OUT)]
    return out


def bridge(id, parent, piece, overlap):
    """The deck across a gap piece, with its railings; solid, so nothing falls through."""
    length = piece.length + overlap
    half = BRIDGE_WIDTH / 2
    return [obj(id, parent=parent, pos=[piece.x, -THICKNESS / 4, piece.z], rot=[0, piece.heading, 0], components=[
        comp("BoxCollider", {"size": [BRIDGE_WIDTH, THICKNESS / 2, length]}),
        looks._renderer({"parts": [looks._box([BRIDGE_WIDTH, THICKNESS / 2, length]),
                                   looks._box([0.2, 1.6, length - 0.4], [-half + 0.4, -1.0, 0], submesh=1),
                                   looks._box([0.2, 1.6, length - 0.4], [half - 0.4, -1.0, 0], submesh=1)]},
                        [{"color": "#8a6a48", "texture": "asphalt", "textureScale": [1, 4]},
                         {"color": "#5b6068", "specular": 0.4}])]),
        *[obj(f"{id}_railing_{side}", parent=id, pos=[x, THICKNESS / 4 + RAILING / 2, 0], components=[
            comp("BoxCollider", {"size": [0.15, RAILING, length]}),
            looks._renderer({"parts": [looks._box([0.15, RAILING, length])]},
                            [{"color": "#f2f2f2", "specular": 0.3}])])
          for side, x in (("L", -half + 0.1), ("R", half - 0.1))]]
