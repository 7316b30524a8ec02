"""sheets.yaml: sprite sheets, each a texture and its property list.

    - out: bubbles.plist              # the texture is the same path ending in .png
      frames:
        - name: bubbles/1.png         # the frame's name in the sheet
          svg: pieces/fruit.svg.j2
          size: [100, 100]
          params: {kind: strawberry}
"""

from pathlib import PurePosixPath

from ..driver import Job, write_output
from ..errors import ContentError
from ..manifest import manifests, require, source_path
from ..sources import line_of
from .. import sheet, svgkit


def render(job):
    return [svgkit.render_svg(job.params["content"], f["template"], f["vars"]) for f in job.params["frames"]]


def make(job, out_dir):
    frames = job.params["frames"]
    drawn = svgkit.rasterise_all([(svg, *f["size"], f["template"]) for f, svg in zip(frames, job.rendered)])
    images = [(frame["name"], image) for frame, image in zip(frames, drawn)]
    texture, places = sheet.pack(images)
    plist_out, png_out = job.outputs
    write_output(out_dir, png_out, svgkit.encode(texture, png_out))
    text = sheet.plist(places, PurePosixPath(png_out).name, texture.size)
    write_output(out_dir, plist_out, text.encode("utf-8"))


def jobs(content_dir):
    out = []
    kit = svgkit.kit_files(content_dir)
    for manifest, entry in manifests(content_dir, "sheets.yaml"):
        plist_out = entry["out"]
        if not plist_out.endswith(".plist"):
            raise ContentError(manifest, line_of(entry), "a sheet's `out` ends in .plist")
        frames = []
        templates = set()
        names = set()
        for frame in require(entry, manifest, "frames", list):
            name = require(frame, manifest, "name", str)
            if name in names:
                raise ContentError(manifest, line_of(frame), f"frame {name} is given twice")
            names.add(name)
            template = source_path(content_dir, manifest, require(frame, manifest, "svg", str), frame)
            templates.add(template)
            size = require(frame, manifest, "size", list)
            frames.append(
                {"name": name, "template": str(template), "size": size, "vars": dict(frame.get("params") or {})}
            )
        local = sorted(p for p in manifest.parent.glob("*.j2") if p not in templates)
        params = {"content": str(content_dir), "frames": frames}
        png_out = plist_out[: -len(".plist")] + ".png"
        outputs = [plist_out, png_out]
        out.append(
            Job("sheet", "sheet:" + plist_out, [], outputs, params, make, sorted(templates) + local + kit, render)
        )
    return out
