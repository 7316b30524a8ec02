"""The prize wheels through real touches. The revival wheel comes from the revive offer's video button: its free
spin lands a player's first spins on the revive, and the level goes on with five more moves; a second tap spins no
second time, and a game killed while the wheel turns has spun nothing. The lucky wheel, which no flow offers, opens
set up by name: its prize is granted once, after the wheel stops, and a kill during the spin grants nothing."""

import json

from test_losing import finish_quit, popups, returning_player, start_level, step_until, stored, tap, tree, waste_moves

SPIN_KEYS = ["UserDefault_SpinCount", "UserDefault_FreeSpinTime"]
# What the wheels pay, as the player data stores it.
ITEM_KEYS = [
    "Gold",
    "SecondaryGold",
    "BoosterCount",
    "TimeLimitBooster",
    "FreePowerAllTime",
    "IsBoundlessPower",
]


def holdings(user_dir):
    return stored(user_dir, ITEM_KEYS)


def kept_after_restart(before, after):
    """The holdings of a new run are those of the last: unlimited energy only runs down as its time passes."""
    clock = "FreePowerAllTime"
    same = {k: v for k, v in after.items() if k != clock} == {k: v for k, v in before.items() if k != clock}
    return same and int(after.get(clock, "0")) <= int(before.get(clock, "0"))


def to_the_revival_wheel(headless, tmp_path):
    game = returning_player(headless, tmp_path)
    start_level(game)
    waste_moves(game)
    assert game.ask("step 40") == "done"
    tap(game, "more_5_b/bt6", 30)
    assert popups(game) == ["spin"]
    shown = tree(game, "spin")
    assert shown["bt1"]["visible"], "the first spin is free"
    return game


def test_the_revival_wheel_revives_once_and_keeps_its_spin(headless, tmp_path):
    game = to_the_revival_wheel(headless, tmp_path)
    tap(game, "spin/bt1", 2)
    # The decline is off while the wheel turns, and a second press spins nothing more.
    assert game.ask("tap spin/bt2") == "done"
    assert game.ask("step 60") == "done"
    assert popups(game) == ["spin"]
    assert step_until(game, lambda: popups(game) == [], ticks=60)
    level = json.loads(game.ask("board"))
    assert level["moves"] == 5
    kept = finish_quit(game, tmp_path, SPIN_KEYS)
    assert kept["UserDefault_SpinCount"] == "1"
    # The next free spin is 48 hours after this one.
    assert int(kept["UserDefault_FreeSpinTime"]) > 1700000600 + 172000


def test_a_game_killed_while_the_revival_wheel_turns_has_spun_nothing(headless, tmp_path):
    game = to_the_revival_wheel(headless, tmp_path)
    tap(game, "spin/bt1", 120)
    game.kill()
    kept = stored(str(tmp_path), SPIN_KEYS)
    assert "UserDefault_SpinCount" not in kept or kept["UserDefault_SpinCount"] == "0"


def lucky_wheel(headless, tmp_path):
    game = returning_player(headless, tmp_path, gold=10)
    assert game.ask("open zhuanpan") == "done"
    assert game.ask("step 40") == "done"
    assert tree(game, "zhuanpan")["or16"]["visible"]
    tap(game, "zhuanpan/or16", 2)
    # A second press while the wheel turns (the form takes no touches then) starts nothing.
    game.ask("tap zhuanpan/or16")
    return game


def test_the_lucky_wheel_grants_its_prize_once_after_it_stops(headless, tmp_path):
    game = lucky_wheel(headless, tmp_path)
    before = holdings(str(tmp_path))
    assert game.ask("step 120") == "done"
    assert holdings(str(tmp_path)) == before, "nothing while the wheel turns"
    assert step_until(game, lambda: "mail_get" in popups(game), ticks=30)
    assert "zhuanpan" not in popups(game)
    kept = finish_quit(game, tmp_path, ["UserDefault_OrdinaryAllStartCount", "UserDefault_TurntableStartTime"])
    assert kept["UserDefault_OrdinaryAllStartCount"] == "1"
    assert int(kept["UserDefault_TurntableStartTime"]) > 0
    after = holdings(str(tmp_path))
    assert after != before
    # A new run keeps the prize and adds nothing.
    again = headless("--seed", "3", "--time", "1700000900", user_dir=str(tmp_path))
    assert again.ask("step 300") == "done"
    assert again.ask("quit") == "done"
    assert again.wait() == 0
    assert kept_after_restart(after, holdings(str(tmp_path)))


def test_a_game_killed_while_the_lucky_wheel_turns_grants_nothing(headless, tmp_path):
    game = lucky_wheel(headless, tmp_path)
    before = holdings(str(tmp_path))
    assert game.ask("step 150") == "done"
    game.kill()
    assert holdings(str(tmp_path)) == before
    assert "UserDefault_TurntableStartTime" not in stored(str(tmp_path), ["UserDefault_TurntableStartTime"])
