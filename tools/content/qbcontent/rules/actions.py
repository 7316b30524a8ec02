"""Editor actions: every content/actions/*.yaml and every actions.yaml elsewhere, into "gameaction.bin".

    - name: popup_in                  # names are unique across all sources; layouts refer to actions by name
      id: 242                         # optional: the game's code addresses this action by number
      initial: {scale: 0.6, opacity: 0, offset: [0, 0], rotation: [0, 0, 0], color: "#FFFFFF"}
      action:                         # optional; a tree of action kinds by name
        spawn:
          - back_out: {scale_to: {duration: 0.25, scale: 1}}
          - fade_in: {duration: 0.15}

A node is one kind with its parameters (`fade_in: {duration: 0.2}`), a kind without any (`hide`), a list of nodes
for `sequence` and `spawn`, or one node for `repeat_forever` and the eases (`repeat` takes `times` and `action`).
`run_action` and its siblings name another action; `play_sound` and `play_music` name a file made by a sounds.yaml.

An action id is a record's position in the file. Pinned ids keep their place, the other actions take the free ids
from 4 up in source order, and every other position is an empty record that does nothing. Ids 0 to 3 always do
nothing: a background sprite reads its wrap mode (0 to 3) also as its out action. The file holds at least
MIN_RECORDS records, so every id the game's code names exists even before its content is written.
"""

from dataclasses import dataclass
from pathlib import Path

from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..manifest import manifests
from ..sources import line_of, load_yaml

OUT = "gameaction.bin"
MIN_RECORDS = 906
NOTHING_IDS = range(0, 4)
FIRST_FREE_ID = 4
INT16 = (-(2**15), 2**15 - 1)
INT32 = (-(2**31), 2**31 - 1)
SPLINE_POINTS = 10
UNUSED_POINT = (-1, -1)
HUNDRED = 100

# Parameter kinds as the file stores them.
INT, FLOAT, POINT, VEC3, TEXT = 1, 3, 5, 6, 7
# Kinds of source value that become one of those.
ACTION_REF, SOUND_REF, MUSIC_REF, FLAG, FORM_KIND, POINTS = "action", "sound", "music", "flag", "form kind", "points"
FILE_KIND = {
    INT: INT,
    FLOAT: FLOAT,
    POINT: POINT,
    VEC3: VEC3,
    TEXT: TEXT,
    ACTION_REF: INT,
    SOUND_REF: TEXT,
    MUSIC_REF: TEXT,
    FLAG: INT,
    FORM_KIND: INT,
}
FORM_KINDS = {"main": 0, "popup": 1}

LEAF, LIST, ONE = "leaf", "list", "one"


@dataclass(frozen=True)
class Kind:
    number: int
    name: str
    shape: str
    params: tuple = ()  # (name, source kind, default or None)


def _p(name, kind, default=None):
    return (name, kind, default)


_D = _p("duration", FLOAT)
_EASES = [
    "bounce_in",
    "bounce_out",
    "bounce_in_out",
    "back_in",
    "back_out",
    "back_in_out",
    "elastic_in",
    "elastic_out",
    "elastic_in_out",
    "exponential_in",
    "exponential_out",
    "exponential_in_out",
    "sine_in",
    "sine_out",
    "sine_in_out",
]

KINDS = [
    Kind(0, "sequence", LIST),
    Kind(1, "spawn", LIST),
    Kind(2, "repeat_forever", ONE),
    Kind(3, "repeat", ONE, (_p("times", INT),)),
    Kind(4, "move_to", LEAF, (_D, _p("position", POINT))),
    Kind(5, "move_by", LEAF, (_D, _p("offset", POINT))),
    Kind(6, "scale_to", LEAF, (_D, _p("x", FLOAT), _p("y", FLOAT))),
    Kind(7, "scale_by", LEAF, (_D, _p("x", FLOAT), _p("y", FLOAT))),
    Kind(8, "rotate_to", LEAF, (_D, _p("angles", VEC3))),
    Kind(9, "rotate_by", LEAF, (_D, _p("angles", VEC3))),
    Kind(10, "skew_to", LEAF, (_D, _p("x", FLOAT), _p("y", FLOAT))),
    Kind(11, "skew_by", LEAF, (_D, _p("x", FLOAT), _p("y", FLOAT))),
    Kind(12, "jump_to", LEAF, (_D, _p("position", POINT), _p("height", FLOAT), _p("jumps", INT, 1))),
    Kind(13, "jump_by", LEAF, (_D, _p("offset", POINT), _p("height", FLOAT), _p("jumps", INT, 1))),
    Kind(14, "bezier_to", LEAF, (_D, _p("control1", POINT), _p("control2", POINT), _p("end", POINT))),
    Kind(15, "bezier_by", LEAF, (_D, _p("control1", POINT), _p("control2", POINT), _p("end", POINT))),
    Kind(16, "fade_in", LEAF, (_D,)),
    Kind(17, "fade_out", LEAF, (_D,)),
    Kind(18, "fade_to", LEAF, (_D, _p("opacity", INT))),
    Kind(19, "tint_to", LEAF, (_D, _p("red", INT), _p("green", INT), _p("blue", INT))),
    Kind(20, "tint_by", LEAF, (_D, _p("red", INT, 0), _p("green", INT, 0), _p("blue", INT, 0))),
    Kind(21, "blink", LEAF, (_D, _p("times", INT))),
    Kind(22, "delay", LEAF, (_D,)),
    Kind(
        23,
        "orbit_camera",
        LEAF,
        (_D,)
        + tuple(
            _p(n, FLOAT, 0) for n in ("radius", "delta_radius", "angle_z", "delta_angle_z", "angle_x", "delta_angle_x")
        ),
    ),
    Kind(24, "cardinal_spline_to", LEAF, (_D, _p("tension", FLOAT), _p("points", POINTS))),
    Kind(25, "cardinal_spline_by", LEAF, (_D, _p("tension", FLOAT), _p("points", POINTS))),
    Kind(26, "catmull_rom_to", LEAF, (_D, _p("points", POINTS))),
    Kind(27, "catmull_rom_by", LEAF, (_D, _p("points", POINTS))),
    *[Kind(28 + i, name, ONE) for i, name in enumerate(_EASES)],
    Kind(43, "custom", LEAF, (_p("value", INT),)),
    Kind(44, "run_action", LEAF, (_p("action", ACTION_REF),)),
    Kind(45, "close_form", LEAF, (_p("form", TEXT),)),
    Kind(46, "replace_main_form", LEAF, (_p("form", TEXT),)),
    Kind(47, "remove_own_popup", LEAF),
    Kind(48, "run_own_popup_out_action", LEAF),
    Kind(49, "popup_form", LEAF, (_p("form", TEXT),)),
    Kind(50, "hide", LEAF),
    Kind(51, "show", LEAF),
    Kind(52, "play_sound", LEAF, (_p("sound", SOUND_REF), _p("unused", FLOAT, 0))),
    Kind(53, "remove_self", LEAF),
    Kind(54, "remove_popup", LEAF, (_p("form", TEXT),)),
    Kind(55, "run_popup_out_action", LEAF, (_p("form", TEXT),)),
    Kind(56, "play_music", LEAF, (_p("music", MUSIC_REF),)),
    Kind(57, "set_touch_enabled", LEAF, (_p("enabled", FLAG),)),
    Kind(
        58,
        "run_action_on_form_element",
        LEAF,
        (_p("form_kind", FORM_KIND), _p("form", TEXT), _p("element", TEXT), _p("action", ACTION_REF)),
    ),
    Kind(59, "unused_59", LEAF),  # the game builds nothing for it; sources may not use it
    Kind(60, "run_action_on_child", LEAF, (_p("child", TEXT), _p("action", ACTION_REF))),
    Kind(61, "set_form_touch_enabled", LEAF, (_p("enabled", FLAG),)),
]
assert [k.number for k in KINDS] == list(range(len(KINDS)))
BY_NAME = {k.name: k for k in KINDS if k.name != "unused_59"}
# Both scale kinds also take one `scale` for x and y.
SCALE_KINDS = {"scale_to", "scale_by"}


def file_kinds(kind):
    """The parameter kinds that section 1 declares for an action kind."""
    out = []
    for _, source, _ in kind.params:
        out.extend([POINT] * SPLINE_POINTS if source == POINTS else [FILE_KIND[source]])
    return out


@dataclass
class Action:
    name: str
    path: Path
    line: int
    pinned: int
    initial: dict
    tree: object  # the source node, checked and resolved when written


def sources(content_dir):
    content_dir = Path(content_dir)
    found = set((content_dir / "actions").glob("*.yaml")) | set(content_dir.rglob("actions.yaml"))
    return sorted(found)


def sound_outputs(content_dir):
    """Every path a sounds.yaml makes, and the manifests that say so."""
    outs, files = set(), set()
    for manifest, entry in manifests(content_dir, "sounds.yaml"):
        outs.add(entry["out"])
        files.add(manifest)
    return outs, sorted(files)


def _fault(path, line, message):
    raise ContentError(path, line, message)


def read_actions(content_dir):
    actions = []
    names = {}
    for path in sources(content_dir):
        data = load_yaml(path)
        if data is None:
            continue
        if not isinstance(data, list):
            _fault(path, line_of(data, 1), "an actions file is a list of actions")
        for entry in data:
            line = line_of(entry, line_of(data, 1))
            if not isinstance(entry, dict) or not isinstance(entry.get("name"), str):
                _fault(path, line, "each action needs a `name`")
            unknown = set(entry) - {"name", "id", "initial", "action"}
            if unknown:
                _fault(path, line, f"unknown field {sorted(unknown)[0]!r}")
            name = entry["name"]
            if name in names:
                _fault(path, line, f"action {name} is also defined at {names[name]}")
            names[name] = f"{path}:{line}"
            pinned = entry.get("id")
            if pinned is not None and (
                isinstance(pinned, bool) or not isinstance(pinned, int) or not 0 <= pinned <= INT16[1] - 1
            ):
                _fault(path, line, "`id` must be an integer from 0 to 32766")
            initial = entry.get("initial")
            if initial is not None and not isinstance(initial, dict):
                _fault(path, line, "`initial` must be a mapping")
            actions.append(Action(name, path, line, pinned, initial, entry.get("action")))
    return actions


def assign_ids(actions):
    """Pinned ids first, then the free ids from FIRST_FREE_ID in source order; answers {name: id}."""
    ids, taken = {}, {}
    for a in actions:
        if a.pinned is None:
            continue
        if a.pinned in taken:
            _fault(a.path, a.line, f"id {a.pinned} is also pinned by {taken[a.pinned]}")
        if a.pinned in NOTHING_IDS and (a.initial or a.tree is not None):
            _fault(a.path, a.line, "ids 0 to 3 must do nothing: a background sprite reads its wrap mode as an action")
        taken[a.pinned] = a.name
        ids[a.name] = a.pinned
    free = FIRST_FREE_ID
    for a in actions:
        if a.pinned is not None:
            continue
        while free in taken:
            free += 1
        taken[free] = a.name
        ids[a.name] = free
    return ids


def action_ids(content_dir):
    """{name: id} of every editor action, for rules whose sources refer to actions by name."""
    return assign_ids(read_actions(content_dir))


class _Encoder:
    def __init__(self, action, ids, sounds):
        self.path = action.path
        self.ids = ids
        self.sounds = sounds

    def fault(self, value, line, message):
        _fault(self.path, line_of(value, line), message)

    def number(self, value, line, what, bounds=INT32):
        if isinstance(value, bool) or not isinstance(value, int) or not bounds[0] <= value <= bounds[1]:
            self.fault(value, line, f"{what} must be an integer")
        return value

    def hundredths(self, value, line, what):
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            self.fault(value, line, f"{what} must be a number")
        scaled = round(value * HUNDRED)
        if abs(scaled - value * HUNDRED) > 1e-6:
            self.fault(value, line, f"{what} is {value}; values go in steps of 0.01")
        return self.number(scaled, line, what)

    def pair(self, value, line, what):
        if not isinstance(value, list) or len(value) != 2:
            self.fault(value, line, f"{what} must be [x, y]")
        return value

    def param(self, w, source, value, line, what):
        if source == INT:
            w.int32(self.number(value, line, what))
        elif source == FLOAT:
            w.int32(self.hundredths(value, line, what))
        elif source == POINT:
            x, y = self.pair(value, line, what)
            w.int32(self.hundredths(x, line, what)).int32(self.hundredths(y, line, what))
        elif source == VEC3:
            if not isinstance(value, list) or len(value) != 3:
                self.fault(value, line, f"{what} must be [x, y, z]")
            for v in value:
                w.int32(self.number(v, line, what))
        elif source == TEXT:
            if not isinstance(value, str):
                self.fault(value, line, f"{what} must be a text")
            w.string(value)
        elif source == ACTION_REF:
            if value not in self.ids:
                self.fault(value, line, f"{what}: there is no action {value!r}")
            w.int32(self.ids[value])
        elif source in (SOUND_REF, MUSIC_REF):
            if not isinstance(value, str) or (value not in self.sounds and not (source == MUSIC_REF and value == "")):
                self.fault(value, line, f"{what}: no sounds.yaml makes {value!r}")
            w.string(value)
        elif source == FLAG:
            if not isinstance(value, bool):
                self.fault(value, line, f"{what} must be true or false")
            w.int32(1 if value else 0)
        elif source == FORM_KIND:
            if value not in FORM_KINDS:
                self.fault(value, line, f"{what} must be one of {', '.join(FORM_KINDS)}")
            w.int32(FORM_KINDS[value])
        elif source == POINTS:
            if not isinstance(value, list) or not 1 <= len(value) <= SPLINE_POINTS:
                self.fault(value, line, f"{what} must list 1 to {SPLINE_POINTS} points")
            points = [self.pair(p, line, what) for p in value]
            if any(tuple(p) == UNUSED_POINT or -1 in p for p in points):
                self.fault(value, line, f"{what}: a point with -1 in it would be left out")
            points += [list(UNUSED_POINT)] * (SPLINE_POINTS - len(points))
            for x, y in points:
                w.int32(self.hundredths(x, line, what)).int32(self.hundredths(y, line, what))

    def node(self, w, value, line, depth=0):
        if isinstance(value, str):
            value = {value: None}
        if not isinstance(value, dict) or len(value) != 1:
            self.fault(value, line, "an action node is one kind: `{kind: parameters}` or a bare kind name")
        line = line_of(value, line)
        ((name, body),) = value.items()
        kind = BY_NAME.get(name)
        if kind is None:
            self.fault(value, line, f"unknown action kind {name!r}")
        children = []
        params = {}
        if kind.shape == LIST:
            if not isinstance(body, list) or not body:
                self.fault(value, line, f"`{name}` takes a list of at least one action")
            children = list(body)
        elif kind.shape == ONE:
            if kind.params:
                if not isinstance(body, dict) or "action" not in body:
                    self.fault(value, line, f"`{name}` takes {', '.join(p[0] for p in kind.params)} and `action`")
                params = {k: v for k, v in body.items() if k != "action"}
                children = [body["action"]]
            else:
                if body is None:
                    self.fault(value, line, f"`{name}` takes one action")
                children = [body]
        else:
            params = body if body is not None else {}
            if not isinstance(params, dict):
                self.fault(value, line, f"the parameters of `{name}` must be a mapping")
            if name in SCALE_KINDS and "scale" in params:
                params = dict(params)
                both = params.pop("scale")
                params.setdefault("x", both)
                params.setdefault("y", both)
        known = {p[0] for p in kind.params}
        for key in params:
            if key not in known:
                self.fault(value, line, f"`{name}` has no parameter {key!r}")
        w.int16(kind.number)
        w.int16(len(file_kinds(kind)))
        for pname, source, default in kind.params:
            if pname in params:
                v = params[pname]
            elif default is not None:
                v = default
            else:
                self.fault(value, line, f"`{name}` needs `{pname}`")
            self.param(w, source, v, line, f"`{name}.{pname}`")
        w.int16(len(children))
        for child in children:
            self.node(w, child, line, depth + 1)

    def initial(self, w, initial, line):
        unknown = set(initial) - {"offset", "scale", "rotation", "color", "opacity"}
        if unknown:
            self.fault(initial, line, f"`initial` has no field {sorted(unknown)[0]!r}")
        x, y = self.pair(initial.get("offset", [0, 0]), line, "`offset`")
        scale = initial.get("scale", 1)
        sx, sy = scale if isinstance(scale, list) and len(scale) == 2 else (scale, scale)
        rotation = initial.get("rotation", [0, 0, 0])
        if not isinstance(rotation, list) or len(rotation) != 3:
            self.fault(initial, line, "`rotation` must be [x, y, z] in degrees")
        color = initial.get("color", "#FFFFFF")
        if not (isinstance(color, str) and len(color) == 7 and color[0] == "#"):
            self.fault(initial, line, "`color` must be #RRGGBB")
        try:
            rgb = int(color[1:], 16)
        except ValueError:
            self.fault(initial, line, "`color` must be #RRGGBB")
        alpha = self.number(initial.get("opacity", 255), line, "`opacity`", (0, 255))
        w.int8(1)
        w.int32(self.number(x, line, "`offset`")).int32(self.number(y, line, "`offset`"))
        w.int32(self.hundredths(sx, line, "`scale`")).int32(self.hundredths(sy, line, "`scale`"))
        for r in rotation:
            w.int16(self.number(r, line, "`rotation`", INT16))
        w.uint32((alpha << 24) | rgb)


def encode(content_dir):
    actions = read_actions(content_dir)
    ids = assign_ids(actions)
    sounds, _ = sound_outputs(content_dir)
    by_id = {ids[a.name]: a for a in actions}
    count = max([MIN_RECORDS] + [i + 1 for i in by_id])
    if count > INT16[1]:
        _fault(actions[-1].path, actions[-1].line, "too many action ids for the file's int16 record count")

    w = BinWriter()
    w.int16(len(KINDS))
    for kind in KINDS:
        w.string(kind.name).int16_array(file_kinds(kind))
    w.int16(count)
    for i in range(count):
        action = by_id.get(i)
        if action is None:
            w.int8(0).int16(0)
            continue
        enc = _Encoder(action, ids, sounds)
        if action.initial:
            enc.initial(w, action.initial, action.line)
        else:
            w.int8(0)
        if action.tree is None:
            w.int16(0)
        else:
            w.int16(1)
            enc.node(w, action.tree, action.line)
    return w.bytes()


def make(job, out_dir):
    write_output(out_dir, OUT, encode(job.params["content"]))


def jobs(content_dir):
    paths = sources(content_dir)
    if not paths:
        return []
    _, sound_files = sound_outputs(content_dir)
    encode(content_dir)  # faults before any job runs
    return [Job("actions", "actions:" + OUT, paths + sound_files, [OUT], {"content": str(content_dir)}, make)]
