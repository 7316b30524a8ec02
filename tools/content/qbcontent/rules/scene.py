"""The editor's scene files, from content/scene/*.yaml:

    questvar.yaml -> Scene/questvar.bin      variables: [{name: tutorial_seen, scope: 1}, ...]   (index = position)
    flyer.yaml    -> Scene/flyer.bin         groups: [[{first: 0, name: spark, values: [16 integers]}, ...], ...]
    scene.yaml    -> Scene/scene.config      values: [4 integers]
                                             classes: [{file: hero, flagged: true, type: 0, b: 0, c: 0}, ...]
                                             scenes: [[file, text, text, text], ...]
                                             images: [{name: glow.png, additive: true}, ...]
Every list may be empty.
"""

from pathlib import Path

from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..sources import line_of, load_yaml

INT8 = (-128, 127)
INT16 = (-(2**15), 2**15 - 1)
UNIT_VALUES = 16
LEADING_VALUES = 4
SCENE_STRINGS = 4


def _int(value, bounds, path, line, what):
    if isinstance(value, bool) or not isinstance(value, int) or not bounds[0] <= value <= bounds[1]:
        raise ContentError(path, line, f"{what} must be an integer from {bounds[0]} to {bounds[1]}")
    return value


def _text(value, path, line, what):
    if not isinstance(value, str):
        raise ContentError(path, line, f"{what} must be a text")
    return value


def _list(data, key, path):
    value = data.get(key) or []
    if not isinstance(value, list):
        raise ContentError(path, line_of(data, 1), f"`{key}` must be a list")
    return value


def questvar(path, data):
    w = BinWriter()
    variables = _list(data, "variables", path)
    if len(variables) > INT8[1] + 1:
        raise ContentError(path, line_of(data, 1), "at most 128 variables fit the file's byte indices")
    names = set()
    w.int16(len(variables))
    for index, var in enumerate(variables):
        line = line_of(var, line_of(data))
        name = _text(var.get("name") if isinstance(var, dict) else None, path, line, "`name`")
        if name in names:
            raise ContentError(path, line, f"variable {name} is given twice")
        names.add(name)
        w.int8(index).int8(_int(var.get("scope", 0), INT8, path, line, "`scope`"))
    return w.bytes()


def flyer(path, data):
    w = BinWriter()
    w.int16(0)  # the editor's skipped blocks: none
    groups = _list(data, "groups", path)
    w.int16(len(groups))
    for group in groups:
        if not isinstance(group, list):
            raise ContentError(path, line_of(group, line_of(data)), "a group is a list of units")
        w.int16(len(group))
        for unit in group:
            line = line_of(unit, line_of(group))
            if not isinstance(unit, dict):
                raise ContentError(path, line, "a unit needs `first`, `name` and `values`")
            values = unit.get("values") or []
            if not isinstance(values, list) or len(values) != UNIT_VALUES:
                raise ContentError(path, line, f"`values` must hold {UNIT_VALUES} integers")
            w.int16(_int(unit.get("first", 0), INT16, path, line, "`first`"))
            w.string(_text(unit.get("name"), path, line, "`name`"))
            for v in values:
                w.int16(_int(v, INT16, path, line, "a value"))
    return w.bytes()


def scene_config(path, data):
    w = BinWriter()
    values = data.get("values", [0] * LEADING_VALUES)
    if not isinstance(values, list) or len(values) != LEADING_VALUES:
        raise ContentError(path, line_of(data, 1), f"`values` must hold {LEADING_VALUES} integers")
    for v in values:
        w.int16(_int(v, INT16, path, line_of(data, 1), "a value"))
    classes = _list(data, "classes", path)
    w.int16(len(classes))
    for c in classes:
        line = line_of(c, line_of(data))
        if not isinstance(c, dict):
            raise ContentError(path, line, "a class needs `file`")
        w.boolean(bool(c.get("flagged", False)))
        for key in ("type", "b", "c"):
            w.int8(_int(c.get(key, 0), INT8, path, line, f"`{key}`"))
        w.string(_text(c.get("file"), path, line, "`file`"))
    scenes = _list(data, "scenes", path)
    w.int16(len(scenes))
    for s in scenes:
        line = line_of(s, line_of(data))
        if not isinstance(s, list) or len(s) != SCENE_STRINGS:
            raise ContentError(path, line, f"a scene is a list of {SCENE_STRINGS} texts, its file name first")
        for text in s:
            w.string(_text(text, path, line, "a scene text"))
    images = _list(data, "images", path)
    w.int16(len(images))
    for image in images:
        line = line_of(image, line_of(data))
        if not isinstance(image, dict):
            raise ContentError(path, line, "an image needs `name`")
        w.string(_text(image.get("name"), path, line, "`name`")).boolean(bool(image.get("additive", False)))
    return w.bytes()


FILES = {
    "questvar.yaml": ("Scene/questvar.bin", questvar),
    "flyer.yaml": ("Scene/flyer.bin", flyer),
    "scene.yaml": ("Scene/scene.config", scene_config),
}


def encode(path):
    path = Path(path)
    data = load_yaml(path) or {}
    if not isinstance(data, dict):
        raise ContentError(path, line_of(data, 1), "expected a mapping")
    return FILES[path.name][1](path, data)


def make(job, out_dir):
    write_output(out_dir, job.outputs[0], encode(job.inputs[0]))


def jobs(content_dir):
    out = []
    for name, (target, _) in sorted(FILES.items()):
        path = Path(content_dir) / "scene" / name
        if path.is_file():
            encode(path)  # faults before any job runs
            out.append(Job("scene", "scene:" + target, [path], [target], {}, make))
    return out
