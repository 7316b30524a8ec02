"""Tutorials, from content/teach/*.yaml, into "teachData.bin".

    - index: 38                     # the game starts a tutorial by this number; gaps are empty tutorials
      name: cover_start             # for the sources only
      steps:
        - type: tap                 # a step kind below; every value it names is optional
          rect: cover/bt1           # a rectangle: [x, y, w, h] on the 720x1280 design (y down), or the
                                    # rectangle of a layout element, "form/element"
          show_mask: true
          opacity: 170
          hole: img/teach_hole.png
          hand: teach_hand          # an animation: a UI animation file, or [file, action]
          hand_show: teach_hand_in  # actions by name, as the layouts name them
          tip: "Tap <b>Play</b>!"

Values have sorts: int, flag (true/false, stored as 1 or 0), text, rect, float, vec2 ([x, y]), action (a name
or an id; none is -1), animation (a file name, or [file, action]; none is [-1, -1]), switch (true/false, stored as
the list [1, 0] or [0, 0]) and cells (text such as "3_4,4_4"). A value that a step leaves out takes its sort's
default: 0, false, "", the zero rectangle, -1 for actions, no animation.

The file first lists the step kinds (name and value kinds per position; kind numbers are this file's own), then the
tutorials. Kind 5 is the placeholder step kind that nothing registers. The UI animation ids are the layouts' own
(see layouts.py): the animations named here join that list, so both files agree.
"""

from pathlib import Path

from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..sources import line_of, load_yaml
from . import layouts

OUT = "teachData.bin"
SOURCE_DIR = "teach"
DESIGN_W, DESIGN_H = layouts.DESIGN_W, layouts.DESIGN_H
INT16 = (-(2**15), 2**15 - 1)
INT32 = (-(2**31), 2**31 - 1)
HUNDRED = 100
NO_ANIMATION = [-1, -1]

# Value kinds as "teachData.bin" numbers them.
K_INT32, K_TEXT, K_RECT, K_FLOAT, K_LIST, K_INT16, K_VEC2, K_ACTION = 1, 2, 3, 4, 5, 6, 7, 8

# Sorts of source value: (file kind, default).
SORTS = {
    "int": (K_INT32, 0),
    "flag": (K_INT32, False),
    "text": (K_TEXT, ""),
    "rect": (K_RECT, [0, 0, 0, 0]),
    "float": (K_FLOAT, 0.0),
    "vec2": (K_VEC2, [0, 0]),
    "action": (K_ACTION, None),
    "animation": (K_LIST, None),
    "switch": (K_LIST, False),
    "cells": (K_TEXT, ""),
}

_TIP = [
    ("show_tip", "flag"),
    ("tip", "text"),
    ("tip_rect", "rect"),
    ("bubble", "text"),
    ("bubble_inset_origin", "vec2"),
    ("bubble_inset_size", "vec2"),
    ("padding", "vec2"),
    ("tip_size", "float"),
    ("tip_show", "action"),
    ("tip_hide", "action"),
]

# In-level steps (element, cells): the shared slots of both.
_LEVEL = [
    ("show_mask", "switch"),
    ("opacity", "int"),
    ("hole", "text"),
    ("threshold", "float"),
    ("hole_show", "action"),
    ("hole_hide", "action"),
    ("hand", "animation"),
    ("hand_offset", "vec2"),
    ("hand_show", "action"),
    ("hand_hide", "action"),
    ("min_frames", "int"),
    ("auto_frame", "int"),
    ("show_tip", "switch"),
    ("tip", "text"),
    ("tip_rect", "rect"),
    ("tip_at", "vec2"),
    ("bubble", "text"),
    ("tip_animation", "animation"),
    ("bubble_inset_origin", "vec2"),
    ("bubble_inset_size", "vec2"),
    ("padding", "vec2"),
    ("tip_size", "float"),
    ("tip_show", "action"),
    ("tip_hide", "action"),
    ("pass_through", "switch"),
    ("any_touch", "switch"),
    ("skip", "text"),
    ("skip_at", "vec2"),
    ("form", "text"),
]

# The step kinds in file order; a kind's position in this list is its source type.
STEP_KINDS = [
    (
        "tap",
        [
            ("rect", "rect"),
            ("show_mask", "flag"),
            ("opacity", "int"),
            ("hole", "text"),
            ("threshold", "float"),
            ("hole_show", "action"),
            ("hole_hide", "action"),
            ("hand", "animation"),
            ("hand_offset", "vec2"),
            ("hand_show", "action"),
            ("hand_hide", "action"),
            ("min_frames", "int"),
            ("auto_frame", "int"),
        ]
        + _TIP
        + [("pass_through", "flag")],
    ),
    (
        "drag",
        [
            ("keep_on_end", "flag"),
            ("lock_outside", "flag"),
            ("from", "rect"),
            ("to", "rect"),
            ("show_mask", "flag"),
            ("opacity", "int"),
            ("threshold", "float"),
            ("from_hole", "text"),
            ("from_show", "action"),
            ("from_hide", "action"),
            ("to_hole", "text"),
            ("to_show", "action"),
            ("to_hide", "action"),
            ("hand", "animation"),
            ("hand_moves", "flag"),
            ("move_seconds", "float"),
            ("hand_offset", "vec2"),
            ("hand_show", "action"),
            ("hand_hide", "action"),
            ("min_frames", "int"),
            ("unused", "int"),
        ]
        + _TIP,
    ),
    ("wait", [("unused", "int"), ("mask_action", "action")]),
    ("mask_then_next", [("mask_action", "action")]),
    ("timed_mask", [("mask_action", "action"), ("unused", "int"), ("later_action", "action")]),
    ("placeholder", []),
    ("element", _LEVEL + [("element", "text")]),
    ("cells", _LEVEL + [("cells", "cells")]),
    (
        "swap",
        _LEVEL[:6]
        + [
            ("hand", "animation"),
            ("hand_moves", "switch"),
            ("move_seconds", "float"),
            ("hand_offset", "vec2"),
            ("hand_show", "action"),
            ("hand_hide", "action"),
            ("min_frames", "int"),
            ("unused", "int"),
        ]
        + _LEVEL[12:24]
        + _LEVEL[26:29]
        + [("cells", "cells"), ("swap_cells", "cells")],
    ),
]
KIND_BY_NAME = {name: (i, slots) for i, (name, slots) in enumerate(STEP_KINDS)}
# Highlight steps that tap by themselves on their auto frame: the game takes that tap's point in the wrong space, so
# with the tap let through to the game it would land off target.
SELF_TAPPING = ("element", "cells")


def _fault(path, node, message):
    raise ContentError(path, line_of(node), message)


def sources(content_dir):
    return sorted((Path(content_dir) / SOURCE_DIR).glob("*.yaml"))


def _read(content_dir):
    """[(path, entry)] of every tutorial, checked for its shape."""
    out = []
    for path in sources(content_dir):
        data = load_yaml(path) or []
        if not isinstance(data, list):
            _fault(path, data, "a tutorial file is a list of tutorials")
        for entry in data:
            if not isinstance(entry, dict) or not isinstance(entry.get("index"), int) or entry["index"] < 0:
                _fault(path, entry, "each tutorial needs an `index` of 0 or more")
            if not isinstance(entry.get("steps"), list) or not entry["steps"]:
                _fault(path, entry, "a tutorial needs a list of `steps`")
            out.append((path, entry))
    return out


def _animation_name(value):
    if isinstance(value, str):
        return value
    if isinstance(value, list) and len(value) == 2 and isinstance(value[0], str):
        return value[0]
    return None


def animation_names(content_dir):
    """The UI animation files the tutorials name; the layouts list them with their own."""
    names = set()
    for _, entry in _read(content_dir):
        for step in entry["steps"]:
            if not isinstance(step, dict) or step.get("type") not in KIND_BY_NAME:
                continue
            for name, sort in KIND_BY_NAME[step["type"]][1]:
                if sort == "animation" and name in step and _animation_name(step[name]):
                    names.add(_animation_name(step[name]))
    return names


class _Context:
    def __init__(self, content_dir):
        forms = layouts.build(content_dir, sorted((Path(content_dir) / "ui" / "forms").glob("*.yaml")))
        self.animation_ids = layouts.animation_ids(forms, animation_names(content_dir))
        self.rects = {}
        for form in forms:
            for e in form.elements:
                L = e.layout
                self.rects[f"{form.name}/{e.name}"] = [L[9], L[10], L[11], L[12]]
        self.actions = {"none": -1}
        self.actions.update(layouts.editor_action_ids(content_dir))


def _number(path, node, value, bounds, what):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        _fault(path, node, f"{what} is a number")
    value = round(value) if bounds is not None else value
    if bounds is not None and not bounds[0] <= value <= bounds[1]:
        _fault(path, node, f"{what} {value} is out of range")
    return value


def _numbers(path, node, value, count, what):
    if not isinstance(value, list) or len(value) != count:
        _fault(path, node, f"{what} is a list of {count} numbers")
    return [_number(path, node, v, None, what) for v in value]


def _value(ctx, path, step, name, sort):
    """The value a slot stores, in its file kind's terms."""
    kind, default = SORTS[sort]
    what = f"{step.get('type')}: {name}"
    value = step.get(name, default)
    if sort == "int":
        return _number(path, step, value, INT32, what)
    if sort in ("flag", "switch"):
        if not isinstance(value, bool):
            _fault(path, step, f"{what} is true or false")
        return [1 if value else 0, 0] if sort == "switch" else int(value)
    if sort in ("text", "cells"):
        if not isinstance(value, str):
            _fault(path, step, f"{what} is a text")
        return value
    if sort == "rect":
        if isinstance(value, str):
            if value not in ctx.rects:
                _fault(path, step, f"{what}: no layout element {value} (form/element)")
            return list(ctx.rects[value])
        return _numbers(path, step, value, 4, what)
    if sort == "float":
        return _number(path, step, value, None, what)
    if sort == "vec2":
        return _numbers(path, step, value, 2, what)
    if sort == "action":
        if value is None:
            return -1
        if isinstance(value, str):
            if value not in ctx.actions:
                _fault(path, step, f"{what}: no editor action {value}")
            return ctx.actions[value]
        return _number(path, step, value, INT16, what)
    # animation
    if value is None:
        return list(NO_ANIMATION)
    file = _animation_name(value)
    if file is None:
        _fault(path, step, f"{what} is an animation file, or [file, action]")
    action = value[1] if isinstance(value, list) else 0
    return [ctx.animation_ids[file], _number(path, step, action, INT16, what)]


def _write(w, kind, value):
    if kind == K_INT32:
        w.int32(value)
    elif kind == K_TEXT:
        w.string(value)
    elif kind == K_RECT:
        for v in value:
            w.int32(round(v))
    elif kind == K_FLOAT:
        w.int32(round(value * HUNDRED))
    elif kind == K_LIST:
        w.int16(value[0]).int16(value[1])
    elif kind in (K_INT16, K_ACTION):
        w.int16(value)
    elif kind == K_VEC2:
        w.int32(round(value[0] * HUNDRED)).int32(round(value[1] * HUNDRED))


def encode(content_dir):
    ctx = _Context(content_dir)
    teaches = {}
    for path, entry in _read(content_dir):
        if entry["index"] in teaches:
            _fault(path, entry, f"tutorial {entry['index']} is given twice")
        steps = []
        for step in entry["steps"]:
            if not isinstance(step, dict) or step.get("type") not in KIND_BY_NAME:
                _fault(path, step, f"a step's `type` is one of {', '.join(KIND_BY_NAME)}")
            number, slots = KIND_BY_NAME[step["type"]]
            names = {n for n, _ in slots}
            unknown = set(step) - names - {"type"}
            if unknown:
                _fault(path, step, f"a {step['type']} step has no `{sorted(unknown)[0]}`")
            steps.append((number, [(SORTS[s][0], _value(ctx, path, step, n, s)) for n, s in slots]))
            if step["type"] in SELF_TAPPING and step.get("auto_frame", 0) > 0 and step.get("pass_through"):
                _fault(path, step, f"a {step['type']} step that lets its tap through cannot also tap by itself")
        teaches[entry["index"]] = steps

    w = BinWriter()
    w.int16(len(STEP_KINDS))
    for name, slots in STEP_KINDS:
        w.string(name).int16(len(slots))
        for _, sort in slots:
            w.int16(SORTS[sort][0])
    count = max(teaches) + 1 if teaches else 0
    w.int16(count)
    for index in range(count):
        steps = teaches.get(index, [])
        w.int16(len(steps))
        for number, values in steps:
            w.int16(number).int16(len(values))
            for kind, value in values:
                _write(w, kind, value)
    return w.bytes()


def make(job, out_dir):
    write_output(out_dir, OUT, encode(job.params["content"]))


def jobs(content_dir):
    if not sources(content_dir):
        return []
    encode(content_dir)  # faults before any job runs
    inputs = sorted(set(sources(content_dir)) | set((Path(content_dir) / "ui").rglob("*.yaml")))
    inputs += [p for p in layouts._action_sources(content_dir) if p not in inputs]
    return [Job("teach", "teach", inputs, [OUT], {"content": str(content_dir)}, make)]
