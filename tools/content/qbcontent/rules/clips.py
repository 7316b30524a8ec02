"""Frame clips, from content/**/<name>.clip.yaml, into ANIMATION/<name>.actor and its picture vfs/<name>.png.

    pieces:                         # each drawn from a template; all are packed into vfs/<name>.png
      face: {svg: coin.svg.j2, size: [64, 64], params: {turn: 0}}
    effects:                        # optional, by name
      faded: {rotation: 0, scale: [1.0, 1.0], alpha: 128, color: "#FFFFFF"}
    frames:
      front:
        collision: [-32, -32, 32, 32]   # x1, y1, x2, y2; optional, as is `attack`
        elements:
          - {piece: face, at: [-32, 32], kind: plain, effect: faded}   # `at`: top-left corner, y up
    actions:                        # in order: the action index is the position
      - name: spin
        sequences:
          - {frame: front, delay: 3}    # delay in update steps; optional `base: [4 ints]`,
                                        # `custom: {key: value}`, `zones: {key: [x, y, w, h]}`

    font:                           # optional: a bitmap font vfs/<name>.fnt whose glyphs are pieces of this clip,
      size: 40                      # so text drawn with it batches with the clip's pictures
      glyphs: {"0": d0, "1": d1}    # character -> piece; a glyph advances by its width plus `spacing`
      spacing: -4

Kinds: plain, turn270, turn180, turn90, flip, flip180, flip90, flip270 (mirror first, then the clockwise turn).
Clips have no events, skins or slots. A clip wins over a skeleton of the same name, so the two may not share one.
"""

from pathlib import Path

from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..sources import line_of, load_yaml
from .. import sheet, svgkit

SUFFIX = ".clip.yaml"
KINDS = ["plain", "turn270", "turn180", "turn90", "flip", "flip180", "flip90", "flip270"]
INT16 = (-(2**15), 2**15 - 1)
UINT8_MAX = 255
BASE_VALUES = 4
HUNDREDTHS = 100
NO_EFFECT = -1
NO_SOUND = -1


def clip_sources(content_dir):
    return sorted(Path(content_dir).rglob("*" + SUFFIX))


def clip_name(path):
    return Path(path).name[: -len(SUFFIX)]


def _fault(path, node, message):
    raise ContentError(path, line_of(node), message)


def _int(path, node, value, what, bounds=INT16):
    if isinstance(value, bool) or not isinstance(value, int) or not bounds[0] <= value <= bounds[1]:
        _fault(path, node, f"{what} must be an integer from {bounds[0]} to {bounds[1]}")
    return value


def _ints(path, node, value, count, what):
    if not isinstance(value, list) or len(value) != count:
        _fault(path, node, f"{what} must be a list of {count} integers")
    return [_int(path, node, v, what) for v in value]


def _mapping(path, data, key, required=True):
    value = data.get(key)
    if value is None and not required:
        return {}
    if not isinstance(value, dict) or not value:
        _fault(path, data, f"`{key}` must be a mapping of names")
    return value


def _colour(path, node, text):
    if not isinstance(text, str) or len(text) != 7 or not text.startswith("#"):
        _fault(path, node, "a colour is #RRGGBB")
    try:
        return int(text[1:], 16)
    except ValueError:
        _fault(path, node, "a colour is #RRGGBB")


def plan(path):
    """Checks a clip source and turns its names into the indices the file holds."""
    data = load_yaml(path)
    if not isinstance(data, dict):
        raise ContentError(path, 1, "a clip is a mapping with pieces, frames and actions")
    for key in ("events", "skins", "slots"):
        if key in data:
            _fault(path, data, f"clips have no {key}; use a skeleton")

    pieces = []
    piece_index = {}
    for name, p in _mapping(path, data, "pieces").items():
        if not isinstance(p, dict) or "svg" not in p or "size" not in p:
            _fault(path, data, f"piece {name} needs `svg` and `size`")
        size = _ints(path, p, p["size"], 2, "`size`")
        if min(size) <= 0:
            _fault(path, p, "`size` must be positive")
        template = Path(path).parent / p["svg"]
        if not template.is_file():
            _fault(path, p, f"{p['svg']} does not exist")
        piece_index[name] = len(pieces)
        pieces.append({"name": name, "template": str(template), "size": size, "vars": dict(p.get("params") or {})})

    effects = []
    effect_index = {}
    for name, e in _mapping(path, data, "effects", required=False).items():
        if not isinstance(e, dict):
            _fault(path, data, f"effect {name} must be a mapping")
        scale = e.get("scale", [1, 1])
        if not isinstance(scale, list) or len(scale) != 2 or not all(isinstance(v, (int, float)) for v in scale):
            _fault(path, e, "`scale` is [x, y]")
        effect_index[name] = len(effects)
        effects.append(
            {
                "rotation": _int(path, e, e.get("rotation", 0), "`rotation`"),
                "scale": [round(v * HUNDREDTHS) for v in scale],
                "alpha": _int(path, e, e.get("alpha", 255), "`alpha`", (0, 255)),
                "color": _colour(path, e, e.get("color", "#FFFFFF")),
            }
        )

    collisions, attacks = [[0, 0, 0, 0]], [[0, 0, 0, 0]]

    def box(frame, key, table):
        if key not in frame:
            return 0
        b = _ints(path, frame, frame[key], 4, f"`{key}`")
        if b not in table:
            if len(table) > UINT8_MAX:
                _fault(path, frame, "a clip holds at most 256 different boxes of each kind")
            table.append(b)
        return table.index(b)

    frames = []
    frame_index = {}
    elements = []
    for name, f in _mapping(path, data, "frames").items():
        if not isinstance(f, dict) or not isinstance(f.get("elements"), list):
            _fault(path, data, f"frame {name} needs a list of `elements`")
        if len(f["elements"]) > UINT8_MAX:
            _fault(path, f, "a frame holds at most 255 elements")
        first = len(elements)
        for e in f["elements"]:
            if not isinstance(e, dict) or e.get("piece") not in piece_index:
                _fault(path, e if isinstance(e, dict) else f, f"an element needs a `piece` of {sorted(piece_index)}")
            kind = e.get("kind", "plain")
            if kind not in KINDS:
                _fault(path, e, f"`kind` is one of {', '.join(KINDS)}")
            effect = e.get("effect")
            if effect is not None and effect not in effect_index:
                _fault(path, e, f"effect {effect} is not listed in `effects`")
            x, y = _ints(path, e, e.get("at", [0, 0]), 2, "`at`")
            elements.append(
                {
                    "kind": KINDS.index(kind),
                    "piece": piece_index[e["piece"]],
                    "x": x,
                    "y": -y,  # the file's y points down
                    "effect": NO_EFFECT if effect is None else effect_index[effect],
                }
            )
        frame_index[name] = len(frames)
        frames.append(
            {
                "collision": box(f, "collision", collisions),
                "attack": box(f, "attack", attacks),
                "count": len(f["elements"]),
                "first": first,
            }
        )

    actions = []
    sequences = []
    raw_actions = data.get("actions")
    if not isinstance(raw_actions, list) or not raw_actions:
        _fault(path, data, "`actions` must be a list")
    names = set()
    for a in raw_actions:
        if not isinstance(a, dict) or not isinstance(a.get("sequences"), list) or not a["sequences"]:
            _fault(path, a if isinstance(a, dict) else data, "an action needs a `name` and a list of `sequences`")
        if a.get("name") in names:
            _fault(path, a, f"action {a.get('name')} is given twice")
        names.add(a.get("name"))
        if len(a["sequences"]) > UINT8_MAX:
            _fault(path, a, "an action holds at most 255 sequences")
        actions.append({"first": len(sequences), "count": len(a["sequences"])})
        for s in a["sequences"]:
            if not isinstance(s, dict) or s.get("frame") not in frame_index:
                _fault(path, s if isinstance(s, dict) else a, f"a sequence needs a `frame` of {sorted(frame_index)}")
            custom = s.get("custom") or {}
            zones = s.get("zones") or {}
            if not isinstance(custom, dict) or not isinstance(zones, dict):
                _fault(path, s, "`custom` and `zones` are mappings from integer keys")
            sequences.append(
                {
                    "base": _ints(path, s, s.get("base", [0] * BASE_VALUES), BASE_VALUES, "`base`"),
                    "delay": _int(path, s, s.get("delay", 0), "`delay`", (0, UINT8_MAX)),
                    "frame": frame_index[s["frame"]],
                    "custom": [
                        [_int(path, s, k, "a custom key"), _int(path, s, v, "a custom value")]
                        for k, v in sorted(custom.items())
                    ],
                    "zones": [
                        [_int(path, s, k, "a zone key")] + _ints(path, s, v, 4, "a zone")
                        for k, v in sorted(zones.items())
                    ],
                }
            )
    return {
        "pieces": pieces,
        "effects": effects,
        "collisions": collisions,
        "attacks": attacks,
        "frames": frames,
        "elements": elements,
        "actions": actions,
        "sequences": sequences,
        "font": plan_font(path, data, piece_index),
    }


def encode_actor(p, image_name, places):
    """The .actor bytes of a planned clip whose pieces lie at `places` in the one image `image_name`."""
    w = BinWriter()
    w.int8(0)  # header
    w.uint8(1).string(image_name).int8(0)  # one image, no suits
    w.uint16(len(p["pieces"]))
    for piece in p["pieces"]:
        x, y, width, height = places[piece["name"]]
        w.uint8(0).int16(x).int16(y).int16(width).int16(height)
    w.int16(0).int16(0).int16(0)  # legacy block: P = 0 bytes, its one int16, Q = 0
    frames = p["frames"]
    w.int16(len(frames))
    for f in frames:
        w.uint8(f["collision"]).uint8(f["attack"])
    for f in frames:
        w.uint8(f["count"])
    for f in frames:
        w.uint16(f["first"])
    w.uint16(len(p["elements"]))  # closes the last frame's elements
    w.int16(len(p["elements"]))
    for e in p["elements"]:
        w.uint8(e["kind"]).uint16(e["piece"]).int16(e["x"]).int16(e["y"]).int16(0).int16(0)
        w.int16(e["effect"]).int16(0)
    actions = p["actions"]
    w.int16(len(actions))
    for _ in actions:
        w.int8(0)
    for a in actions:
        w.uint8(a["count"])
    for a in actions:
        w.int16(a["first"])
    w.int16(len(p["sequences"]))  # closes the last action's sequences
    w.int16(len(p["sequences"]))
    for s in p["sequences"]:
        for v in s["base"]:
            w.int16(v)
        w.uint8(s["delay"]).int16(s["frame"]).int16(NO_SOUND).int16(0).int16(0)
        w.int16(len(s["custom"]))
        for k, v in s["custom"]:
            w.int16(k).int16(v)
        w.int16(len(s["zones"]))
        for zone in s["zones"]:
            for v in zone:
                w.int16(v)
    w.int16(len(p["collisions"])).int16(len(p["attacks"]))
    for b in p["collisions"] + p["attacks"]:
        for v in b:
            w.int16(v)
    w.int16(0)  # extra table
    w.int16(len(p["effects"]))
    for e in p["effects"]:
        w.int16(e["rotation"]).int32(e["scale"][0]).int32(e["scale"][1])
        w.uint32((e["alpha"] << 24) | e["color"])
    return w.bytes()


def render_svgs(content_dir, pieces):
    """Each piece's SVG text; templates also get the size as `size`, unless their params give one."""
    return [
        svgkit.render_svg(content_dir, piece["template"], {"size": piece["size"], **piece["vars"]}) for piece in pieces
    ]


def font_text(font, image_name, image_size, places):
    """The .fnt text of a clip's font: one page, the clip's picture, and a glyph per character."""
    glyphs = font["glyphs"]
    height = max(places[piece][3] for piece in glyphs.values())
    lines = [
        f'info face="clip" size={font["size"]}',
        f"common lineHeight={height} base={height} scaleW={image_size[0]} scaleH={image_size[1]} pages=1",
        f'page id=0 file="{image_name}"',
        f"chars count={len(glyphs)}",
    ]
    for char, piece in sorted(glyphs.items()):
        x, y, w, h = places[piece]
        lines.append(
            f"char id={ord(char)} x={x} y={y} width={w} height={h} xoffset=0 yoffset={height - h} "
            f"xadvance={w + font.get('spacing', 0)} page=0"
        )
    return "\n".join(lines) + "\n"


def plan_font(path, data, piece_names):
    font = data.get("font")
    if font is None:
        return None
    if not isinstance(font, dict) or not isinstance(font.get("glyphs"), dict) or not font["glyphs"]:
        _fault(path, data, "`font` needs `glyphs`: character -> piece")
    for char, piece in font["glyphs"].items():
        if not isinstance(char, str) or len(char) != 1 or piece not in piece_names:
            _fault(path, font, f"glyph {char!r} must be one character naming a piece")
    _int(path, font, font.get("size", 32), "`size`")
    _int(path, font, font.get("spacing", 0), "`spacing`")
    return font


def rasterise_pieces(pieces, svgs):
    """Each piece drawn at its size from its text of `render_svgs`."""
    images = svgkit.rasterise_all([(svg, *piece["size"], piece["template"]) for piece, svg in zip(pieces, svgs)])
    return [(piece["name"], image) for piece, image in zip(pieces, images)]


def render(job):
    return render_svgs(job.params["content"], plan(job.inputs[0])["pieces"])


def make(job, out_dir):
    p = plan(job.inputs[0])
    image, places = sheet.pack(rasterise_pieces(p["pieces"], job.rendered))
    actor_out, png_out = job.outputs[:2]
    write_output(out_dir, png_out, svgkit.encode(image, png_out))
    write_output(out_dir, actor_out, encode_actor(p, Path(png_out).name, places))
    if p["font"]:
        text = font_text(p["font"], Path(png_out).name, image.size, places)
        write_output(out_dir, job.outputs[2], text.encode("utf-8"))


def jobs(content_dir):
    out = []
    kit = svgkit.kit_files(content_dir)
    for path in clip_sources(content_dir):
        p = plan(path)  # faults before any job runs
        name = clip_name(path)
        templates = sorted({Path(piece["template"]) for piece in p["pieces"]})
        local = sorted(q for q in path.parent.glob("*.j2") if q not in templates)
        outputs = [f"ANIMATION/{name}.actor", f"vfs/{name}.png"] + ([f"vfs/{name}.fnt"] if p["font"] else [])
        params = {"content": str(content_dir)}
        out.append(Job("clip", "clip:" + name, [path], outputs, params, make, [*templates, *local, *kit], render))
    return out
