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
        # Reward links into another table would be dropped unread.
        ("lose_video", "{to: reward/refresh_1}", "{to: teach_reward/refresh_2}", "pays only links to reward"),
        ("teach_gift", "{to: teach_reward/hammer_2}", "{to: reward/hammer_1}", "pays only links to teach_reward"),
        ("star_need", "stars: 15", "stars: 10", "more stars than the one before"),
        ("star_need", "  - {name: chest_4, stars: 30}\n", "", "need 5 star counts"),
        # The tutorial lookups take the first row of a level, so a second would never run.
        ("teach", "level: 9,", "level: 7,", "one tutorial a level"),
        ("teach", "[{to: booster/cross_hammer}]", "[{to: booster/hammer}]", "already taught"),
        ("teach", "[{to: booster/hammer}]", "[{to: item/hammer}]", "the booster it teaches"),
        ("teach_gift", "level: 9,", "level: 7,", "a level of its own"),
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


@pytest.mark.parametrize(
    "old,new,message",
    [
        ("name: payment_7,", "name: beginner,", "the name payment_7"),
        (
            'pay_id: 7, original_price: "4.99", window0: [-1, -1], window1: [-1, -1], window2: [-1, -1], '
            'big_gift: 0, display_name: "", links: []',
            'pay_id: 7, original_price: "4.99", window0: [-1, -1], window1: [-1, -1], window2: [-1, -1], '
            'big_gift: 0, display_name: "", links: [{to: item/coins, value1: 500}]',
            "product 7 has no links",
        ),
        ("pay_id: 2,", "pay_id: 1,", "pay id 1 is also the product"),
        ("pay_id: 200,", "pay_id: 501,", "granted by its offer"),
        ("pay_id: 200,", "pay_id: 1000,", "granted by its offer"),
        ("pay_id: 15,", "pay_id: 17,", "no product for pay id 15"),
        (
            'price: "0.99", remove_ads: 0, value2: 0, pay_id: 1,',
            'price: "free", remove_ads: 0, value2: 0, pay_id: 1,',
            "decimal text above 0",
        ),
        (
            'pay_id: 1, original_price: "0.99", window0: [-1, -1], window1: [-1, -1], window2: [-1, -1], '
            'big_gift: 0, display_name: ""',
            'pay_id: 1, original_price: "0.99", window0: [-1, -1], window1: [-1, -1], '
            'window2: [-1, -1], big_gift: 0, display_name: "Coins"',
            "show no display name",
        ),
        ('display_name: "Weekly Pack"', 'display_name: ""', "give a `display_name`"),
        ("{to: item/dice_pack, value1: 10}", "{to: item/dice_point, value1: 10}", "link item/dice_pack"),
        ("{to: item/dice_pack, value1: 10}", "{to: item/dice_pack, value1: 0}", "count from 1 to 32767"),
        ("{to: item/hammer, value1: 1}", "{to: reward/hammer_1, value1: 1}", "links item rows"),
    ],
)
def test_products_are_granted_and_counted_once(src, tmp_path, old, new, message):
    path = replace(src, "product", old, new)
    result = run(src, tmp_path / "out")
    assert result.returncode == 1
    assert f"{path}:" in result.stderr and message in result.stderr, result.stderr


@pytest.mark.parametrize(
    "default,old,new,message",
    [
        ("shop", "105", "106", "lists pay id 106, which has no product"),
        ("discount_offer", '"payId": 520', '"payId": 9', "is the discount offer's"),
        ("revival_gift", '"id": 104', '"id": 109', "sells pay id 109"),
        ("reel_pack", '"payId_android": 200', '"payId_android": 201', "sells pay id 201"),
    ],
)
def test_products_match_the_remote_defaults_that_sell_them(src, tmp_path, default, old, new, message):
    shutil.copytree(ROOT / "content" / "data", src / "data")
    path = src / "data" / "remote" / f"{default}.json"
    text = path.read_text()
    assert old in text
    path.write_text(text.replace(old, new, 1))
    result = run(src, tmp_path / "out")
    assert result.returncode == 1
    assert "product.yaml:" in result.stderr and message in result.stderr, result.stderr


def test_animation_columns_name_a_listed_animation(src, tmp_path):
    replace(src, "item", "fly_anim: [-1, -1]", "fly_anim: no_such_clip/1")
    result = run(src, tmp_path / "out")
    assert result.returncode != 0
    assert "item.yaml" in result.stderr and "no_such_clip" in result.stderr
