"""The live settings' packaged defaults: the real files pass, and each rule the game relies on names file and line."""

import json
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
COMPILE = ROOT / "tools" / "content" / "compile"
DATA = ROOT / "content" / "data"


def run(src, out):
    return subprocess.run(
        [sys.executable, str(COMPILE), "--src", str(src), "--out", str(out)], capture_output=True, text=True
    )


@pytest.fixture
def src(tmp_path):
    src = tmp_path / "content"
    shutil.copytree(DATA, src / "data")
    return src


def edit(src, name, change):
    path = src / "data" / "remote" / name
    data = json.loads(path.read_text())
    change(data)
    path.write_text(json.dumps(data, indent=2) + "\n")
    return path


def test_the_packaged_defaults_pass_and_are_copied_as_they_are(src, tmp_path):
    result = run(src, tmp_path / "out")
    assert result.returncode == 0, result.stderr
    copied = sorted(p.name for p in (tmp_path / "out" / "data").iterdir())
    assert len(copied) == 38
    assert (tmp_path / "out" / "data" / "seed.json").read_text().strip() == "[]"
    for name in copied:
        assert (tmp_path / "out" / "data" / name).read_bytes() == (src / "data" / "remote" / name).read_bytes()


def setitem(key, value):
    return lambda d: d.__setitem__(key, value)


CASES = [
    ("seed.json", lambda d: d.append({"id": 1, "seed": [3], "moves": 20}), "must be []"),
    ("add_moves.json", setitem("add", 5), '"add" must be 0'),
    ("banner.json", setitem("show", False), '"show" must be true'),
    ("beginner_pack.json", setitem("price", 1), "with a fraction"),
    ("value_off.json", lambda d: d["gift"][0].__setitem__("price", 2), "with a fraction"),
    ("value_off.json", lambda d: d["gift"].pop(), "needs 3 tiers"),
    ("value_off.json", lambda d: d["gift"][1]["gift_items"].__delitem__(slice(1, None)), "second tier"),
    ("value_off.json", lambda d: d["gift"][2]["gift_items"].extend([{"typeId": 0, "num": 1}] * 3), "at most 7"),
    ("value_off.json", lambda d: d["gift"][0].__setitem__("payId", 7), "pay id must be 500-514"),
    ("video_shop.json", lambda d: d["videoshop"].pop(), "3 items"),
    ("video_shop.json", setitem("time", 0), '"time" must be an integer of at least 1'),
    ("reward_video.json", setitem("times", 0), '"times" must be an integer of at least 1'),
    ("show_inter_fail.json", lambda d: d.pop("level"), '"level" must be'),
    ("lucky_spin.json", lambda d: d.pop("spin_show"), '"spin_show"'),
    ("discount_offer.json", setitem("end_time", 1735689601), '"start_time" <= now <= "end_time"'),
    ("discount_offer.json", setitem("gift_items", []), "at least one item"),
    ("race.json", setitem("duration", 60), "must cover now"),
    ("race.json", setitem("start_time", "soon"), "must read as"),
    ("sign.json", setitem("unlock_level", 5), '"unlock_level" must be 21'),
    ("race.json", setitem("open_level", 90), '"open_level" must be about 60'),
]


@pytest.mark.parametrize("name,change,message", CASES)
def test_a_broken_rule_names_the_file_and_line(src, tmp_path, name, change, message):
    path = edit(src, name, change)
    result = run(src, tmp_path / "out")
    assert result.returncode == 1
    assert f"{path}:" in result.stderr and message in result.stderr, result.stderr
    line = int(result.stderr.split(f"{path}:")[1].split(":")[0])
    assert line >= 1


def test_every_remote_key_needs_its_default(src, tmp_path):
    (src / "data" / "remote" / "streak.json").unlink()
    result = run(src, tmp_path / "out")
    assert result.returncode == 1
    assert "files.yaml:2: no default for streak_control (data/streak.json)" in result.stderr
