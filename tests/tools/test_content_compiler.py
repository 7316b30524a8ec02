"""The content compiler: same bytes every run, only changed inputs rebuilt, faults reported as file:line."""

import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"
KIT = ROOT / "content" / "art" / "kit"


def run(src, out):
    return subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out), "--verbose"],
        capture_output=True,
        text=True,
    )


@pytest.fixture
def content(tmp_path):
    src = tmp_path / "content"
    (src / "art").mkdir(parents=True)
    (src / "art" / "kit").symlink_to(KIT)
    feature = src / "feature"
    feature.mkdir()
    (feature / "dot.svg.j2").write_text(
        textwrap.dedent(
            """\
        {% import "kit/kit.svg.j2" as kit %}
        <svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
        <defs>{{ kit.lit("d", colour) }}</defs>
        {{ kit.body("d", "M20,4 A16,16 0 1 1 19.9,4 Z", colour, 3, [14, 12, 6, 3]) }}
        </svg>
        """
        )
    )
    (feature / "pictures.yaml").write_text(
        textwrap.dedent(
            """\
        - out: img/red.png
          svg: dot.svg.j2
          size: [40, 40]
          params: {colour: "#F0323C"}
        - out: img/blue.jpg
          svg: dot.svg.j2
          size: [40, 40]
          params: {colour: "#2E8BF5"}
        """
        )
    )
    (feature / "sheets.yaml").write_text(
        textwrap.dedent(
            """\
        - out: dots.plist
          frames:
            - {name: dots/red.png, svg: dot.svg.j2, size: [40, 40], params: {colour: "#F0323C"}}
            - {name: dots/green.png, svg: dot.svg.j2, size: [30, 30], params: {colour: "#4CC83C"}}
        """
        )
    )
    (feature / "sounds.yaml").write_text(
        textwrap.dedent(
            """\
        - out: sounds/pop.mp3
          effect: {instrument: bell, notes: [[0, 0, 0.1], [0.08, 2, 0.1]]}
        """
        )
    )
    (feature / "settings.json").write_text('{"a": 1}')
    (feature / "files.yaml").write_text("- out: settings.json\n  src: settings.json\n")
    return src


def snapshot(out):
    return {
        p.relative_to(out).as_posix(): p.read_bytes()
        for p in sorted(out.rglob("*"))
        if p.is_file() and p.name != ".content-cache.json"
    }


def test_same_bytes_every_run_and_only_changes_rebuild(content, tmp_path):
    first, second = tmp_path / "a", tmp_path / "b"
    assert run(content, first).returncode == 0
    assert run(content, second).returncode == 0
    assert snapshot(first) == snapshot(second)
    assert set(snapshot(first)) == {
        "img/red.png",
        "img/blue.jpg",
        "dots.plist",
        "dots.png",
        "sounds/pop.mp3",
        "settings.json",
    }
    plist = (first / "dots.plist").read_text()
    assert "<key>dots/green.png</key>" in plist and "<string>dots.png</string>" in plist

    again = run(content, first)
    assert "made" not in again.stderr.replace("0 made", "")

    (content / "feature" / "settings.json").write_text('{"a": 2}')
    changed = run(content, first)
    assert "content: made settings.json" in changed.stderr
    assert "img/red.png" not in changed.stderr


@pytest.mark.parametrize(
    "manifest,text,where",
    [
        (
            "pictures.yaml",
            "- out: x.png\n  svg: missing.svg.j2\n  size: [4, 4]\n",
            "pictures.yaml:1: missing.svg.j2 does not exist",
        ),
        ("pictures.yaml", "- out: x.png\n  svg: dot.svg.j2\n  size: [4]\n", "pictures.yaml:1: `size` must be"),
        (
            "sounds.yaml",
            "- out: a.mp3\n  effect: {notes: []}\n- out: b.mp3\n  loop: {bars: 2}\n",
            "sounds.yaml:3: a loop lasts",
        ),
        ("files.yaml", "- out: bad.json\n  src: bad.json\n", "bad.json:1: not JSON"),
        (
            "sheets.yaml",
            "- out: s.plist\n  frames:\n    - {name: a, svg: dot.svg.j2, size: [4, 4]}\n    - {name: a, svg: dot.svg.j2, size: [4, 4]}\n",
            "sheets.yaml:4: frame a is given twice",
        ),
        ("pictures.yaml", "- out: x.png\n  svg: [\n", "pictures.yaml:"),
    ],
)
def test_faults_name_the_file_and_line(content, tmp_path, manifest, text, where):
    (content / "feature" / "bad.json").write_text("{nope")
    (content / "feature" / manifest).write_text(text)
    result = run(content, tmp_path / "out")
    assert result.returncode == 1
    assert where in result.stderr


def test_two_entries_may_not_make_one_file(content, tmp_path):
    (content / "feature" / "files.yaml").write_text("- out: img/red.png\n  src: settings.json\n")
    result = run(content, tmp_path / "out")
    assert result.returncode == 1 and "img/red.png is also made by" in result.stderr


@pytest.mark.parametrize(
    "expression,expected",
    [
        ("'#F0323C' | darken(0.5)", "#78181C"),  # darker in its own hue, never grey
        ("'#2E8BF5' | lighten(1)", "#FFFFFF"),
        ("mix('#000000', '#FFFFFF', 0.5)", "#808080"),
        ("(50 + 40 * cos(-90)) | round(3)", "50.0"),  # angles are in degrees: -90 points up
        ("(50 + 40 * sin(-90)) | round(3)", "10.0"),
        ("(cos(60) + sin(30)) | round(6)", "1.0"),
    ],
)
def test_template_helpers(tmp_path, expression, expected):
    sys.path.insert(0, str(COMPILE.parent))
    from qbcontent import svgkit

    assert svgkit.environment(tmp_path).from_string("{{ " + expression + " }}").render() == expected
