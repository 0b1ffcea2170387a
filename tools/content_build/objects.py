"""Scene and prefab entries as plain dictionaries, in the format content/README.md
describes. Every helper returns the entry it makes; a SceneFile collects them in file
order."""


def comp(type_name, fields=None, id=None, enabled=None):
    """A component entry. `fields` maps field names to values (names such as "Break"
    are not Python identifiers, so they come as a dictionary)."""
    c = {"type": type_name}
    if id is not None:
        c["id"] = id
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def transform(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None:
        t["position"] = list(pos)
    if rot is not None:
        t["rotation"] = list(rot)
    if scale is not None:
        t["scale"] = list(scale)
    return t


def obj(id, name=None, parent=None, pos=None, rot=None, scale=None, tag=None, active=None, layer=None,
        components=()):
    e = {"id": id}
    if name is not None and name != id:
        e["name"] = name
    if tag is not None:
        e["tag"] = tag
    if layer is not None:
        e["layer"] = layer
    if active is not None:
        e["active"] = active
    if parent is not None:
        e["parent"] = parent
    t = transform(pos, rot, scale)
    if t:
        e["transform"] = t
    if components:
        e["components"] = list(components)
    return e


def instance(id, prefab, name=None, parent=None, pos=None, rot=None, scale=None, tag=None, active=None,
             overrides=None):
    e = {"id": id, "prefab": prefab}
    if name is not None:
        e["name"] = name
    if tag is not None:
        e["tag"] = tag
    if active is not None:
        e["active"] = active
    if parent is not None:
        e["parent"] = parent
    t = transform(pos, rot, scale)
    if t:
        e["transform"] = t
    if overrides:
        e["overrides"] = overrides
    return e


def binding(target, operation, argument=None):
    """One call of a widget event: `operation` of the component `target` names."""
    b = {"target": target, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


class SceneFile:
    """The entries of one scene or prefab file, in the order they are added."""

    def __init__(self, name):
        self.name = name
        self.objects = []
        self._ids = set()

    def add(self, entry):
        if entry["id"] in self._ids:
            raise ValueError(f"{self.name}: duplicate id {entry['id']!r}")
        self._ids.add(entry["id"])
        self.objects.append(entry)
        return entry["id"]

    def extend(self, entries):
        for e in entries:
            self.add(e)

    def document(self):
        return {"name": self.name, "objects": self.objects}
