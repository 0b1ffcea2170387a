"""The low-poly look of things: mesh renderers with their materials. Physics and game
logic never depend on these objects; they only give the player something to see."""


def car_body(car, parent, prefix):
    return []


def tyre(id, parent):
    return []


def finish_arch(id, parent):
    return []


def effect(kind):
    return []


def camera(priority):
    return []


def follow_camera(target):
    return []


def podium():
    return []


def sun(id, parent):
    return []


def coin(id, parent):
    return []


def barrier(id, parent):
    return []


def cone(id, parent):
    return []


def road_piece(id, parent, length, kind):
    return []


def ramp(id, parent, length):
    return []


def sea(id, parent, size, depth):
    return []


def garage_camera():
    return []


def showroom(id, parent):
    return []


def tyre_wall(id, parent):
    return []
