"""Editor tables, scene files and languages: exact bytes for small sources, and faults that name the file and line."""

import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"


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
            "tables/hardlevel.yaml": """\
                type: hardlevel
                rows:
                  - {name: main, hard: "3,4", veryhard: "", links: [{to: language/fr, value1: 5, value2: -1}]}
                """,
            "tables/language.yaml": """\
                type: language
                rows:
                  - {name: en, point0: [0, 0], point1: [1, -2], text0: English, text1: en}
                  - {name: fr, point0: [0, 0], point1: [0, 0], text0: French, text1: fr}
                """,
            "scene/questvar.yaml": "variables: [{name: a, scope: 1}, {name: b, scope: 2}]\n",
            "scene/flyer.yaml": "groups: [[{first: 5, name: fx, values: [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]}]]\n",
            "scene/scene.yaml": """\
                values: [1, 2, 3, 4]
                classes: [{file: a.x, flagged: true}]
                scenes: [[s1, "", "", ""]]
                images: [{name: g.p, additive: true}]
                """,
            "i18n/languages.yaml": """\
                languages: [en, fr]
                fonts: {en: [A, B], fr: [C, ""]}
                keys: {0: [Hello], 2: [Bye]}
                """,
            "i18n/fr.yaml": "0: {Hello: Bonjour}\n2: {Bye: Salut}\n",
        },
    )
    return src


def test_small_sources_give_the_bytes_of_the_formats(src, tmp_path):
    out = tmp_path / "out"
    result = run(src, out)
    assert result.returncode == 0, result.stderr
    assert (out / "Scene/questvar.bin").read_bytes() == bytes([0, 2, 0, 1, 1, 2])
    flyer = (out / "Scene/flyer.bin").read_bytes()
    assert flyer[:10] == bytes([0, 0, 0, 1, 0, 1, 0, 5, 0, 2]) and flyer[10:12] == b"fx" and len(flyer) == 44
    assert (out / "Scene/scene.config").read_bytes() == bytes(
        [0, 1, 0, 2, 0, 3, 0, 4, 0, 1, 1, 0, 0, 0, 0, 3]
    ) + b"a.x" + bytes([0, 1, 0, 2]) + b"s1" + bytes([0] * 6) + bytes([0, 1, 0, 3]) + b"g.p" + bytes([1])
    french = (out / "i18n/fr/data.bin").read_bytes()
    assert french == (
        bytes([0, 0, 0, 1, 0, 0, 0, 0, 0, 7])
        + b"Bonjour"
        + bytes([0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 5])
        + b"Salut"
        + bytes([0, 0, 0, 0])
    )
    assert (out / "i18n/en/data.bin").read_bytes() == bytes(16)
    tables = (out / "gamedata.bin").read_bytes()
    assert tables[:2] == bytes([0, 53])  # types 0 to 52, the unused ones empty
    assert bytes([0, 9]) + b"hardlevel" + bytes([0, 2, 0, 0, 0, 0, 0, 0, 0, 0]) in tables
    # Row main of hardlevel: one link to language row 1 (fr) with 5 and -1, then two cells.
    assert bytes([0, 1, 0, 1, 0, 35, 0, 1, 0, 5, 0xFF, 0xFF, 0, 2, 0, 3]) + b"3,4" + bytes([0, 0]) in tables
    # Row en of language: two points, two texts.
    assert bytes([0, 0, 0, 4, 0, 0, 0, 0, 0, 1, 0xFF, 0xFE, 0, 7]) + b"English" + bytes([0, 2]) + b"en" in tables
    again = tmp_path / "again"
    assert run(src, again).returncode == 0
    for name in ("gamedata.bin", "i18n/i18n.bin", "Scene/scene.config"):
        assert (out / name).read_bytes() == (again / name).read_bytes()


@pytest.mark.parametrize(
    "name,text,where",
    [
        ("tables/hardlevel.yaml", "type: nosuch\nrows: []\n", "hardlevel.yaml:1: unknown table type"),
        (
            "tables/hardlevel.yaml",
            "type: hardlevel\nrows:\n  - {name: main, hard: x}\n",
            "hardlevel.yaml:3: `veryhard` is missing",
        ),
        (
            "tables/hardlevel.yaml",
            "type: hardlevel\nrows:\n  - {name: main, hard: x, veryhard: y, colour: 1}\n",
            "hardlevel.yaml:3: hardlevel has no column `colour`",
        ),
        (
            "tables/hardlevel.yaml",
            "type: hardlevel\nrows:\n  - {name: m, hard: x, veryhard: y}\n  - {name: m, hard: x, veryhard: y}\n",
            "hardlevel.yaml:4: row m is given twice",
        ),
        (
            "tables/hardlevel.yaml",
            "type: hardlevel\nrows:\n  - name: m\n    hard: x\n    veryhard: y\n    links:\n      - {to: language/de}\n",
            "hardlevel.yaml:7: link to unknown row 'language/de'",
        ),
        (
            "tables/language.yaml",
            "type: language\nrows:\n  - {name: en, point0: [0], point1: [0, 0], text0: a, text1: b}\n",
            "language.yaml:3: `point0` must be a point",
        ),
        (
            "scene/questvar.yaml",
            "variables:\n  - {name: a, scope: 300}\n",
            "questvar.yaml:2: `scope` must be an integer",
        ),
        ("i18n/fr.yaml", "0: {Goodbye: Au revoir}\n", "fr.yaml:1: 'Goodbye' is not a key of kind 0"),
        ("i18n/languages.yaml", "languages: []\n", "languages.yaml:1: `languages` must list"),
    ],
)
def test_faults_name_the_file_and_line(src, tmp_path, name, text, where):
    (src / name).write_text(text)
    result = run(src, tmp_path / "out")
    assert result.returncode == 1
    assert where in result.stderr, result.stderr
