"""The animations the game can play, by name: each file of the scene's animation classes, its id (the class's
position) and its actions with their lengths and events, read from the clip and skeleton sources.

Tables name an animation as "file/action" (or "file" for action 0); `resolve` turns that into the pair
[animation id, action index] the game reads, and the board's checks read lengths and events from here.
"""

from dataclasses import dataclass, field
from pathlib import Path

from .errors import ContentError
from .sources import load_yaml
from .rules import clips, skeletons

SCENE = Path("scene") / "scene.yaml"
# Clip delays are counted in update steps of the 60 Hz tick.
STEPS_PER_SECOND = 60


@dataclass
class Action:
    name: str
    length: float  # seconds
    events: list = field(default_factory=list)  # (time, name), in time order
    collision: tuple = (0, 0, 0, 0)


@dataclass
class Animation:
    file: str
    id: int
    kind: str  # "skeleton" or "clip"
    path: str = ""
    actions: list = field(default_factory=list)
    skins: tuple = ()
    bones: tuple = ()
    slots: tuple = ()

    def action(self, name):
        return next((a for a in self.actions if a.name == name), None)


def _key_times(node):
    """Every `time` of every key list under a timeline mapping."""
    if isinstance(node, dict):
        if "time" in node and isinstance(node["time"], (int, float)):
            yield node["time"]
        for v in node.values():
            yield from _key_times(v)
    elif isinstance(node, list):
        for v in node:
            yield from _key_times(v)


def _skeleton(path, file, number):
    p = skeletons.plan(path)
    sk = p["skeleton"]
    animations = sk.get("animations") or {}
    actions = []
    for a in p["actions"] or [{"name": n, "collision": [0, 0, 0, 0]} for n in animations]:
        anim = animations.get(a["name"]) or {}
        events = sorted((k.get("time", 0), k.get("name")) for k in anim.get("events") or [])
        actions.append(Action(a["name"], max(_key_times(anim), default=0.0), events, tuple(a["collision"])))
    return Animation(
        file,
        number,
        "skeleton",
        str(path),
        actions,
        tuple((sk.get("skins") or {}).keys()),
        tuple(b["name"] for b in sk.get("bones") or []),
        tuple(s["name"] for s in sk.get("slots") or []),
    )


def _clip(path, file, number):
    data = load_yaml(path)
    actions = []
    for a in data.get("actions") or []:
        steps = sum(s.get("delay", 1) for s in a.get("sequences") or [])
        actions.append(Action(a.get("name", ""), steps / STEPS_PER_SECOND))
    return Animation(file, number, "clip", str(path), actions)


def catalogue(content_dir):
    """{file: Animation} for every class of the scene file; classes without a source have no actions."""
    content_dir = Path(content_dir)
    scene = content_dir / SCENE
    if not scene.is_file():
        return {}
    data = load_yaml(scene)
    sources = {skeletons.skeleton_name(p): ("skeleton", p) for p in skeletons.skeleton_sources(content_dir)}
    sources.update({clips.clip_name(p): ("clip", p) for p in clips.clip_sources(content_dir)})
    out = {}
    for number, cls in enumerate(data.get("classes") or []):
        file = cls.get("file") if isinstance(cls, dict) else None
        if not isinstance(file, str):
            continue
        kind, path = sources.get(file, (None, None))
        if kind == "skeleton":
            out[file] = _skeleton(path, file, number)
        elif kind == "clip":
            out[file] = _clip(path, file, number)
        else:
            out[file] = Animation(file, number, "none", str(scene))
    return out


def source_files(content_dir):
    """The files a catalogue is read from, so jobs that resolve names run again when one changes."""
    content_dir = Path(content_dir)
    scene = content_dir / SCENE
    files = [scene] if scene.is_file() else []
    return files + skeletons.skeleton_sources(content_dir) + clips.clip_sources(content_dir)


def resolve(text, animations, path, line):
    """The name "file/action", or "file" for action 0, as [animation id, action index]; the action is named or
    given by its index. Faults point at `line`."""
    file, _, action = text.partition("/")
    anim = animations.get(file)
    if anim is None:
        raise ContentError(path, line, f"no animation {file!r} among the scene's animation classes")
    if not action:
        return [anim.id, 0]
    names = [a.name for a in anim.actions]
    if action.isdigit() and int(action) < len(names):
        return [anim.id, int(action)]
    if action not in names:
        raise ContentError(path, line, f"animation {file} has no action {action!r}")
    return [anim.id, names.index(action)]
