"""The content compiler: same bytes every run, only changed inputs rebuilt, faults reported as file:line."""

import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"
KIT = ROOT / "content" / "art" / "kit"


def run(src, out, *extra):
    return subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out), "--verbose", *extra],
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
    """Every output by path, leaving out the compiler's own caches."""
    return {
        p.relative_to(out).as_posix(): p.read_bytes()
        for p in sorted(out.rglob("*"))
        if p.is_file() and not p.relative_to(out).parts[0].startswith(".content-cache")
    }


def made(result):
    """The outputs a run made, from its --verbose lines."""
    assert result.returncode == 0, result.stderr
    prefix = "content: made "
    return {
        out for line in result.stderr.splitlines() if line.startswith(prefix) for out in line[len(prefix) :].split(", ")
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


# A drawing kit of two macros: `rim` is drawn by one picture only, `fill` by every picture, frame and clip piece.
MINI_KIT = """\
{%- macro fill(hue) %}<rect width="20" height="20" fill="{{ hue }}"/>{% endmacro -%}
{#- A note that renders to nothing. -#}
{%- macro rim() %}<circle cx="10" cy="10" r="8" fill="none" stroke="#000000"/>{% endmacro -%}
"""


@pytest.fixture
def kit_content(tmp_path):
    src = tmp_path / "content"
    (src / "art" / "kit").mkdir(parents=True)
    (src / "art" / "kit" / "mini.svg.j2").write_text(MINI_KIT)
    feature = src / "feature"
    feature.mkdir()
    (feature / "tile.svg.j2").write_text(
        '{% import "kit/mini.svg.j2" as kit %}<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">'
        "{{ kit.fill(hue) }}{% if ringed %}{{ kit.rim() }}{% endif %}</svg>\n"
    )
    (feature / "pictures.yaml").write_text(
        "- {out: ringed.png, svg: tile.svg.j2, size: [20, 20], params: {hue: '#F0323C', ringed: true}}\n"
        "- {out: plain.png, svg: tile.svg.j2, size: [20, 20], params: {hue: '#2E8BF5', ringed: false}}\n"
    )
    (feature / "sheets.yaml").write_text(
        "- out: tiles.plist\n  frames:\n"
        "    - {name: t.png, svg: tile.svg.j2, size: [20, 20], params: {hue: '#4CC83C', ringed: false}}\n"
    )
    (feature / "spin.clip.yaml").write_text(
        "pieces:\n  pic: {svg: tile.svg.j2, size: [20, 20], params: {hue: '#FFC629', ringed: false}}\n"
        "frames:\n  still: {elements: [{piece: pic, at: [-10, 10]}]}\n"
        "actions:\n  - name: still\n    sequences:\n      - {frame: still, delay: 60}\n"
    )
    return src


EVERY_DRAWING = {"ringed.png", "plain.png", "tiles.plist", "tiles.png", "ANIMATION/spin.actor", "vfs/spin.png"}


@pytest.mark.parametrize(
    "before,after,rebuilt",
    [
        ('stroke="#000000"', 'stroke="#FFFFFF"', {"ringed.png"}),  # a macro one picture draws
        ('fill="{{ hue }}"', 'fill="{{ hue }}" opacity="0.5"', EVERY_DRAWING),  # a macro everything draws
        ("renders to nothing", "still renders to nothing", set()),  # the kit's file changed, no drawing did
    ],
    ids=["one-user", "every-user", "no-drawing"],
)
def test_a_kit_edit_redraws_exactly_the_drawings_it_changes(kit_content, tmp_path, before, after, rebuilt):
    out = tmp_path / "out"
    assert made(run(kit_content, out)) >= EVERY_DRAWING
    kit = kit_content / "art" / "kit" / "mini.svg.j2"
    assert before in MINI_KIT
    kit.write_text(MINI_KIT.replace(before, after))
    assert made(run(kit_content, out)) == rebuilt
    assert made(run(kit_content, out)) == set()
    fresh = tmp_path / "fresh"
    assert made(run(kit_content, fresh)) >= EVERY_DRAWING
    assert snapshot(out) == snapshot(fresh)
    # Back to the first kit: the same drawings again, and the very first outputs.
    kit.write_text(MINI_KIT)
    assert made(run(kit_content, out)) == rebuilt
    first = tmp_path / "first"
    run(kit_content, first)
    assert snapshot(out) == snapshot(first)


def test_a_broken_kit_is_reported_and_its_drawings_made_once_mended(kit_content, tmp_path):
    out = tmp_path / "out"
    made(run(kit_content, out))
    kit = kit_content / "art" / "kit" / "mini.svg.j2"
    kit.write_text(MINI_KIT.replace("{% endmacro -%}\n{#-", "{% endmacro -%}\n{{ 1 + }}{#-"))
    broken = run(kit_content, out)
    assert broken.returncode == 1 and f"{kit}:2:" in broken.stderr
    kit.write_text(MINI_KIT.replace('stroke="#000000"', 'stroke="#FFFFFF"'))
    assert made(run(kit_content, out)) == {"ringed.png"}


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


def test_the_kits_review_pages_are_drawn_only_when_asked(content, tmp_path):
    samples = content / "art" / "samples"
    samples.mkdir()
    (samples / "pictures.yaml").write_text(
        '- {out: samples/dot.png, svg: ../../feature/dot.svg.j2, size: [40, 40], params: {colour: "#F0323C"}}\n'
    )
    out = tmp_path / "out"
    assert "samples/dot.png" not in made(run(content, out))
    assert not (out / "samples" / "dot.png").exists()
    assert made(run(content, out, "--samples")) == {"samples/dot.png"}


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
