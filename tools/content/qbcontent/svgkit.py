"""Renders the SVG templates: Jinja2 over the shared drawing kit, then librsvg to PNG (and Pillow to JPEG)."""

import functools
import io
import math
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import jinja2
from PIL import Image

from .errors import ContentError


def kit_files(content_dir):
    return sorted((Path(content_dir) / "art" / "kit").rglob("*.j2"))


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i : i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02X}" for c in rgb)


def mix(a, b, amount):
    """The colour `amount` of the way from a to b."""
    ca, cb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * amount for x, y in zip(ca, cb)])


def lighten(colour, amount):
    return mix(colour, "#FFFFFF", amount)


def darken(colour, amount):
    """Darker in the colour's own hue (never towards grey or black), for outlines and shadows."""
    r, g, b = _rgb(colour)
    k = 1.0 - amount
    return _hex([r * k, g * k * 0.96, b * k * 0.92])


def cos(degrees):
    return math.cos(math.radians(degrees))


def sin(degrees):
    return math.sin(math.radians(degrees))


_compiled_templates = None  # a folder where compiled templates outlive the run; see keep_compiled_templates


def keep_compiled_templates(folder):
    """Keeps compiled templates in `folder` for the next run. Compiling the kit costs more than rendering every
    picture with it; a stored template is used only while its source is unchanged."""
    global _compiled_templates
    Path(folder).mkdir(parents=True, exist_ok=True)
    _compiled_templates = jinja2.FileSystemBytecodeCache(str(folder))
    _shared_environment.cache_clear()


def environment(content_dir):
    """A fresh environment; `render_svg` keeps one per content folder, so each template compiles once a run."""
    # Templates import the kit as "kit/..." and their neighbours by path relative to content/.
    loader = jinja2.FileSystemLoader([str(Path(content_dir) / "art"), str(content_dir)])
    env = jinja2.Environment(
        loader=loader,
        undefined=jinja2.StrictUndefined,
        autoescape=False,
        keep_trailing_newline=True,
        bytecode_cache=_compiled_templates,
    )
    env.filters.update(lighten=lighten, darken=darken)
    # Degrees, since round shapes (stars, gears, rays) are laid out by angle.
    env.globals.update(mix=mix, cos=cos, sin=sin)
    return env


@functools.lru_cache(maxsize=None)
def _shared_environment(content_dir):
    return environment(content_dir)


def render_svg(content_dir, template_path, params):
    content_dir = Path(content_dir).resolve()
    env = _shared_environment(content_dir)
    rel = Path(template_path).resolve().relative_to(content_dir)
    try:
        return env.get_template(rel.as_posix()).render(**params)
    except jinja2.TemplateSyntaxError as e:
        raise ContentError(e.filename or template_path, e.lineno or 0, e.message) from None
    except jinja2.UndefinedError as e:
        raise ContentError(template_path, 0, f"template: {e.message}") from None


def rasterise(svg_text, width, height, source):
    """SVG text to RGBA PNG bytes of exactly width x height."""
    result = subprocess.run(
        ["rsvg-convert", "--format=png", f"--width={width}", f"--height={height}"],
        input=svg_text.encode("utf-8"),
        capture_output=True,
    )
    if result.returncode != 0:
        raise ContentError(source, 0, "the SVG does not render: " + result.stderr.decode(errors="replace").strip())
    # Re-encode through Pillow: fixed settings, no timestamps, so the bytes are the same every run.
    image = Image.open(io.BytesIO(result.stdout)).convert("RGBA")
    if image.size != (width, height):
        image = image.resize((width, height), Image.LANCZOS)
    return image


def rasterise_all(items):
    """rasterise() over (svg_text, width, height, source) items, several at once: each is its own process, so one
    job drawing a sheet of many frames need not draw them one after another. Images come back in item order."""
    if len(items) < 2:
        return [rasterise(*item) for item in items]
    with ThreadPoolExecutor(max_workers=min(len(items), len(os.sched_getaffinity(0)))) as threads:
        return list(threads.map(lambda item: rasterise(*item), items))


def encode(image, out_name):
    buf = io.BytesIO()
    if out_name.lower().endswith((".jpg", ".jpeg")):
        background = Image.new("RGB", image.size, (0, 0, 0))
        background.paste(image, mask=image.split()[3])
        background.save(buf, format="JPEG", quality=90, optimize=True)
    else:
        image.save(buf, format="PNG", optimize=True)
    return buf.getvalue()
