"""The in-level tutorials against the levels they run on: each swap the hand shows is a move the level's fixed pieces
make, and makes the piece its level is about; each level teaches one thing."""

from pathlib import Path

import pytest
import yaml

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
SIZE = 9
COLOURS = {"red", "orange", "yellow", "green", "blue", "purple"}


def load(name):
    return yaml.safe_load((CONTENT / name).read_text(encoding="utf-8"))


TUTORIALS = {t["index"]: t for t in load("teach/level.yaml")}
TABLE = load("tables/teach.yaml")["rows"]
LEGEND = load("levels/legend.yaml")["codes"]
LEVELS = load("levels/main/001.yaml")["levels"]


def cells(text):
    return [tuple(int(v) for v in cell.split("_")) for cell in text.split(",")]


def board(level):
    """{(x, y): kind name} of the fixed pieces, y counting up from the bottom row as the game's cells do."""
    rows = LEVELS[level - 1]["boards"][0]["grid"].rstrip("\n").split("\n")
    fixed = {}
    for r, row in enumerate(rows):
        for x, token in enumerate(row.split()):
            kind = LEGEND.get(token, "")
            if kind in COLOURS or kind.rsplit("-", 1)[-1] in COLOURS:
                fixed[(x, SIZE - 1 - r)] = kind
    return fixed


def colour(kind):
    return kind.rsplit("-", 1)[-1] if kind else None


def run(fixed, at, step):
    """Length of the run of one colour through `at` along `step` and back."""
    c, n = colour(fixed.get(at)), 1
    for sign in (1, -1):
        x, y = at
        while True:
            x, y = x + sign * step[0], y + sign * step[1]
            if colour(fixed.get((x, y))) != c:
                break
            n += 1
    return n


# Tutorial, its level, and the runs (across, down) the swapped piece must make where it lands.
SWAPS = [(0, 1, (3, 1)), (1, 2, (4, 1)), (2, 3, (3, 3)), (3, 4, (5, 1))]


@pytest.mark.parametrize("index, level, runs", SWAPS)
def test_each_swap_tutorial_shows_its_levels_fixed_move(index, level, runs):
    [step] = TUTORIALS[index]["steps"]
    assert step["type"] == "swap"
    fixed = board(level)
    start, end = cells(step["swap_cells"])
    assert abs(start[0] - end[0]) + abs(start[1] - end[1]) == 1, "a swap joins neighbours"
    assert all(c in fixed for c in cells(step["cells"])), "every highlighted cell holds a fixed piece"
    fixed[start], fixed[end] = fixed[end], fixed[start]
    assert (run(fixed, end, (1, 0)), run(fixed, end, (0, 1))) == runs
    assert end in cells(step["cells"]), "the hole shows where the piece lands"


def test_the_combination_tutorial_swaps_two_special_pieces():
    [step] = TUTORIALS[4]["steps"]
    fixed = board(5)
    assert all(fixed[c] not in COLOURS for c in cells(step["swap_cells"]))


def test_no_level_teaches_both_a_swap_and_a_booster():
    levels = [row["level"] for row in TABLE]
    assert len(levels) == len(set(levels))
    for index, row in enumerate(TABLE):
        teaches_booster = bool(row.get("links"))
        # A booster tutorial first points at its booster on the shelf.
        assert (TUTORIALS[index]["steps"][0]["type"] == "element") == teaches_booster, row["name"]
