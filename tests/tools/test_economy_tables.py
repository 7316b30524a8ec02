"""The shipped editor tables: they compile, and each rule the game relies on names the table file and row."""

import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"
# An animation named "file/action"; link targets ("to: type/row") look alike and are left alone.
NAMED_ANIMATION = re.compile(r"(?<!to): [a-z][a-z0-9_]*/[A-Za-z0-9_]+([,}])")


def run(src, out):
    return subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out)], capture_output=True, text=True
    )


@pytest.fixture
def src(tmp_path):
    src = tmp_path / "content"
    shutil.copytree(ROOT / "content" / "tables", src / "tables")
    # Only the tables: animation names would need the scene's animation sources, so they stand down to none.
    for path in (src / "tables").glob("*.yaml"):
        path.write_text(NAMED_ANIMATION.sub(r": [-1, -1]\1", path.read_text()))
    return src


def replace(src, name, old, new):
    path = src / "tables" / f"{name}.yaml"
    text = path.read_text()
    assert old in text
    path.write_text(text.replace(old, new, 1))
    return path


def drop_last_row(src, name):
    path = src / "tables" / f"{name}.yaml"
    lines = path.read_text().rstrip("\n").split("\n")
    path.write_text("\n".join(lines[:-1]) + "\n")
    return path


def test_the_shipped_tables_compile(src, tmp_path):
    result = run(src, tmp_path / "out")
    assert result.returncode == 0, result.stderr


@pytest.mark.parametrize("name", ["item", "booster", "combo", "effect"])
def test_tables_read_by_position_need_every_row(src, tmp_path, name):
    path = drop_last_row(src, name)
    result = run(src, tmp_path / "out")
    assert result.returncode == 1
    assert f"{path}:" in result.stderr and "needs exactly" in result.stderr, result.stderr


@pytest.mark.parametrize(
    "name,old,new,message",
    [
        ("item", "{to: item/hammer, value1: 1}, ", "", None),  # still a pick with other links: fine
        (
            "item",
            "links: [{to: item/hour_hammer, value1: 1}",
            "links: [{to: item/hour_hammer, value1: 0}",
            "picks at random",
        ),
        ("reward", "{name: hammer_1, item: 1, count: 1}", "{name: hammer_1, item: 1, count: 0}", "pays nothing"),
        (
            "new_effect",
            "  - {name: g3_all,",
            "  - {name: g3_more, group: 3, anim: [-1, -1], skeleton: '', animation: '', "
            "particle: '', bone_group: '', bones: ''}\n  - {name: g3_all,",
            "group 3 needs 1 rows",
        ),
    ],
)
def test_each_table_rule_names_the_file(src, tmp_path, name, old, new, message):
    path = replace(src, name, old, new)
    result = run(src, tmp_path / "out")
    if message is None:
        assert result.returncode == 0, result.stderr
        return
    assert result.returncode == 1
    assert f"{path}:" in result.stderr and message in result.stderr, result.stderr


def test_video_weights_must_pick_something(src, tmp_path):
    path = src / "tables" / "ad_reward.yaml"
    path.write_text(path.read_text().replace("weight: 1", "weight: 0"))
    result = run(src, tmp_path / "out")
    assert result.returncode == 1 and "sum to at least 1" in result.stderr
