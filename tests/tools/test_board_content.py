"""The board's content: the shipped tables and animations keep what the rules wait for, and each broken promise is a
fault that names its source. The content is copied and compiled once; each case edits one file, compiles and puts
the file back, so only the jobs of that file run again."""

import json
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"
# What the tables and animations need; pictures, sheets and sounds are left out to keep the build short. The item
# icons draw the dice and the chips with the templates of their features' art.
COPIED = ["tables", "scene", "animation", "particles", "art/kit"]
TEMPLATES_OF = ["board", "dice", "timed"]


def run(src, out):
    return subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out), "--jobs", "4"],
        capture_output=True,
        text=True,
    )


@pytest.fixture(scope="module")
def built(tmp_path_factory):
    base = tmp_path_factory.mktemp("board")
    src = base / "content"
    for part in COPIED:
        shutil.copytree(ROOT / "content" / part, src / part)
    for part in TEMPLATES_OF:
        (src / part).mkdir()
        for path in (ROOT / "content" / part).iterdir():
            if path.name.endswith(".svg.j2") or (part == "board" and path.name.endswith(".skeleton.yaml")):
                shutil.copy(path, src / part / path.name)
    result = run(src, base / "out")
    assert result.returncode == 0, result.stderr
    return src, base / "out"


def test_the_board_content_compiles_with_its_timings(built):
    src, out = built
    assert (out / "EFFECT" / "new_effects.json").is_file() and (out / "gamedata.bin").is_file()


CASES = [
    # The ray's select comes so late that the last strike misses the colour bomb's boom.
    (
        "board/rainbow_ray.skeleton.yaml",
        "{time: 0.15, name: select}",
        "{time: 0.35, name: select}",
        "after the last strike",
    ),
    ("board/rainbow_ray.skeleton.yaml", "collision: [0, -15, 100, 15]", "collision: [0, -15, 0, 15]", "with a width"),
    # A boom before the last strike is queued leaves that strike waiting for ever: the board locks.
    ("board/new_effects.skeleton.yaml", "{time: 1.3, name: boom}", "{time: 1.1, name: boom}", "after the last strike"),
    (
        "board/new_effects.skeleton.yaml",
        "      - {time: 1.0, name: boom}",
        "      - {time: 0.5, name: boom}\n      - {time: 1.0, name: boom}",
        "exactly one event",
    ),
    ("tables/new_effect.yaml", 'animation: "line_bomb_col_1"', 'animation: "line_col_1"', "1.5 s or longer"),
    ("tables/new_effect.yaml", "anim: new_effects/bomb_bomb_3,", "anim: [-1, -1],", "needs an animation that ends"),
    ("tables/booster.yaml", "use_anim: hammers/cross", "use_anim: [-1, -1]", "needs a use animation"),
    ("tables/booster.yaml", "use_anim: hammers/single", "use_anim: hammers/cross", "single hammer's use must last"),
    (
        "tables/element.yaml",
        "death_anim: piece_pop/pop_1_a",
        "death_anim: new_effects/5xiao",
        "3 actions of one length",
    ),
    ("tables/element.yaml", "second_anim: special_appear/appear_50", "second_anim: hammers/single", "0.4 s at most"),
    (
        "tables/element.yaml",
        "death_anim: piece_pop/pop_2_a",
        "death_anim: piece_pops/pop_2_a",
        "no animation 'piece_pops'",
    ),
    (
        "tables/element.yaml",
        "death_anim: piece_pop/pop_2_a",
        "death_anim: piece_pop/pop_2_z",
        "has no action 'pop_2_z'",
    ),
    # The last layer of a box holds the board until its opening ends: without one the board would wait for ever.
    ("tables/element.yaml", "death_anim: tbox/open_1,", "death_anim: [-1, -1],", "opening animation that ends"),
    ("tables/effect.yaml", "name: line_bomb_sparks", "name: line_bomb_spark", "particle group line_bomb_spark"),
    # The dyeing and flip floors turn on the ends of their own animations, and the dyeing floor holds its piece.
    ("board/ranse.skeleton.yaml", "  - {name: show2, collision: [-38, -38, 38, 38]}\n", "", "ranse has no show2"),
    ("board/ranse.skeleton.yaml", "  - {name: yuansu, bone: yuansu}\n", "", "no slot 'yuansu'"),
    ("board/fanban.skeleton.yaml", "  - {name: show01, collision: [-38, -38, 38, 38]}\n", "", "fanban has no show01"),
    ("tables/element.yaml", "look_anim: fanban/stand01_tip01", "look_anim: [-1, -1]", "490 needs a skeleton look"),
    # A battery blasts at its clip's event, a step bomb goes at the end of "dead", a lamp lights with "show_01".
    ("board/dianchi.skeleton.yaml", "- {time: 0.3, name: event_1}", "[]", "must send 'event_1'"),
    ("board/jishizhadan.skeleton.yaml", "  - {name: dead, collision: [-36, -40, 36, 40]}\n", "", "the clip 'dead'"),
    ("board/taideng.skeleton.yaml", "  - {name: show_01, collision: [-36, -40, 36, 40]}\n", "", "the clip 'show_01'"),
    ("board/chongdianqi.skeleton.yaml", "  - {name: release, collision: [-44, -44, 44, 44]}\n", "", "7 actions"),
    ("particles/particles.yaml", "  yeti_jianshe:", "  yeti_jian:", "no particle group yeti_jianshe"),
    # The explorer's walk goes on as her bump ends, and an energy piece trails its particle to her.
    ("board/songshu.skeleton.yaml", "  - {name: zhuangji_you, collision: [-36, -40, 36, 40]}\n", "", "'zhuangji_you'"),
    ("particles/particles.yaml", "  songshu_tltw:", "  songshu_tl:", "no particle group songshu_tltw"),
    # Generated members join the written ones; the same name twice is a fault, not a silent overwrite.
    ("board/portal.skeleton.yaml", "floor: blue_floor}", "floor: purple_floor}", "given twice"),
]


@pytest.mark.parametrize("name,old,new,message", CASES, ids=[f"{c[0]}:{c[3]}" for c in CASES])
def test_a_broken_timing_or_name_is_a_fault_of_its_file(built, name, old, new, message):
    src, out = built
    path = src / name
    text = path.read_text()
    assert old in text
    path.write_text(text.replace(old, new, 1))
    try:
        result = run(src, out)
    finally:
        path.write_text(text)
    assert result.returncode == 1
    assert message in result.stderr, result.stderr
    assert "content/" in result.stderr


def test_generated_animations_take_each_value_numbers_and_all(built):
    src, out = built
    goal = json.loads((out / "EFFECT" / "goal.json").read_text())
    assert {"goal_1_show", "goal_441_tdead", "goal_305_stand"} <= set(goal["animations"])
    assert goal["animations"]["goal_30_show"]["slots"]["icon"]["attachment"][0]["name"] == "k30"
    bomb = json.loads((out / "EFFECT" / "zhadan.json").read_text())
    assert list(bomb["animations"]) == [
        f"{c}zhadan_stand" for c in ("red", "orange", "yellow", "green", "blue", "purple")
    ]
