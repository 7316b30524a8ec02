"""The map's content rules: a tiled map whose buttons lie on the drawn path, bottom first, and a clip's bitmap font
whose glyphs are the clip's own pieces on its own picture."""

import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"
KIT = ROOT / "content" / "art" / "kit"

PAGE = """\
<svg xmlns="http://www.w3.org/2000/svg" width="{{ size[0] }}" height="{{ size[1] }}">
<path d="{{ path_d }}" stroke="#000000" stroke-width="8" fill="none"/>
{%- for s in slots %}<circle cx="{{ s[0] }}" cy="{{ s[1] }}" r="3" fill="#FF0000"/>{% endfor %}
</svg>
"""

MAP = """\
folder: pages
picture: {svg: page.svg.j2, size: [200, 1000]}
path: [[100, 1000], [40, 600], [160, 300], [100, 0]]
slots: 5
lift: 80
objects:
  - {name: bee, type: fly, at: [20, 30]}
  - {name: sparkle, at: [50, 60]}
"""

DIGIT = """\
<svg xmlns="http://www.w3.org/2000/svg" width="{{ size[0] }}" height="{{ size[1] }}"><rect width="{{ size[0] }}" height="{{ size[1] }}" fill="#00FF00"/></svg>
"""

CLIP = """\
pieces:
  disc: {svg: digit.svg.j2, size: [40, 40]}
  d1: {svg: digit.svg.j2, size: [12, 20]}
  d2: {svg: digit.svg.j2, size: [14, 20]}
frames:
  disc: {elements: [{piece: disc, at: [-20, 20]}]}
actions:
  - {name: disc, sequences: [{frame: disc, delay: 60}]}
font: {size: 20, spacing: -2, glyphs: {"1": d1, "2": d2}}
"""


def compile_content(tmp_path, files):
    src = tmp_path / "content"
    (src / "art").mkdir(parents=True)
    (src / "art" / "kit").symlink_to(KIT)
    (src / "map").mkdir()
    for name, text in files.items():
        (src / "map" / name).write_text(text)
    out = tmp_path / "out"
    result = subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out)], capture_output=True, text=True
    )
    assert result.returncode == 0, result.stdout + result.stderr
    return out


def test_a_tiled_map_lists_its_buttons_bottom_first_on_the_path_then_its_decorations(tmp_path):
    out = compile_content(tmp_path, {"page.svg.j2": PAGE, "meadow.tmx.yaml": MAP})
    root = ET.parse(out / "pages" / "meadow.tmx").getroot()
    assert (root.get("tilewidth"), root.get("tileheight")) == ("200", "1000")
    assert root.find("tileset/image").get("source") == "meadow.jpg"
    objects = root.findall("objectgroup[@name='object']/object")
    buttons = [o for o in objects if o.get("name") is None]
    assert len(buttons) == 5
    ys = [float(o.get("y")) for o in buttons]
    assert ys == sorted(ys, reverse=True), "bottom first"
    # Each button's point, lifted back by the button's own lift, is on the drawn path: the picture is dark there.
    picture = Image.open(out / "pages" / "meadow.jpg").convert("L")
    for o in buttons:
        x, y = float(o.get("x")), float(o.get("y")) - 80
        assert picture.getpixel((int(x), int(y))) < 128, (x, y)
    assert [(o.get("name"), o.get("type")) for o in objects[5:]] == [("bee", "fly"), ("sparkle", None)]


def test_a_clips_font_uses_the_clips_picture_and_its_pieces_places(tmp_path):
    out = compile_content(tmp_path, {"digit.svg.j2": DIGIT, "numbers.clip.yaml": CLIP})
    lines = (out / "vfs" / "numbers.fnt").read_text().splitlines()
    assert 'page id=0 file="numbers.png"' in lines
    chars = {}
    for line in lines:
        if line.startswith("char "):
            fields = dict(f.split("=") for f in line.split()[1:])
            chars[chr(int(fields["id"]))] = fields
    assert set(chars) == {"1", "2"}
    assert chars["2"]["xadvance"] == "12" and chars["1"]["xadvance"] == "10"
    picture = Image.open(out / "vfs" / "numbers.png").convert("RGBA")
    for c in chars.values():
        x, y, w, h = (int(c[k]) for k in ("x", "y", "width", "height"))
        # The glyph's rectangle is the green piece, whole.
        assert picture.getpixel((x + w // 2, y + h // 2))[:3] == (0, 255, 0)
        assert picture.getpixel((x + w - 1, y + h - 1))[3] > 0
