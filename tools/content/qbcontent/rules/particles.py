"""Particle effects, from content/particles/particles.yaml to "ParticleEx/particle.bin" (version 106).

    emitters:                       # templates, placed by the groups below
      spark:
        texture: particles/sparkle.png     # a picture made by some pictures.yaml
        mode: gravity                      # or radius
        position: free                     # relative, grouped
        zone: rectangle                    # ellipse (edge_only: true puts particles on its rim)
        total: 30
        duration: 0.4
        loops: 1                           # or forever (the default)
        emission: burst                    # or continuous (the default)
        blend: additive                    # or normal (the default)
        colour_change: all                 # none, alpha, colour
        colours: {start: "#FFC629", end: "#FFFFFF", start_alpha: 255, end_alpha: 0}
        lines:                             # time lines: [[position %, value], ...], or one number for a constant
          amount: 30
          life: [[0, 0.6]]
          speed: [[0, 300], [100, 100]]
        events: [{at: 50, kind: sound, text: sounds/x.mp3}]      # or {kind: group, name: other_group, value: z}
        particle_events: [...]
        death_group: other_group
    groups:
      sparkle_burst:
        one_shot: true                     # then every emitter must end and remove itself
        layers:
          main:
            emitters:
              a: {use: spark, position: [0, 0], z: 0, set: {lines: {amount: 10}}, children: {...}}

A missing time line reads 0 in the game, so amount and life must be given, and the speed and drawn size percentages
default to 100. Every line's first key is at 0 and positions rise to at most 100.
"""

from pathlib import Path

from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..manifest import manifests
from ..sources import line_of, load_yaml

SOURCE = "particles/particles.yaml"
OUTPUT = "ParticleEx/particle.bin"
VERSION = 106
DIGITS = 3
SEPARATOR = "\\"

LINES = {
    "amount": 0,
    "life": 1,
    "life_var": 2,
    "angle": 3,
    "angle_var": 4,
    "gravity_x": 5,
    "gravity_y": 6,
    "speed": 7,
    "speed_var": 8,
    "speed_pct": 9,
    "width": 10,
    "height": 11,
    "radial": 12,
    "radial_var": 13,
    "tangential": 14,
    "tangential_var": 15,
    "radial_pct": 16,
    "tangential_pct": 17,
    "start_radius": 18,
    "start_radius_var": 19,
    "end_radius": 20,
    "end_radius_var": 21,
    "turn": 22,
    "turn_var": 23,
    "start_size": 24,
    "start_size_var": 25,
    "end_size": 26,
    "end_size_var": 27,
    "size_pct": 28,
    "start_width": 29,
    "start_width_var": 30,
    "end_width": 31,
    "end_width_var": 32,
    "width_pct": 33,
    "start_height": 34,
    "start_height_var": 35,
    "end_height": 36,
    "end_height_var": 37,
    "height_pct": 38,
    "start_spin": 39,
    "start_spin_var": 40,
    "end_spin": 41,
    "end_spin_var": 42,
    "spin_offset": 59,
    "spin_offset_var": 60,
    "alpha": 61,
    "spread": 62,
    "spread_jitter": 63,
    "direction_offset": 64,
    "burst_interval": 65,
}
# Colours are written as constant channel lines: start 43-46, its variance 47-50, end 51-54, its variance 55-58.
COLOUR_LINES = {"start": 43, "start_var": 47, "end": 51, "end_var": 55}
ALPHA_LINES = {"start_alpha": 46, "start_alpha_var": 50, "end_alpha": 54, "end_alpha_var": 58}
MODES = {"gravity": 0, "radius": 1}
POSITIONS = {"free": 0, "relative": 1, "grouped": 2}
ZONES = {"rectangle": 0, "ellipse": 1}
COLOUR_CHANGES = {"all": 0, "none": 1, "alpha": 2, "colour": 3}
BLENDS = {"normal": (1, 0x0303), "additive": (0x0302, 1)}
EMISSIONS = {"continuous": True, "burst": False}
EVENT_KINDS = {"sound": 0, "group": 1}
FLAGS = (
    "batch_colour",
    "batch_size",
    "constant_size",
    "even_angles",
    "inherit_angle",
    "inherit_speed",
    "inherit_colour",
)
EMITTER_KEYS = {
    "texture",
    "mode",
    "position",
    "zone",
    "edge_only",
    "total",
    "duration",
    "loops",
    "remove_when_finished",
    "emission",
    "blend",
    "colour_change",
    "follow_direction",
    "separate_size",
    "colours",
    "lines",
    "events",
    "particle_events",
    "death_group",
    *FLAGS,
}
PERCENT = 100
MAX_TOTAL = 2000


class _Src:
    def __init__(self, path):
        self.path = path

    def fault(self, where, message):
        raise ContentError(self.path, line_of(where, 1), message)


def _choice(src, spec, key, table, default):
    value = spec.get(key, default)
    if value not in table:
        src.fault(spec, f"`{key}` must be one of {', '.join(table)}")
    return table[value]


def _number(src, where, value, what):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        src.fault(where, f"{what} must be a number")
    return float(value)


def _keys(src, where, name, value):
    """A time line's keys: a number is a constant; a list of [position, value] starts at 0 and rises to 100."""
    if not isinstance(value, list):
        v = _number(src, where, value, f"line `{name}`")
        return [(0.0, v), (float(PERCENT), v)]
    keys = []
    for key in value:
        if not isinstance(key, list) or len(key) != 2:
            src.fault(where, f"line `{name}`: each key is [position %, value]")
        keys.append((_number(src, where, key[0], f"line `{name}` position"), _number(src, where, key[1], "a value")))
    if not keys or keys[0][0] != 0:
        src.fault(where, f"line `{name}` must start with a key at 0")
    if any(b[0] < a[0] for a, b in zip(keys, keys[1:])) or keys[-1][0] > PERCENT:
        src.fault(where, f"line `{name}`: positions must rise from 0 to at most 100")
    return keys


def _colour(src, where, text):
    if not isinstance(text, str) or len(text) != 7 or text[0] != "#":
        src.fault(where, "a colour is written #RRGGBB")
    try:
        return [int(text[i : i + 2], 16) for i in (1, 3, 5)]
    except ValueError:
        src.fault(where, "a colour is written #RRGGBB")


def _merge(base, over):
    out = dict(base)
    for key, value in over.items():
        out[key] = {**out[key], **value} if isinstance(value, dict) and isinstance(out.get(key), dict) else value
    return out


def _loops(src, spec):
    loops = spec.get("loops", "forever")
    if loops == "forever":
        return True, 1
    if isinstance(loops, bool) or not isinstance(loops, int) or loops < 1:
        src.fault(spec, "`loops` is forever or a count of at least 1")
    return False, loops


def _events(src, spec, key, groups):
    events = []
    for e in spec.get(key) or []:
        if not isinstance(e, dict):
            src.fault(spec, f"each of `{key}` is a mapping")
        kind = _choice(src, e, "kind", EVENT_KINDS, None)
        if kind == EVENT_KINDS["group"] and e.get("name") not in groups:
            src.fault(e, f"event group {e.get('name')!r} is not a group")
        events.append(
            (
                kind,
                _number(src, e, e.get("at"), "`at`"),
                str(e.get("name", "")),
                int(e.get("value", 0)),
                _number(src, e, e.get("amount", 0), "`amount`"),
                str(e.get("text", "")),
            )
        )
    return events


def _lines(src, spec):
    given = spec.get("lines") or {}
    if not isinstance(given, dict):
        src.fault(spec, "`lines` is a mapping of line names")
    lines = {}
    for name, value in given.items():
        if name not in LINES:
            src.fault(given, f"no time line is called `{name}`")
        lines[LINES[name]] = _keys(src, given, name, value)
    colours = spec.get("colours") or {}
    for name, value in colours.items():
        if name in COLOUR_LINES:
            for offset, channel in enumerate(_colour(src, colours, value)):
                lines[COLOUR_LINES[name] + offset] = [(0.0, float(channel)), (float(PERCENT), float(channel))]
        elif name in ALPHA_LINES:
            v = _number(src, colours, value, f"`{name}`")
            lines[ALPHA_LINES[name]] = [(0.0, v), (float(PERCENT), v)]
        else:
            src.fault(colours, f"no colour is called `{name}`")
    if colours and "start" not in colours:
        src.fault(colours, "colours need a `start`; without it the game draws white")
    for required in ("amount", "life"):
        if LINES[required] not in lines:
            src.fault(spec, f"line `{required}` is missing (a missing line reads 0)")
    percents = ("width_pct", "height_pct") if spec.get("separate_size") else ("size_pct",)
    for name in ("speed_pct", *percents):
        lines.setdefault(LINES[name], [(0.0, float(PERCENT)), (float(PERCENT), float(PERCENT))])
    return lines


def _record(src, spec, name, key, groups):
    unknown = set(spec) - EMITTER_KEYS
    if unknown:
        src.fault(spec, f"unknown emitter field `{sorted(unknown)[0]}`")
    texture = spec.get("texture")
    if not isinstance(texture, str) or not texture:
        src.fault(spec, "`texture` is missing")
    forever, loops = _loops(src, spec)
    death = spec.get("death_group", "")
    if death and death not in groups:
        src.fault(spec, f"death group {death!r} is not a group")
    total = spec.get("total", 20)
    if isinstance(total, bool) or not isinstance(total, int) or not 1 <= total <= MAX_TOTAL:
        src.fault(spec, f"`total` is a count from 1 to {MAX_TOTAL}")
    src_blend, dst_blend = BLENDS.get(spec.get("blend", "normal"), (None, None))
    if src_blend is None:
        src.fault(spec, "`blend` is normal or additive")
    return {
        "name": name,
        "key": key,
        "texture": texture,
        "death": death,
        "forever": forever,
        "loops": loops,
        "follow": bool(spec.get("follow_direction", False)),
        "mode": _choice(src, spec, "mode", MODES, "gravity"),
        "position": _choice(src, spec, "position", POSITIONS, "free"),
        "total": total,
        "duration": _number(src, spec, spec.get("duration", 1.0), "`duration`"),
        "zone": _choice(src, spec, "zone", ZONES, "rectangle"),
        "edge": bool(spec.get("edge_only", False)),
        "remove": bool(spec.get("remove_when_finished", not forever)),
        "separate": bool(spec.get("separate_size", False)),
        "blend": (src_blend, dst_blend),
        "continuous": _choice(src, spec, "emission", EMISSIONS, "continuous"),
        "colour_change": _choice(src, spec, "colour_change", COLOUR_CHANGES, "all"),
        "flags": [bool(spec.get(f, False)) for f in FLAGS],
        "events": _events(src, spec, "events", groups),
        "particle_events": _events(src, spec, "particle_events", groups),
        "lines": _lines(src, spec),
    }


def _placements(src, emitters, templates, parent_key, groups, records, one_shot):
    """Emitter placements below a layer or an emitter: (name, x, y, z, children), and their records."""
    out = []
    if not isinstance(emitters, dict):
        src.fault(emitters, "`emitters` is a mapping of names")
    for name, place in emitters.items():
        if SEPARATOR in name:
            src.fault(emitters, f"emitter name {name!r} may not hold a backslash")
        if not isinstance(place, dict) or place.get("use") not in templates:
            src.fault(
                place if isinstance(place, dict) else emitters, f"emitter {name}: `use` names no emitter template"
            )
        key = parent_key + SEPARATOR + name
        spec = _merge(templates[place["use"]], place.get("set") or {})
        record = _record(src, spec, name, key, groups)
        if one_shot and (record["forever"] or not record["remove"]):
            src.fault(place, f"emitter {name} of a one-shot group must end (a loop count) and remove itself")
        records.append(record)
        x, y = place.get("position", [0, 0])
        children = _placements(src, place.get("children") or {}, templates, key, groups, records, one_shot)
        out.append((name, float(x), float(y), int(place.get("z", 0)), children))
    return out


def _write_emitters(w, emitters):
    w.int32(len(emitters))
    for name, x, y, z, children in emitters:
        w.string(name).decimal(x, DIGITS).decimal(y, DIGITS).int32(z).string("")
        _write_emitters(w, children)


def _write_events(w, events):
    w.int32(len(events))
    for kind, at, name, value, amount, text in events:
        w.int32(kind).decimal(at, DIGITS).string(name).int32(value).decimal(amount, DIGITS).string(text)


def _write_record(w, r):
    w.string(r["name"]).string(r["key"]).string("").string(r["texture"])
    w.string("")  # packed texture
    w.string(r["death"]).string("")  # create zone name
    w.int8(int(r["follow"])).int8(int(r["forever"])).int8(r["mode"]).int8(r["position"])
    w.int32(r["total"]).decimal(r["duration"], DIGITS).int32(r["loops"])
    w.int8(r["zone"]).int8(int(r["edge"])).int8(int(r["remove"])).int8(int(r["separate"]))
    w.int16(r["blend"][0]).int16(r["blend"][1])
    w.int8(int(r["continuous"])).int8(r["colour_change"])
    for flag in r["flags"]:
        w.int8(int(flag))
    w.string("")  # dynamic texture
    _write_events(w, r["events"])
    _write_events(w, r["particle_events"])
    w.int16(len(r["lines"]))
    for kind in sorted(r["lines"]):
        keys = r["lines"][kind]
        values = [v for _, v in keys]
        w.int16(kind).decimal(min(values), DIGITS).decimal(max(values), DIGITS).int32(len(keys))
        for position, value in keys:
            w.decimal(position, DIGITS).decimal(value, DIGITS)


def encode(path, pictures=None):
    path = Path(path)
    src = _Src(path)
    data = load_yaml(path) or {}
    if not isinstance(data, dict):
        src.fault(data, "expected a mapping with `emitters` and `groups`")
    templates = data.get("emitters") or {}
    groups = data.get("groups") or {}
    if not isinstance(templates, dict) or not isinstance(groups, dict):
        src.fault(data, "`emitters` and `groups` are mappings of names")
    records, written = [], []
    for gname in sorted(groups):
        group = groups[gname]
        if SEPARATOR in gname or not isinstance(group, dict):
            src.fault(groups, f"group {gname!r} needs a mapping and a name without backslashes")
        layers = []
        for lname in sorted(group.get("layers") or {}):
            layer = group["layers"][lname]
            emitters = _placements(
                src,
                layer.get("emitters") or {},
                templates,
                gname + SEPARATOR + lname,
                groups,
                records,
                bool(group.get("one_shot", False)),
            )
            lx, ly = layer.get("position", [0, 0])
            layers.append((lname, float(lx), float(ly), int(layer.get("z", 0)), emitters))
        gx, gy = group.get("position", [0, 0])
        written.append((gname, float(gx), float(gy), int(group.get("z", 0)), layers))
    if pictures is not None:
        for r in records:
            if r["texture"] not in pictures:
                raise ContentError(path, 1, f"emitter {r['key']}: no pictures.yaml makes {r['texture']}")

    w = BinWriter()
    w.int16(VERSION).string(str(data.get("label", "")))
    w.int32(0)  # packed textures
    w.int32(len(written))
    for gname, gx, gy, gz, layers in written:
        w.string(gname).string("").decimal(gx, DIGITS).decimal(gy, DIGITS).int32(gz).string("")
        w.int32(len(layers))
        for lname, lx, ly, lz, emitters in layers:
            w.string(lname).string("").decimal(lx, DIGITS).decimal(ly, DIGITS).int32(lz).string("")
            _write_emitters(w, emitters)
    records.sort(key=lambda r: r["key"])
    w.int32(len(records))
    for r in records:
        _write_record(w, r)
    w.int16(0)  # create zones
    w.int16(0).int16(0)  # clip and dynamic textures
    w.int16(0)  # paths
    return w.bytes()


def make(job, out_dir):
    write_output(out_dir, job.outputs[0], encode(job.inputs[0], set(job.params["pictures"])))


def jobs(content_dir):
    path = Path(content_dir) / SOURCE
    if not path.is_file():
        return []
    pictures = sorted({entry["out"] for _, entry in manifests(content_dir, "pictures.yaml")})
    encode(path, set(pictures))  # faults before any job runs
    return [Job("particles", "particles:" + OUTPUT, [path], [OUTPUT], {"pictures": pictures}, make)]
