"""files.yaml: files the game reads as they are (JSON settings, level tables, fonts).

    - out: startupConfig.json
      src: startup.json                 # beside the manifest
    - out: fonts/san.ttf
      system: /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf   # from an installed Debian package
    - out: data/                        # a whole folder, copied file by file
      src: remote/
"""

import json
from pathlib import Path

from .. import remote_defaults
from ..driver import Job, write_output
from ..errors import ContentError
from ..manifest import manifests
from ..sources import line_of

# The folder of the live settings' defaults, whose files are checked against their records.
REMOTE_DEFAULTS = "data/"


def make(job, out_dir):
    data = Path(job.inputs[0]).read_bytes()
    if job.outputs[0].endswith(".json"):
        try:
            json.loads(data)
        except ValueError as e:
            raise ContentError(job.inputs[0], getattr(e, "lineno", 0), f"not JSON: {e}") from None
        if job.outputs[0].startswith(REMOTE_DEFAULTS):
            faults = remote_defaults.check(job.inputs[0], job.outputs[0], data.decode())
            if faults:
                line, message = faults[0]
                raise ContentError(job.inputs[0], line, message)
    write_output(out_dir, job.outputs[0], data)


def jobs(content_dir):
    out = []
    for manifest, entry in manifests(content_dir, "files.yaml"):
        target = entry["out"]
        if "system" in entry:
            source = Path(entry["system"])
            if not source.is_file():
                raise ContentError(manifest, line_of(entry), f"{source} is not installed (scripts/setup installs it)")
            pairs = [(source, target)]
        elif "src" in entry:
            source = manifest.parent / entry["src"]
            if target.endswith("/"):
                if not source.is_dir():
                    raise ContentError(manifest, line_of(entry), f"{entry['src']} is not a folder")
                pairs = [
                    (p, target + p.relative_to(source).as_posix()) for p in sorted(source.rglob("*")) if p.is_file()
                ]
            elif source.is_file():
                pairs = [(source, target)]
            else:
                raise ContentError(manifest, line_of(entry), f"{entry['src']} does not exist")
        else:
            raise ContentError(manifest, line_of(entry), "give `src` or `system`")
        for source, name in pairs:
            out.append(Job("file", "file:" + name, [source], [name], {}, make))
        if target == REMOTE_DEFAULTS:
            missing = remote_defaults.check_all_present({name for _, name in pairs})
            if missing:
                raise ContentError(
                    manifest,
                    line_of(entry),
                    "no default for " + ", ".join(f"{k} ({remote_defaults.FILES[k]})" for k in missing),
                )
    return out
