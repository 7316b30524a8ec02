"""Tiled maps, from content/**/<name>.tmx.yaml, into <folder>/<name>.tmx and its picture <folder>/<name>.jpg.

    folder: background                  # where the map and its picture go
    picture: {svg: page.svg.j2, size: [960, 2400], params: {theme: meadow}}
    path: [[480, 2400], [300, 2000], [480, 0]]   # control points of the footpath, y down from the page's top
    slots: 26                           # level buttons spread evenly along the path, bottom first
    lift: 80                            # a button stands this far above its object
    objects:                            # decorations: a skeleton (name and type) or a particle group (name only)
      - {name: butterfly, type: fly, at: [200, 700]}

The path is a smooth curve through its points. The template gets `path_d` (the curve as SVG path data), `slots`
(the button points, bottom first, y down) and `size`; the map gets one tile, the whole picture, and the object group
"object" listing the buttons bottom to top as unnamed point objects, then the decorations.
"""

import math
from pathlib import Path
from xml.sax.saxutils import quoteattr

from ..driver import Job, write_output
from ..errors import ContentError
from ..sources import line_of, load_yaml
from .. import svgkit

SUFFIX = ".tmx.yaml"
SAMPLES_PER_SPAN = 64


def sources(content_dir):
    return sorted(Path(content_dir).rglob("*" + SUFFIX))


def _catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(
        0.5
        * (
            2 * p1[i]
            + (-p0[i] + p2[i]) * t
            + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2
            + (-p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]) * t3
        )
        for i in range(2)
    )


def curve(points):
    """Dense points along the smooth curve through `points`, first to last."""
    pts = [tuple(map(float, p)) for p in points]
    padded = [pts[0]] + pts + [pts[-1]]
    out = []
    for i in range(1, len(padded) - 2):
        for s in range(SAMPLES_PER_SPAN):
            out.append(_catmull(padded[i - 1], padded[i], padded[i + 1], padded[i + 2], s / SAMPLES_PER_SPAN))
    out.append(pts[-1])
    return out


def spread(dense, count, margin):
    """`count` points evenly along the curve, keeping `margin` (a share of the length) free at both ends."""
    lengths = [0.0]
    for a, b in zip(dense, dense[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    out, j = [], 0
    for k in range(count):
        share = margin + (1 - 2 * margin) * (k + 0.5) / count
        target = share * total
        while j < len(lengths) - 2 and lengths[j + 1] < target:
            j += 1
        span = lengths[j + 1] - lengths[j] or 1.0
        t = (target - lengths[j]) / span
        a, b = dense[j], dense[j + 1]
        out.append((round(a[0] + (b[0] - a[0]) * t, 1), round(a[1] + (b[1] - a[1]) * t, 1)))
    return out


def path_data(points):
    """The smooth curve as cubic Bezier path data (Catmull-Rom turned into Beziers)."""
    pts = [tuple(map(float, p)) for p in points]
    padded = [pts[0]] + pts + [pts[-1]]
    d = [f"M{pts[0][0]:.1f},{pts[0][1]:.1f}"]
    for i in range(1, len(padded) - 2):
        p0, p1, p2, p3 = padded[i - 1], padded[i], padded[i + 1], padded[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}")
    return " ".join(d)


def tmx_text(picture_name, size, buttons, lift, decorations):
    width, height = size
    objects = []
    ids = iter(range(1, len(buttons) + len(decorations) + 1))
    for x, y in buttons:
        # The engine turns y upward and the button stands `lift` above its object.
        objects.append(f'  <object id="{next(ids)}" x="{x}" y="{round(y + lift, 1)}"><point/></object>')
    for d in decorations:
        attrs = f'name={quoteattr(d["name"])}' + (f' type={quoteattr(d["type"])}' if d.get("type") else "")
        x, y = d["at"]
        objects.append(f'  <object id="{next(ids)}" {attrs} x="{x}" y="{y}"><point/></object>')
    return "\n".join(
        [
            '<?xml version="1.0" encoding="UTF-8"?>',
            f'<map version="1.2" orientation="orthogonal" renderorder="right-down" width="1" height="1" '
            f'tilewidth="{width}" tileheight="{height}">',
            f' <tileset firstgid="1" name="page" tilewidth="{width}" tileheight="{height}" tilecount="1" columns="1">',
            f'  <image source={quoteattr(picture_name)} width="{width}" height="{height}"/>',
            " </tileset>",
            ' <layer id="1" name="page" width="1" height="1">',
            '  <data encoding="csv">1</data>',
            " </layer>",
            ' <objectgroup id="2" name="object">',
            *objects,
            " </objectgroup>",
            "</map>",
            "",
        ]
    )


def plan(path):
    data = load_yaml(path)
    if not isinstance(data, dict):
        raise ContentError(path, 1, "a tiled map is a mapping")

    def need(key, kind):
        value = data.get(key)
        if not isinstance(value, kind):
            raise ContentError(path, line_of(data), f"`{key}` is missing or of the wrong kind")
        return value

    picture = need("picture", dict)
    size = picture.get("size")
    if not (isinstance(size, list) and len(size) == 2 and all(isinstance(v, int) and 0 < v <= 4096 for v in size)):
        raise ContentError(path, line_of(picture), "`picture.size` must be [width, height] in pixels")
    points = need("path", list)
    if len(points) < 2 or not all(isinstance(p, list) and len(p) == 2 for p in points):
        raise ContentError(path, line_of(data), "`path` needs two or more [x, y] points")
    slots = data.get("slots", 0)
    if not isinstance(slots, int) or slots < 0:
        raise ContentError(path, line_of(data), "`slots` is a count of buttons")
    decorations = data.get("objects") or []
    for d in decorations:
        if not isinstance(d, dict) or not isinstance(d.get("name"), str) or not isinstance(d.get("at"), list):
            raise ContentError(path, line_of(d), "an object has a `name` and `at: [x, y]`")
    return {
        "folder": need("folder", str),
        "svg": str(path.parent / picture.get("svg", "")),
        "size": size,
        "vars": dict(picture.get("params") or {}),
        "path": points,
        "slots": slots,
        "margin": float(data.get("margin", 0.0)),
        "lift": float(data.get("lift", 80)),
        "objects": decorations,
    }


def make(job, out_dir):
    p = job.params
    dense = curve(p["path"])
    buttons = spread(dense, p["slots"], p["margin"]) if p["slots"] else []
    # The picture's params win over nothing else: the drawn path and its buttons come from the same points.
    params = {**p["vars"], "path_d": path_data(p["path"]), "slots": buttons, "size": p["size"]}
    svg = svgkit.render_svg(p["content"], p["svg"], params)
    image = svgkit.rasterise(svg, *p["size"], p["svg"])
    tmx_out, picture_out = job.outputs
    write_output(out_dir, picture_out, svgkit.encode(image, picture_out))
    text = tmx_text(Path(picture_out).name, p["size"], buttons, p["lift"], p["objects"])
    write_output(out_dir, tmx_out, text.encode("utf-8"))


def jobs(content_dir):
    out = []
    kit = svgkit.kit_files(content_dir)
    for path in sources(content_dir):
        name = path.name[: -len(SUFFIX)]
        p = plan(path)
        p["content"] = str(content_dir)
        local = sorted(path.parent.glob("*.j2"))
        outputs = [f"{p['folder']}/{name}.tmx", f"{p['folder']}/{name}.jpg"]
        out.append(Job("tiledmap", "tiledmap:" + name, [path, *local, *kit], outputs, p, make))
    return out
