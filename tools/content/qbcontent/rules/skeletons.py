"""Skeletons, from content/**/<name>.skeleton.yaml, into the files the skeleton players read:

    EFFECT/<name>.json     the skeleton (docs/skeleton-format.md), from the source's skeleton members
    EFFECT/<name>.atlas    and EFFECT/<name>.png: the regions, each drawn from a template and packed on one page
    ANIMATION/<name>.sp    the companion table that turns action indices into animation names, when `actions` is given
    EFFECT/atlas.map       which skeletons borrow another skeleton's atlas (written, maybe empty, when any skeleton is)

    regions:                                  # or `atlas: other` to use the regions of skeleton `other`
      star: {svg: burst.svg.j2, size: [64, 64], params: {part: star}}
    bones: [{name: root}, ...]                # the JSON skeleton's members, written as YAML
    slots: [...]
    skins: {default: {...}}
    events: {...}
    animations: {...}
    actions:                                  # action index = position
      - {name: burst, collision: [-60, -60, 60, 60], attack: [0, 0, 0, 0]}
    generate:                                 # optional: members written once per entry of `each`
      - each: [{kind: 1, hue: f0323cff}, {kind: 2, hue: ff8a1eff}]
        animations:
          "show_{kind}": {slots: {icon: {color: [{time: 0, color: "{hue}"}]}}}
        actions: [{name: "show_{kind}"}]

In `generate`, "{key}" in any text (names included) becomes the entry's value, and a text that is only "{key}" takes
the value as it is, numbers staying numbers. Generated mappings join the written ones (a name given twice is a
fault, a timeline's keys included) and the generated bones, slots and actions follow the written ones, entry by entry.

`setActionID` advances a new action by 0.016 s before any listener can be set, so every event key must come later.
A clip of the same name would win over the skeleton, so the two may not share one.
"""

import json
import re
from pathlib import Path

from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..sources import line_of, load_yaml
from .. import sheet, svgkit
from . import clips

SUFFIX = ".skeleton.yaml"
JSON_MEMBERS = ["skeleton", "bones", "slots", "skins", "events", "animations"]
ATLAS_MAP = "EFFECT/atlas.map"
FIRST_STEP = 0.016
INT16 = (-(2**15), 2**15 - 1)


def skeleton_sources(content_dir):
    return sorted(Path(content_dir).rglob("*" + SUFFIX))


def skeleton_name(path):
    return Path(path).name[: -len(SUFFIX)]


def _fault(path, node, message):
    raise ContentError(path, line_of(node), message)


def _plain(value):
    """YAML with lines to plain JSON values."""
    if isinstance(value, dict):
        return {str(k): _plain(v) for k, v in value.items()}
    if isinstance(value, list):
        return [_plain(v) for v in value]
    return value


def _substitute(value, entry):
    if isinstance(value, dict):
        return {_substitute(k, entry): _substitute(v, entry) for k, v in value.items()}
    if isinstance(value, list):
        return [_substitute(v, entry) for v in value]
    if isinstance(value, str) and "{" in value:  # most texts hold no key; the test spares them the patterns
        whole = re.fullmatch(r"\{(\w+)\}", value)
        if whole and whole.group(1) in entry:
            return entry[whole.group(1)]
        return re.sub(r"\{(\w+)\}", lambda m: str(entry.get(m.group(1), m.group(0))), value)
    return value


def _join(path, node, into, more, where=""):
    """Mappings join key by key; the top-level lists (bones, slots, actions) follow one another. Anything else
    given twice, a key list of a timeline included, is a fault."""
    for key, value in more.items():
        if key not in into:
            into[key] = value
        elif isinstance(into[key], dict) and isinstance(value, dict):
            _join(path, node, into[key], value, f"{where}{key}.")
        elif not where and isinstance(into[key], list) and isinstance(value, list):
            into[key] = list(into[key]) + value
        else:
            _fault(path, node, f"generate: {where}{key} is given twice")


def expand(path, data):
    """The source with its `generate` entries written out."""
    blocks = data.get("generate")
    if blocks is None:
        return data
    if not isinstance(blocks, list):
        _fault(path, data, "`generate` must be a list of blocks, each with `each`")
    out = {k: v for k, v in data.items() if k != "generate"}
    for block in blocks:
        if not isinstance(block, dict) or not isinstance(block.get("each"), list):
            _fault(path, block if isinstance(block, dict) else data, "a generate block needs an `each` list")
        template = {k: v for k, v in block.items() if k != "each"}
        for entry in block["each"]:
            if not isinstance(entry, dict):
                _fault(path, block, "each entry of `each` is a mapping of keys to values")
            _join(path, block, out, _substitute(template, {str(k): v for k, v in entry.items()}))
    return out


def _regions(path, data):
    regions = data.get("regions")
    if not isinstance(regions, dict) or not regions:
        _fault(path, data, "`regions` must be a mapping of region names (or name another skeleton's `atlas`)")
    out = []
    for name, r in regions.items():
        if not isinstance(r, dict) or "svg" not in r or "size" not in r:
            _fault(path, data, f"region {name} needs `svg` and `size`")
        size = r["size"]
        if not isinstance(size, list) or len(size) != 2 or not all(isinstance(v, int) and v > 0 for v in size):
            _fault(path, r, "`size` must be [width, height] in pixels")
        template = Path(path).parent / r["svg"]
        if not template.is_file():
            _fault(path, r, f"{r['svg']} does not exist")
        out.append({"name": name, "template": str(template), "size": size, "vars": dict(r.get("params") or {})})
    return out


def _attachments(data):
    """(slot, attachment name, attachment) of every skin."""
    skins = data.get("skins") or {}
    for skin in skins.values() if isinstance(skins, dict) else []:
        for slot, named in (skin or {}).items():
            for name, attachment in (named or {}).items():
                yield slot, name, attachment or {}


def _check(path, data, region_names):
    bones = data.get("bones")
    if not isinstance(bones, list) or not bones:
        _fault(path, data, "`bones` must list at least the root bone")
    bone_names = []
    for b in bones:
        if not isinstance(b, dict) or not isinstance(b.get("name"), str):
            _fault(path, data, "a bone needs a `name`")
        if "parent" in b and b["parent"] not in bone_names:
            _fault(path, b, f"bone {b['name']}: its parent {b['parent']} must be listed before it")
        bone_names.append(b["name"])
    slot_names = []
    for s in data.get("slots") or []:
        if not isinstance(s, dict) or s.get("bone") not in bone_names:
            _fault(path, s if isinstance(s, dict) else data, "a slot needs a `name` and a listed `bone`")
        slot_names.append(s.get("name"))
    for slot, name, attachment in _attachments(data):
        if slot not in slot_names:
            _fault(path, attachment if isinstance(attachment, dict) else data, f"skin slot {slot} is not a slot")
        kind = attachment.get("type", "region")
        region = attachment.get("path", attachment.get("name", name))
        if kind == "region" and region not in region_names:
            _fault(path, attachment, f"attachment {name} shows region {region}, which is not drawn")
    events = data.get("events") or {}
    for anim_name, anim in (data.get("animations") or {}).items():
        for key in (anim or {}).get("events") or []:
            if key.get("name") not in events:
                _fault(path, key, f"animation {anim_name}: event {key.get('name')} is not listed in `events`")
            if key.get("time", 0) <= FIRST_STEP:
                _fault(
                    path,
                    key,
                    f"animation {anim_name}: put event keys later than {FIRST_STEP} s, which a new "
                    "action skips before a listener can be set",
                )
        for bone in (anim or {}).get("bones") or {}:
            if bone not in bone_names:
                _fault(path, anim, f"animation {anim_name} keys bone {bone}, which is not listed")
        for slot in (anim or {}).get("slots") or {}:
            if slot not in slot_names:
                _fault(path, anim, f"animation {anim_name} keys slot {slot}, which is not listed")


def _actions(path, data):
    actions = data.get("actions")
    if actions is None:
        return None
    if not isinstance(actions, list) or not actions:
        _fault(path, data, "`actions` must be a list")
    animations = data.get("animations") or {}
    out = []
    for a in actions:
        if not isinstance(a, dict) or a.get("name") not in animations:
            _fault(path, a if isinstance(a, dict) else data, "an action names one of the skeleton's `animations`")
        boxes = []
        for key in ("collision", "attack"):
            b = a.get(key, [0, 0, 0, 0])
            if (
                not isinstance(b, list)
                or len(b) != 4
                or not all(isinstance(v, int) and not isinstance(v, bool) and INT16[0] <= v <= INT16[1] for v in b)
            ):
                _fault(path, a, f"`{key}` is [x1, y1, x2, y2], integers")
            boxes.append(b)
        out.append({"name": a["name"], "collision": boxes[0], "attack": boxes[1]})
    return out


def plan(path, borrowed=None):
    """Checks a skeleton source. `borrowed` maps skeleton names to their region names, for `atlas: other`."""
    data = load_yaml(path)
    if not isinstance(data, dict):
        raise ContentError(path, 1, "a skeleton is a mapping")
    data = expand(path, data)
    atlas = data.get("atlas")
    if atlas is not None:
        if "regions" in data:
            _fault(path, data, "a skeleton draws its own `regions` or borrows an `atlas`, not both")
        if borrowed is not None and atlas not in borrowed:
            _fault(path, data, f"atlas {atlas} is not the atlas of another skeleton")
        regions = []
        region_names = set(borrowed.get(atlas, [])) if borrowed is not None else None
    else:
        regions = _regions(path, data)
        region_names = {r["name"] for r in regions}
    if region_names is not None:
        _check(path, data, region_names)
    skeleton = {key: _plain(data[key]) for key in JSON_MEMBERS if key in data}
    return {"atlas": atlas, "regions": regions, "skeleton": skeleton, "actions": _actions(path, data)}


def encode_atlas(page_name, size, places):
    lines = [
        "",
        page_name,
        f"size: {size[0]},{size[1]}",
        "format: RGBA8888",
        "filter: Linear,Linear",
        "repeat: none",
        "pma: false",
    ]
    for name in sorted(places):
        x, y, w, h = places[name]
        lines += [
            name,
            "  rotate: false",
            f"  xy: {x}, {y}",
            f"  size: {w}, {h}",
            f"  orig: {w}, {h}",
            "  offset: 0, 0",
            "  index: -1",
        ]
    return ("\n".join(lines) + "\n").encode("utf-8")


def encode_companion(actions):
    w = BinWriter()
    w.int16(0)  # the editor's unused records
    w.int16(len(actions))
    for a in actions:
        w.string(a["name"])
        for v in a["collision"] + a["attack"]:
            w.int16(v)
    return w.bytes()


def encode_atlas_map(borrowers):
    """borrowers: {atlas: [skeleton names]}."""
    return "".join(f"{atlas}:{','.join(sorted(names))}\n" for atlas, names in sorted(borrowers.items())).encode()


def render(job):
    return clips.render_svgs(job.params["content"], plan(job.inputs[0])["regions"])


def make(job, out_dir):
    p = plan(job.inputs[0])
    name = job.params["name"]
    write_output(
        out_dir, f"EFFECT/{name}.json", (json.dumps(p["skeleton"], indent=1, ensure_ascii=False) + "\n").encode("utf-8")
    )
    if p["regions"]:
        image, places = sheet.pack(clips.rasterise_pieces(p["regions"], job.rendered))
        write_output(out_dir, f"EFFECT/{name}.png", svgkit.encode(image, f"{name}.png"))
        write_output(out_dir, f"EFFECT/{name}.atlas", encode_atlas(f"{name}.png", image.size, places))
    if p["actions"] is not None:
        write_output(out_dir, f"ANIMATION/{name}.sp", encode_companion(p["actions"]))


def make_atlas_map(job, out_dir):
    write_output(out_dir, ATLAS_MAP, encode_atlas_map(job.params["borrowers"]))


def jobs(content_dir):
    out = []
    kit = svgkit.kit_files(content_dir)
    sources = skeleton_sources(content_dir)
    clip_names = {clips.clip_name(p) for p in clips.clip_sources(content_dir)}
    first = {path: plan(path) for path in sources}
    own = {skeleton_name(path): [r["name"] for r in p["regions"]] for path, p in first.items() if p["regions"]}
    borrowers = {}
    for path in sources:
        name = skeleton_name(path)
        if name in clip_names:
            raise ContentError(path, 1, f"a clip is also called {name}, and the clip would win")
        p = plan(path, own)  # now the borrowed regions are known
        if p["atlas"]:
            borrowers.setdefault(p["atlas"], []).append(name)
        templates = sorted({Path(r["template"]) for r in p["regions"]})
        local = sorted(q for q in path.parent.glob("*.j2") if q not in templates)
        outputs = [f"EFFECT/{name}.json"]
        if p["regions"]:
            outputs += [f"EFFECT/{name}.png", f"EFFECT/{name}.atlas"]
        if p["actions"] is not None:
            outputs.append(f"ANIMATION/{name}.sp")
        out.append(
            Job(
                "skeleton",
                "skeleton:" + name,
                [path],
                outputs,
                {"content": str(content_dir), "name": name},
                make,
                [*templates, *local, *kit],
                render,
            )
        )
    if sources:
        out.append(
            Job("skeleton", "skeleton:atlas.map", list(sources), [ATLAS_MAP], {"borrowers": borrowers}, make_atlas_map)
        )
    return out
