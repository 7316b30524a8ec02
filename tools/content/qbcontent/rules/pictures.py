"""pictures.yaml: one picture per entry, drawn from an SVG template.

    - out: img/loading_cover.jpg      # where the game finds it (.png or .jpg)
      svg: cover.svg.j2               # template beside the manifest, or kit/... for the shared kit
      size: [720, 1280]
      params: {mood: happy}           # template variables (colour variants are parameters)
"""

from ..driver import Job, write_output
from ..errors import ContentError
from ..manifest import manifests, require, source_path
from ..sources import line_of
from .. import svgkit


def render(job):
    return [svgkit.render_svg(job.params["content"], job.templates[0], job.params["vars"])]


def make(job, out_dir):
    width, height = job.params["size"]
    image = svgkit.rasterise(job.rendered[0], width, height, job.templates[0])
    write_output(out_dir, job.outputs[0], svgkit.encode(image, job.outputs[0]))


def jobs(content_dir):
    out = []
    kit = svgkit.kit_files(content_dir)
    for manifest, entry in manifests(content_dir, "pictures.yaml"):
        template = source_path(content_dir, manifest, require(entry, manifest, "svg", str), entry)
        size = require(entry, manifest, "size", list)
        if len(size) != 2 or not all(isinstance(v, int) and 0 < v <= 4096 for v in size):
            raise ContentError(manifest, line_of(entry), "`size` must be [width, height] in pixels")
        params = {"content": str(content_dir), "size": size, "vars": dict(entry.get("params") or {})}
        # Neighbouring templates may be included by this one, so they count as inputs too.
        local = sorted(p for p in manifest.parent.glob("*.j2") if p != template)
        templates = [template, *local, *kit]
        out.append(Job("picture", "picture:" + entry["out"], [], [entry["out"]], params, make, templates, render))
    return out
