"""JSON text for content files: small arrays and objects stay on one line, so that a
transform or a field list reads at a glance and diffs stay short."""

import json

LINE_WIDTH = 110
GENERATED_NOTE = "// Written by tools/build_levels.py: change the script and run it again, not this file.\n"


def _inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _round(value):
    if isinstance(value, float):
        rounded = round(value, 4)
        return 0.0 if rounded == 0 else rounded
    if isinstance(value, list):
        return [_round(v) for v in value]
    if isinstance(value, dict):
        return {k: _round(v) for k, v in value.items()}
    return value


def _write(value, indent, out):
    pad = "  " * indent
    flat = _inline(value)
    if not isinstance(value, (list, dict)) or len(pad) + len(flat) <= LINE_WIDTH:
        out.append(flat)
        return
    inner = "  " * (indent + 1)
    if isinstance(value, list):
        out.append("[\n")
        for i, item in enumerate(value):
            out.append(inner)
            _write(item, indent + 1, out)
            out.append(",\n" if i + 1 < len(value) else "\n")
        out.append(pad + "]")
        return
    out.append("{\n")
    items = list(value.items())
    for i, (key, item) in enumerate(items):
        out.append(inner + json.dumps(key) + ": ")
        _write(item, indent + 1, out)
        out.append(",\n" if i + 1 < len(items) else "\n")
    out.append(pad + "}")


def content_text(value):
    """The file text for a scene or prefab, with the note that it is generated."""
    out = []
    _write(_round(value), 0, out)
    return GENERATED_NOTE + "".join(out) + "\n"
