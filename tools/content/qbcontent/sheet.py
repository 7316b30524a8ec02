"""Packs frames into one texture and writes the sheet's property list.

The property list has a `frames` dictionary, one entry per frame name with `frame` ("{{x,y},{w,h}}"), `offset`
("{0,0}"), `rotated` (false) and `sourceSize` ("{w,h}"), and a `metadata` dictionary naming the texture. Frames are
placed on shelves, tallest first, with two pixels between them so filtering never bleeds a neighbour in.
"""

import math
from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2


def pack(images, max_width=2048):
    """images: list of (name, PIL image). Returns (sheet image, {name: (x, y, w, h)})."""
    order = sorted(images, key=lambda item: (-item[1].height, item[0]))
    widest = max([img.width for _, img in order] + [1]) + 2 * PADDING
    area = sum((img.width + PADDING) * (img.height + PADDING) for _, img in order)
    width = min(max_width, max(widest, int(math.sqrt(area) * 1.15) + PADDING))
    x = y = PADDING
    shelf = 0
    places = {}
    for name, img in order:
        if x + img.width + PADDING > width:
            x = PADDING
            y += shelf + PADDING
            shelf = 0
        places[name] = (x, y, img.width, img.height)
        x += img.width + PADDING
        shelf = max(shelf, img.height)
    height = y + shelf + PADDING
    # Power-of-two sides keep old GPUs and wrap modes happy.
    side = lambda v: 1 << (max(v, 1) - 1).bit_length()
    sheet = Image.new("RGBA", (side(width), side(height)), (0, 0, 0, 0))
    for name, img in order:
        px, py, _, _ = places[name]
        sheet.paste(img, (px, py))
    return sheet, places


def plist(places, texture_name, size):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<plist version="1.0">',
        "<dict>",
        "  <key>frames</key>",
        "  <dict>",
    ]
    for name in sorted(places):
        x, y, w, h = places[name]
        lines += [
            f"    <key>{escape(name)}</key>",
            "    <dict>",
            f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
            "      <key>offset</key><string>{0,0}</string>",
            "      <key>rotated</key><false/>",
            f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
            "    </dict>",
        ]
    lines += [
        "  </dict>",
        "  <key>metadata</key>",
        "  <dict>",
        "    <key>format</key><integer>2</integer>",
        f"    <key>textureFileName</key><string>{escape(texture_name)}</string>",
        f"    <key>size</key><string>{{{size[0]},{size[1]}}}</string>",
        "  </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(lines)
