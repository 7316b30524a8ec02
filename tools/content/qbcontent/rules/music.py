"""The editor's sound table: content/sounds/music.yaml into "Scene/music.bin".

    sounds:                  # a sound's id is its position; clip animations name sounds and get these ids
      - ui_button_tap.mp3    # a bare file name in "sounds/", made by some sounds.yaml

The file is an int16 count and that many editor strings.
"""

from pathlib import Path

from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..sources import line_of, load_yaml
from .actions import sound_outputs

SOURCE = Path("sounds") / "music.yaml"
OUT = "Scene/music.bin"
FOLDER = "sounds/"


def read_table(content_dir):
    path = Path(content_dir) / SOURCE
    if not path.is_file():
        return path, []
    data = load_yaml(path) or {}
    line = line_of(data, 1)
    names = data.get("sounds") if isinstance(data, dict) else None
    if not isinstance(names, list) or not all(isinstance(n, str) and n for n in names):
        raise ContentError(path, line, "`sounds` must be a list of file names")
    made, _ = sound_outputs(content_dir)
    seen = set()
    for i, name in enumerate(names):
        entry_line = line_of(names, line) + i
        if name in seen:
            raise ContentError(path, entry_line, f"{name} is listed twice")
        seen.add(name)
        if "/" in name:
            raise ContentError(path, entry_line, f"{name}: give the bare file name; every sound is in {FOLDER}")
        if FOLDER + name not in made:
            raise ContentError(path, entry_line, f"no sounds.yaml makes {FOLDER + name}")
    return path, names


def sound_ids(content_dir):
    """{file name: id} of the sound table, for sources that name sounds ("ui_button_tap.mp3" or with "sounds/")."""
    _, names = read_table(content_dir)
    ids = {name: i for i, name in enumerate(names)}
    ids.update({FOLDER + name: i for i, name in enumerate(names)})
    return ids


def encode(content_dir):
    _, names = read_table(content_dir)
    w = BinWriter()
    w.int16(len(names))
    for name in names:
        w.string(name)
    return w.bytes()


def make(job, out_dir):
    write_output(out_dir, OUT, encode(job.params["content"]))


def jobs(content_dir):
    path, _ = read_table(content_dir)
    if not path.is_file():
        return []
    _, sound_files = sound_outputs(content_dir)
    return [Job("music", "music:" + OUT, [path] + sound_files, [OUT], {"content": str(content_dir)}, make)]
