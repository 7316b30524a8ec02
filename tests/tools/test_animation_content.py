"""Clips and skeletons: the compiler's files for them, always the same, and the faults their sources can have."""

import json
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"
KIT = ROOT / "content" / "art" / "kit"

DOT = """\
<svg xmlns="http://www.w3.org/2000/svg" width="{{ w }}" height="{{ w }}"><circle cx="{{ w / 2 }}" cy="{{ w / 2 }}" r="{{ w / 2 }}" fill="#FFC629"/></svg>
"""

CLIP = """\
pieces:
  big: {svg: dot.svg.j2, size: [20, 20], params: {w: 20}}
  small: {svg: dot.svg.j2, size: [8, 8], params: {w: 8}}
frames:
  one: {collision: [-10, -10, 10, 10], elements: [{piece: big, at: [-10, 10]}, {piece: small, at: [0, 0], kind: flip}]}
  two: {elements: [{piece: small, at: [-4, 4]}]}
actions:
  - name: blink
    sequences: [{frame: one, delay: 2}, {frame: two, delay: 1, custom: {3: 9}}]
"""

SKELETON = """\
regions:
  dot: {svg: dot.svg.j2, size: [16, 16], params: {w: 16}}
bones: [{name: root}, {name: top, parent: root, y: 10}]
slots: [{name: dot, bone: top, attachment: dot}]
skins: {default: {dot: {dot: {}}}}
events: {ping: {}}
animations:
  pop: {events: [{time: 0.1, name: ping}], bones: {top: {scale: [{time: 0, x: 0, y: 0}, {time: 0.3, x: 1, y: 1}]}}}
actions: [{name: pop, collision: [-8, -8, 8, 8]}]
"""


def run(src, out):
    return subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out)], capture_output=True, text=True
    )


@pytest.fixture
def content(tmp_path):
    src = tmp_path / "content"
    (src / "art").mkdir(parents=True)
    (src / "art" / "kit").symlink_to(KIT)
    feature = src / "fx"
    feature.mkdir()
    (feature / "dot.svg.j2").write_text(DOT)
    (feature / "blink.clip.yaml").write_text(CLIP)
    (feature / "pop.skeleton.yaml").write_text(SKELETON)
    (feature / "lend.skeleton.yaml").write_text(
        SKELETON.replace(
            "regions:\n  dot: {svg: dot.svg.j2, size: [16, 16], params: {w: 16}}\n", "atlas: pop\n"
        ).replace("actions: [{name: pop, collision: [-8, -8, 8, 8]}]\n", "")
    )
    return src


def test_clip_skeleton_and_atlas_files_are_made_the_same_every_run(content, tmp_path):
    outputs = []
    for name in ("a", "b"):
        result = run(content, tmp_path / name)
        assert result.returncode == 0, result.stderr
        files = sorted(
            p.relative_to(tmp_path / name).as_posix()
            for p in (tmp_path / name).rglob("*")
            if p.is_file() and not p.relative_to(tmp_path / name).parts[0].startswith(".content-cache")
        )
        outputs.append({f: (tmp_path / name / f).read_bytes() for f in files})
    assert outputs[0] == outputs[1]
    made = outputs[0]
    for f in (
        "ANIMATION/blink.actor",
        "vfs/blink.png",
        "EFFECT/pop.json",
        "EFFECT/pop.atlas",
        "EFFECT/pop.png",
        "ANIMATION/pop.sp",
        "EFFECT/lend.json",
        "EFFECT/atlas.map",
    ):
        assert f in made
    assert "EFFECT/lend.atlas" not in made and "ANIMATION/lend.sp" not in made
    assert made["EFFECT/atlas.map"] == b"pop:lend\n"
    assert json.loads(made["EFFECT/pop.json"])["slots"][0]["bone"] == "top"
    assert b"\ndot\n  rotate: false\n" in made["EFFECT/pop.atlas"]
    # The companion: no unused records, one action "pop" with its boxes.
    assert made["ANIMATION/pop.sp"] == bytes.fromhex("0000 0001 0003") + b"pop" + bytes.fromhex(
        "fff8fff800080008" + "00" * 8
    )


@pytest.mark.parametrize(
    "name, change, message",
    [
        ("pop.skeleton.yaml", ("time: 0.1", "time: 0.01"), "later than 0.016 s"),
        ("pop.skeleton.yaml", ("attachment: dot}", "attachment: dot, x: 1}"), None),
        ("pop.skeleton.yaml", ("{dot: {dot: {}}}", "{dot: {dot: {path: gone}}}"), "region gone, which is not drawn"),
        ("pop.skeleton.yaml", ("parent: root", "parent: nobody"), "must be listed before it"),
        ("lend.skeleton.yaml", ("atlas: pop", "atlas: nowhere"), "not the atlas of another skeleton"),
        ("blink.clip.yaml", ("piece: big", "piece: huge"), "needs a `piece`"),
        ("blink.clip.yaml", ("kind: flip", "kind: sideways"), "`kind` is one of"),
        ("blink.clip.yaml", ("frame: two", "frame: three"), "needs a `frame`"),
        ("blink.clip.yaml", ("actions:", "events: {}\nactions:"), "clips have no events"),
    ],
)
def test_faults_name_the_source_and_line(content, tmp_path, name, change, message):
    path = content / "fx" / name
    path.write_text(path.read_text().replace(*change))
    result = run(content, tmp_path / "out")
    if message is None:
        assert result.returncode == 0, result.stderr
        return
    assert result.returncode == 1
    assert f"{path}:" in result.stderr and message in result.stderr, result.stderr


def test_a_clip_and_a_skeleton_may_not_share_a_name(content, tmp_path):
    (content / "fx" / "pop.clip.yaml").write_text(CLIP)
    result = run(content, tmp_path / "out")
    assert result.returncode == 1 and "the clip would win" in result.stderr
