"""Editor actions and the sound table: exact bytes for small sources, id slots, and faults that name the file and line."""

import struct
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"
sys.path.insert(0, str(ROOT / "tools" / "content"))

from qbcontent.rules import actions, music  # noqa: E402

ACTIONS = """\
    - {name: nothing, id: 0}
    - name: grow
      id: 7
      initial: {offset: [3, -4], scale: [0.5, 2], rotation: [0, 0, 90], color: "#102030", opacity: 128}
      action:
        sequence:
          - back_out: {scale_to: {duration: 0.25, scale: 1.5}}
          - play_sound: {sound: sounds/tap.mp3}
          - run_action: {action: spin}
    - name: spin
      action: {repeat: {times: 2, action: {rotate_by: {duration: 1, angles: [0, 0, 360]}}}}
    - name: fly
      action: {catmull_rom_by: {duration: 0.5, points: [[1, 2], [3.5, 4]]}}
    """
SOUNDS = """\
    - out: sounds/tap.mp3
      effect: {instrument: mallet, notes: [[0, 0, 0.02]]}
    """


def run(src, out):
    return subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out)], capture_output=True, text=True
    )


def write(src, files):
    for name, text in files.items():
        path = src / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text))


@pytest.fixture
def src(tmp_path):
    src = tmp_path / "content"
    write(
        src,
        {
            "actions/ui.yaml": ACTIONS,
            "sounds/sounds.yaml": SOUNDS,
            "sounds/music.yaml": "sounds:\n  - tap.mp3\n",
        },
    )
    return src


def be16(*values):
    return struct.pack(f">{len(values)}h", *values)


def be32(*values):
    return struct.pack(f">{len(values)}i", *values)


def text(s):
    return be16(len(s)) + s.encode()


# A record with no initial state and no action.
empty = bytes([0]) + be16(0)


def section2(data):
    """The record count and the records, after the last kind of section 1."""
    last = text("set_form_touch_enabled") + be16(1, 1)
    start = data.index(last) + len(last)
    return data[start : start + 2], data[start + 2 :]


def test_actions_and_the_sound_table_give_the_bytes_of_the_formats(src, tmp_path):
    out = tmp_path / "out"
    result = run(src, out)
    assert result.returncode == 0, result.stderr
    data = (out / "gameaction.bin").read_bytes()

    # Section 1: every kind, in kind order, its parameter kinds derived from the table of kinds.
    assert data[:2] == be16(62)
    assert text("move_to") + be16(2, 3, 5) in data
    assert text("rotate_by") + be16(2, 3, 6) in data
    assert text("play_sound") + be16(2, 7, 3) in data
    assert text("run_action_on_form_element") + be16(4, 1, 7, 7, 1) in data
    assert text("cardinal_spline_to") + be16(12, 3, 3, *[5] * 10) in data
    assert text("unused_59") + be16(0) in data

    # Section 2: 906 slots; pinned ids keep their place, the rest fill the free ids from 4 up.
    count, records = section2(data)
    assert count == be16(906)
    assert records[: 4 * len(empty)] == empty * 4  # ids 0 to 3 do nothing
    spin = bytes([0]) + be16(1) + be16(3, 1) + be32(2) + be16(1) + be16(9, 2) + be32(100) + be32(0, 0, 360) + be16(0)
    points = be32(100, 200, 350, 400) + be32(-100, -100) * 8
    fly = bytes([0]) + be16(1) + be16(27, 11) + be32(50) + points + be16(0)
    assert records[4 * len(empty) :].startswith(spin + fly + empty * 1)
    grow = (
        bytes([1])
        + be32(3, -4, 50, 200)
        + be16(0, 0, 90)
        + bytes([0x80, 0x10, 0x20, 0x30])
        + be16(1)
        + be16(0, 0, 3)  # sequence of three
        + be16(32, 0, 1)  # back out of one
        + be16(6, 3)
        + be32(25, 150, 150)
        + be16(0)
        + be16(52, 2)
        + text("sounds/tap.mp3")
        + be32(0)
        + be16(0)
        + be16(44, 1)
        + be32(4)  # spin took the first free id
        + be16(0)
    )
    assert records[4 * len(empty) + len(spin) + len(fly) + len(empty) :].startswith(grow)
    assert records.endswith(empty * (906 - 8))

    assert (out / "Scene/music.bin").read_bytes() == be16(1) + text("tap.mp3")
    assert actions.action_ids(src) == {"nothing": 0, "grow": 7, "spin": 4, "fly": 5}
    assert music.sound_ids(src) == {"tap.mp3": 0, "sounds/tap.mp3": 0}

    again = tmp_path / "again"
    assert run(src, again).returncode == 0
    assert (again / "gameaction.bin").read_bytes() == data


def test_a_pinned_id_past_the_padding_extends_the_file(src, tmp_path):
    (src / "actions/late.yaml").write_text("- {name: late, id: 1200, action: hide}\n")
    out = tmp_path / "out"
    assert run(src, out).returncode == 0, "compile failed"
    assert actions.action_ids(src)["late"] == 1200
    count, records = section2((out / "gameaction.bin").read_bytes())
    assert count == be16(1201)
    assert records.endswith(empty * (1200 - 906) + bytes([0]) + be16(1) + be16(50, 0, 0))


@pytest.mark.parametrize(
    "name,text,where",
    [
        ("actions/ui.yaml", "- name: a\n  action: {wobble: {}}\n", "ui.yaml:2: unknown action kind 'wobble'"),
        ("actions/ui.yaml", "- name: a\n  action: {fade_in: {duration: 0.125}}\n", "steps of 0.01"),
        ("actions/ui.yaml", "- name: a\n  action: {move_to: {duration: 1}}\n", "ui.yaml:2: `move_to` needs `position`"),
        ("actions/ui.yaml", "- name: a\n  action: {hide: {speed: 1}}\n", "`hide` has no parameter 'speed'"),
        ("actions/ui.yaml", "- name: a\n  action: {run_action: {action: b}}\n", "there is no action 'b'"),
        ("actions/ui.yaml", "- name: a\n  action: {play_sound: {sound: sounds/x.mp3}}\n", "no sounds.yaml makes"),
        ("actions/ui.yaml", "- name: a\n  action: {sequence: []}\n", "`sequence` takes a list of at least one"),
        ("actions/ui.yaml", "- {name: a, id: 2, action: hide}\n", "ui.yaml:1: ids 0 to 3 must do nothing"),
        ("actions/ui.yaml", "- {name: a, id: 9}\n- {name: b, id: 9}\n", "ui.yaml:2: id 9 is also pinned by a"),
        ("actions/ui.yaml", "- {name: a}\n- {name: a}\n", "ui.yaml:2: action a is also defined"),
        ("actions/ui.yaml", "- name: a\n  action: {unused_59: {}}\n", "unknown action kind 'unused_59'"),
        ("sounds/music.yaml", "sounds:\n  - tap.mp3\n  - none.mp3\n", "music.yaml:3: no sounds.yaml makes sounds/none"),
        ("sounds/music.yaml", "sounds:\n  - sounds/tap.mp3\n", "music.yaml:2: sounds/tap.mp3: give the bare"),
    ],
)
def test_faults_name_the_file_and_line(src, tmp_path, name, text, where):
    (src / name).write_text(text)
    result = run(src, tmp_path / "out")
    assert result.returncode == 1
    assert where in result.stderr, result.stderr
