"""Manifests: the YAML files in content/ that list what a feature's folder makes.

Each folder may hold any of pictures.yaml, sheets.yaml, sounds.yaml and files.yaml, each a list of entries with an
`out` path (where the game finds the file). Sources named in an entry are relative to the manifest's folder, except
that `kit/...` names the shared drawing kit in content/art/kit.
"""

from pathlib import Path

from .errors import ContentError
from .sources import line_of, load_yaml


def manifests(content_dir, name):
    """Yields (manifest path, entry) for every entry of every manifest called `name`, in path order."""
    for path in sorted(Path(content_dir).rglob(name)):
        data = load_yaml(path)
        if data is None:
            continue
        if not isinstance(data, list):
            raise ContentError(path, line_of(data, 1), f"{name} must be a list of entries")
        for entry in data:
            if not isinstance(entry, dict) or "out" not in entry:
                raise ContentError(path, line_of(entry, 1), "each entry needs an `out` path")
            yield path, entry


def require(entry, manifest, key, kind=None):
    if key not in entry:
        raise ContentError(manifest, line_of(entry), f"`{key}` is missing")
    value = entry[key]
    if kind is not None and not isinstance(value, kind):
        raise ContentError(manifest, line_of(entry), f"`{key}` must be {kind.__name__}")
    return value


def source_path(content_dir, manifest, name, entry):
    """The file an entry names, which must exist."""
    base = Path(content_dir) / "art" if name.startswith("kit/") else manifest.parent
    path = base / name
    if not path.is_file():
        raise ContentError(manifest, line_of(entry), f"{name} does not exist")
    return path
