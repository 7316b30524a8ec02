"""Particle effects: the bytes of a small source, and faults that name the file and line."""

import struct
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"

SOURCE = """\
    label: t
    emitters:
      dot:
        texture: p/dot.png
        loops: 1
        emission: burst
        total: 3
        duration: 0.5
        lines: {amount: 3, life: [[0, 1], [100, 0.25]]}
    groups:
      pop:
        one_shot: true
        layers: {main: {emitters: {a: {use: dot, position: [1.5, -2], z: 4}}}}
    """
PICTURES = "- {out: p/dot.png, svg: dot.svg.j2, size: [8, 8]}\n"
DOT = '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><circle cx="4" cy="4" r="3" fill="#fff"/></svg>\n'


def run(src, out):
    return subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out)], capture_output=True, text=True
    )


def content(tmp_path, source):
    src = tmp_path / "content"
    (src / "particles").mkdir(parents=True)
    (src / "particles" / "particles.yaml").write_text(textwrap.dedent(source))
    (src / "particles" / "pictures.yaml").write_text(PICTURES)
    (src / "particles" / "dot.svg.j2").write_text(DOT)
    return src


def dec(value, digits=3):
    return struct.pack(">Bi", digits, round(value * 10**digits))


def s(text):
    return struct.pack(">h", len(text)) + text.encode()


def test_a_small_effect_gives_the_bytes_of_the_format(tmp_path):
    out = tmp_path / "out"
    result = run(content(tmp_path, SOURCE), out)
    assert result.returncode == 0, result.stderr
    data = (out / "ParticleEx/particle.bin").read_bytes()
    group = (
        s("pop")
        + s("")
        + dec(0)
        + dec(0)
        + struct.pack(">i", 0)
        + s("")
        + struct.pack(">i", 1)
        + s("main")
        + s("")
        + dec(0)
        + dec(0)
        + struct.pack(">i", 0)
        + s("")
        + struct.pack(">i", 1)
        + s("a")
        + dec(1.5)
        + dec(-2)
        + struct.pack(">i", 4)
        + s("")
        + struct.pack(">i", 0)
    )
    head = struct.pack(">h", 106) + s("t") + struct.pack(">i", 0) + struct.pack(">i", 1) + group
    assert data.startswith(head)
    record = data[len(head) :]
    assert record.startswith(struct.pack(">i", 1) + s("a") + s("pop\\main\\a") + s("") + s("p/dot.png") + s("") * 3)
    flags = record[4 + len(s("a") + s("pop\\main\\a") + s("") + s("p/dot.png") + s("") * 3) :]
    # follows direction, loop forever, mode, position type; total, duration, loops
    assert flags[:4] == bytes([0, 0, 0, 0])
    assert flags[4:17] == struct.pack(">i", 3) + dec(0.5) + struct.pack(">i", 1)
    # zone, edge only, remove when finished, separate size, blend, continuous, colour mode
    assert flags[17:27] == bytes([0, 0, 1, 0]) + struct.pack(">hh", 1, 0x0303) + bytes([0, 0])
    # lines 0, 1, 9 and 28 are always there, amount first
    lines = flags[27 + 7 + 2 + 8 :]
    assert struct.unpack(">h", lines[:2])[0] == 4
    assert lines[2:4] == struct.pack(">h", 0)
    assert data.endswith(struct.pack(">hhhh", 0, 0, 0, 0))
    again = tmp_path / "again"
    run(content(tmp_path / "b", SOURCE), again)
    assert (again / "ParticleEx/particle.bin").read_bytes() == data


@pytest.mark.parametrize(
    "change, where, message",
    [
        ("life: [[0, 1], [100, 0.25]]", "life: [[10, 1]]", "must start with a key at 0"),
        ("lines: {amount: 3, life: [[0, 1], [100, 0.25]]}", "lines: {amount: 3}", "line `life` is missing"),
        ("loops: 1", "loops: forever", "must end (a loop count) and remove itself"),
        ("texture: p/dot.png", "texture: p/none.png", "no pictures.yaml makes p/none.png"),
        ("use: dot", "use: nothing", "names no emitter template"),
    ],
)
def test_faults_name_the_file_and_line(tmp_path, change, where, message):
    src = content(tmp_path, SOURCE.replace(change, where))
    result = run(src, tmp_path / "out")
    assert result.returncode == 1
    assert "particles.yaml:" in result.stderr and message in result.stderr, result.stderr
