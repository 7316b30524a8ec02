"""The level rule: readable grids into the level tables, every fault as file:line, the same bytes every run."""

import json
import shutil
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))

from qbcontent.errors import ContentError  # noqa: E402
from qbcontent.rules import levels  # noqa: E402

PLAIN_ROW = ". . . . . . . . ."


def board(rows=None, extra=""):
    rows = rows or [PLAIN_ROW] * 9
    body = "\n".join(" " * 10 + r for r in rows)
    return f"      - grid: |\n{body}\n{extra}"


def level(boards=None, extra=""):
    return (
        "  - moves: 20\n"
        "    colours: {red: 30, blue: 20, green: 10}\n"
        "    goals: {red: 5, score: 1000}\n"
        "    stars: [10, 20, 30]\n"
        f"{extra}"
        "    boards:\n" + (boards or board())
    )


@pytest.fixture
def content(tmp_path):
    src = tmp_path / "content"
    (src / "levels" / "main").mkdir(parents=True)
    shutil.copy(ROOT / "content" / "levels" / "legend.yaml", src / "levels" / "legend.yaml")
    return src


def write(content, text, name="001.yaml", table="main"):
    path = content / "levels" / table / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    return path


def tables(content):
    return levels.compile_tables(content)


def definitions(text):
    lines = text.rstrip("\n").split("\n")
    assert lines[0] == "id\tlevel"
    out = []
    for n, line in enumerate(lines[1:], 1):
        number, definition = line.split("\t")
        assert int(number) == n
        out.append(json.loads(definition))
    return out


def test_grids_become_the_definitions_the_game_reads(content):
    rows = [PLAIN_ROW] * 9
    rows[0] = "# gen . . . . . . #"
    rows[4] = ". . r+w2 rh . _ . . ."
    rows[8] = ". . . . exit+< . tb1+border-ul . ."
    write(content, "first: 1\nlevels:\n" + level(board(rows)))
    out = tables(content)
    assert set(out) == set(levels.TABLES.values())
    assert out["levels/weekevent_level.tsv"] == "id\tlevel\n"
    (d,) = definitions(out["levels/levelinfo.tsv"])
    assert d["levelId"] == 1 and d["Move_Count"] == 20 and d["Block_Kind_Count"] == 3
    assert d["mColor"] == [1, 4, 5] and d["mTypeColor"] == [30, 10, 20]
    assert d["Target"] == [[1, 5], [131, 1000]]
    (area,) = d["Area_Total"]
    assert area["Order"] == 0
    assert area["Board"][0] == [0, 1, 1, 1, 1, 1, 1, 1, 0]
    assert area["Candy"][4] == [0, 0, 1, 60, 0, -1, 0, 0, 0]
    assert area["Bottom"][4][2] == 21
    assert area["Gravity"][8][4] == 201
    assert area["Top"][8][6] == 110 and area["Top2"][8][6] == 205
    # Lists are in board coordinates: the grid's top row is board row 8.
    assert area["Area_Block_Create_Total"] == [[1, 8]]
    assert area["Area_Block_Box_Total"] == [[4, 0]]
    assert "Bottom2" not in area  # nothing there


def test_boards_links_portals_and_spawns(content):
    two = board(extra="        links: [{from: [0, 4, 8], to: [1, 4, 0]}]\n") + board()
    spawn = "    spawn: {falls: [{kind: shell, p: 40, total: 3}, {kind: vstripe}], eggs: [{kind: red, p: 100}]}\n"
    portals = "    portals: [{from: [0, 0, 0], to: [1, 8, 8]}]\n"
    write(content, "first: 1\nlevels:\n" + level(two, spawn + portals))
    (d,) = definitions(tables(content)["levels/levelinfo.tsv"])
    assert [a["Order"] for a in d["Area_Total"]] == [0, 1]
    assert d["Area_Total"][0]["Area_Block_Connect_Total"] == [[0, 4, 0, 1, 4, 8]]
    assert d["portals"] == [{"id": 500, "p1": {"x": 0, "y": 8, "z": 0}, "p2": {"x": 8, "y": 0, "z": 1}}]
    assert d["generate"]["falls"] == [
        {"id": 410, "p": 40, "t": 3, "i": 0, "c": 0, "r": 0},
        {"id": 50, "p": 0, "t": 0, "i": 0, "c": 0, "r": 0},
    ]


def test_files_hold_twenty_five_levels_and_ids_run_on(content):
    write(content, "first: 1\nlevels:\n" + level() * 25)
    write(content, "first: 26\nlevels:\n" + level() * 2, name="026.yaml")
    ids = [d["levelId"] for d in definitions(tables(content)["levels/levelinfo.tsv"])]
    assert ids == list(range(1, 28))


def bad_row(row):
    rows = [PLAIN_ROW] * 9
    rows[3] = row
    return board(rows)


def belt_loop(third):
    """A loop of four belts in rows 3 and 4, and `third` beside it (a belt feeding the loop makes a tail)."""
    rows = [PLAIN_ROW] * 9
    rows[3] = f"conveyor-cr conveyor-cd {third} . . . . . ."
    rows[4] = "conveyor-cu conveyor-cl . . . . . . ."
    return board(rows)


@pytest.mark.parametrize(
    "text,line,message",
    [
        ("first: 1\nlevels:\n" + level(bad_row(". . zz . . . . . .")), 12, "unknown cell code `zz`"),
        ("first: 1\nlevels:\n" + level(bad_row(". . r+b . . . . . .")), 12, "two pieces in one cell"),
        ("first: 1\nlevels:\n" + level(bad_row(". . w1+w2 . . . . . .")), 12, "two floors of one layer"),
        ("first: 1\nlevels:\n" + level(bad_row(". . . . . . . .")), 12, "a row has nine cells, not 8"),
        ("first: 1\nlevels:\n" + level(bad_row(". r r r . . . . .")), 12, "already make a run"),
        ("first: 1\nlevels:\n" + level(bad_row(". r rh+w1 rv . . . . .")), 12, "already make a run"),
        ("first: 1\nlevels:\n" + level(bad_row(". . # . . . . . .").replace(" # ", " #+r ")), 12, "'#' stands alone"),
        ("first: 1\nlevels:\n" + level(bad_row(". r r tb1+r . . . . .")), 0, ""),
        ("first: 1\nlevels:\n" + level().replace("red: 5", "yellow: 5"), 5, "goal yellow: yellow is not a colour"),
        ("first: 2\nlevels:\n" + level(), 1, "`first` is 1, 26, 51"),
        ("first: 1\nlevels:\n" + level() * 26, 1, "one to 25 levels"),
        ("first: 1\nlevels:\n" + level(extra="    mooves: 3\n"), 3, "level 1 has no `mooves`"),
        ("first: 1\nlevels:\n" + level().replace("red: 5", "rad: 5"), 5, "`goals`: unknown name 'rad'"),
        (
            "first: 1\nlevels:\n" + level(board(extra="        links: [{from: [0, 0, 0], to: [3, 0, 0]}]\n")),
            18,
            "`to`: there is no board 3",
        ),
        (
            "first: 1\nlevels:\n" + level(extra="    portals: [{from: [0, 0, 0], to: [0, 0, 9]}]\n"),
            7,
            "column and row run from 0 to 8",
        ),
        (
            "first: 1\nlevels:\n" + level(extra="    spawn: {falls: [{kind: shell, p: 60}, {kind: rock, p: 50}]}\n"),
            7,
            "the chances add up to 110",
        ),
        (
            "first: 1\nlevels:\n" + level(extra="    spawn: {eggs: [{kind: red, p: 60}]}\n"),
            7,
            "give one entry p 0",
        ),
        ("first: 1\nlevels:\n" + level().replace("{red: 30,", "{red: 0,"), 4, "a weight above 0"),
        ("first: 1\nlevels:\n" + level().replace("[10, 20, 30]", "[10, 20]"), 6, "three scores"),
        ("first: 1\nlevels:\n" + level().replace("red: 5", "vstripe-orange: 5"), 5, "reads it as any-hstripe"),
        ("first: 1\nlevels:\n" + level().replace("[10, 20, 30]", "[0, 0, 0]"), 6, "each above the last"),
        ("first: 1\nlevels:\n" + level().replace("[10, 20, 30]", "[10, 30, 20]"), 6, "each above the last"),
        ("first: 1\nlevels: [\n", 3, "expected the node content"),
        ("first: 1\nlevels:\n" + level(bad_row(". conveyor-r . . . . . . .")), 12, "no portal 500 takes its load"),
        ("first: 1\nlevels:\n" + level(belt_loop("conveyor-l")), 12, "closed neither by a loop nor by a portal"),
        ("first: 1\nlevels:\n" + level(belt_loop(".")), 0, ""),
        (
            "first: 1\nlevels:\n"
            + level(
                bad_row("conveyor-r conveyor-r conveyor-r . . . . . ."),
                "    portals: [{from: [0, 2, 3], to: [0, 0, 3]}]\n",
            ),
            0,
            "",
        ),
        (
            "first: 1\nlevels:\n"
            + level(
                bad_row("conveyor-r conveyor-r . . . . . . .") + board(),
                "    portals: [{from: [0, 1, 3], to: [1, 0, 3]}]\n",
            ),
            13,
            "has its portal on another board",
        ),
        ("first: 1\nlevels:\n" + level(bad_row("> < . . . . . . .")), 12, "a cycle of gravity or links"),
        (
            "first: 1\nlevels:\n"
            + level(
                board(extra="        links: [{from: [0, 4, 8], to: [1, 4, 0]}]\n")
                + board(extra="        links: [{from: [1, 4, 8], to: [0, 4, 0]}]\n")
            ),
            9,
            "a cycle of gravity or links",
        ),
        (
            "first: 1\nlevels:\n" + level(extra="    spawn: {falls: [{kind: rock, p: 100}]}\n"),
            7,
            "`falls`: kind 90 never moves",
        ),
        (
            "first: 1\nlevels:\n" + level(extra="    spawn: {eggs: [{kind: block1, p: 100}]}\n"),
            7,
            "`eggs`: kind 10 never moves",
        ),
        ("first: 1\nlevels:\n" + level(bad_row(". . bk1+charger . . . . . .")), 12, "a charger cannot hold kind 10"),
        (
            "first: 1\nlevels:\n" + level(bad_row(". . elf-red . . . . . .")),
            12,
            "need 4 colours or more, the level has 3",
        ),
        ("first: 1\nlevels:\n" + level(bad_row(". . change-ball-blue . . . . . .")), 12, "need 4 colours or more"),
        (
            "first: 1\nlevels:\n" + level(extra="    spawn: {falls: [{kind: elf-red, p: 100}]}\n"),
            7,
            "need 4 colours or more",
        ),
        ("first: 1\nlevels:\n" + level(bad_row(". . r+charger . . . . . .")), 0, ""),
        # The explorer and her gift never move; her energy pieces match by colour like the fruit they carry.
        (
            "first: 1\nlevels:\n" + level(bad_row(". . explore-girl+charger . . . . . .")),
            12,
            "a charger cannot hold kind 440",
        ),
        (
            "first: 1\nlevels:\n" + level(extra="    spawn: {falls: [{kind: explore-gift, p: 100}]}\n"),
            7,
            "`falls`: kind 441 never moves",
        ),
        (
            "first: 1\nlevels:\n" + level(bad_row(". explore-energy-red r explore-energy-red . . . . .")),
            12,
            "already make a run",
        ),
    ],
    ids=lambda v: v if isinstance(v, str) and "\n" not in v else None,
)
def test_faults_name_the_file_and_line(content, text, line, message):
    path = write(content, text)
    if not message:  # a piece under a treasure box takes part in no run
        tables(content)
        return
    with pytest.raises(ContentError) as caught:
        tables(content)
    report = str(caught.value)
    assert report.startswith(f"{path}:{line}: ") and message in report.splitlines()[0], report


def test_every_fault_is_reported_and_gaps_too(content):
    write(content, "first: 1\nlevels:\n" + level(bad_row(". . zz . . . . . .")) + level(bad_row("x . . . . . . . .")))
    write(content, "first: 51\nlevels:\n" + level(), name="051.yaml")
    with pytest.raises(ContentError) as caught:
        tables(content)
    report = str(caught.value)
    assert "unknown cell code `zz`" in report and "unknown cell code `x`" in report
    assert "main level 3 is missing" in report and "main level 50 is missing" in report


def test_the_compiler_writes_the_same_tables_every_run(content, tmp_path):
    write(content, "first: 1\nlevels:\n" + level() * 3)
    outs = []
    for name in ("a", "b"):
        out = tmp_path / name
        result = subprocess.run(
            [sys.executable, str(ROOT / "tools" / "content" / "compile"), "--src", str(content), "--out", str(out)],
            capture_output=True,
            text=True,
        )
        assert result.returncode == 0, result.stderr
        outs.append({p.name: p.read_bytes() for p in (out / "levels").iterdir()})
    assert outs[0] == outs[1] and len(outs[0]) == 3


def test_the_game_levels_compile(tmp_path):
    out = tables(ROOT / "content")
    assert len(definitions(out["levels/levelinfo.tsv"])) >= 30


@pytest.mark.parametrize(
    "text,line,message",
    [
        ("first: 1\nlevels:\n" + level().replace("red: 5", "block2: 5"), 5, "level 1: goal block2 never counts"),
        ("first: 1\nlevels:\n" + level().replace("red: 5", "wood3: 5"), 5, "level 1: goal wood3 never counts"),
        ("first: 1\nlevels:\n" + level().replace("red: 5", "mask: 5"), 5, "level 1: goal mask never counts"),
        ("first: 1\nlevels:\n" + level(bad_row(". . time-shell2 . . . . . .")), 3, "time shells need a timed level"),
        (
            "first: 1\nlevels:\n"
            + level(extra="    spawn: {falls: [{kind: time-shell3, p: 10}, {kind: red, p: 0}]}\n"),
            3,
            "time shells need a timed level",
        ),
        (
            "first: 1\nlevels:\n" + level(bad_row(". . time-shell1 . . . . . .")).replace("red: 5", "timed-shell: 5"),
            0,
            "",
        ),
        ("first: 1\nlevels:\n" + level(bad_row(". . sh+charger . . . . . .")), 0, ""),
    ],
    ids=lambda v: v if isinstance(v, str) and "\n" not in v else None,
)
def test_levels_the_obstacle_rules_cannot_play_are_refused(content, text, line, message):
    path = write(content, text)
    if not message:
        tables(content)
        return
    with pytest.raises(ContentError) as caught:
        tables(content)
    report = str(caught.value)
    assert report.startswith(f"{path}:{line}: ") and message in report.splitlines()[0], report
