"""The daily challenge by touch, entered as the console's `scene 7` enters it (nothing in the game leads there): a
run starts with a free try, its first level is won and gives its try back, its second is lost and the run goes
back to its start with one try fewer; a later run wins all five and the chest pays the day's rewards once. The test
brings its own daily levels: the first visit's set has a second level that cannot be won, the second set is easy."""

import json
import os

from game import binary
from test_tower import collect, forms, level_row, play_out, popups, start_from_standby, step_until, stored, tap
from test_tower import tap_until, tree

# Tuesday, 6 January 2026, 08:00 UTC, and an hour later.
TUESDAY, LATER = "1767686400", "1767690000"
PRELOAD_TICKS, COVER_TICKS = 100, 150
DAILY = 7
KEYS = ["DailyEventCurUnLockLevel", "EnterDailyEvent", "DailyEventSucsess", "DailyEventChestTaken", "Gold"]


def daily_assets(folder, hopeless):
    with open(os.path.join(os.path.dirname(binary()), "..", "assets", "levels", "dailyevent_level.tsv")) as f:
        base = json.loads(f.read().splitlines()[1].split("\t", 1)[1])
    rows = ["id\tlevel"]
    for level_id in range(1, 51):
        lost = level_id in hopeless
        rows.append(level_row(base, level_id, 2 if lost else 40, 999 if lost else 3))
    os.makedirs(os.path.join(folder, "levels"), exist_ok=True)
    with open(os.path.join(folder, "levels", "dailyevent_level.tsv"), "w") as f:
        f.write("\n".join(rows) + "\n")
    return folder


def into_daily(game):
    assert game.ask(f"scene {DAILY}") == "done"
    assert step_until(game, lambda: forms(game)["main"] == ["d_event"])
    assert game.ask("step 300") == "done"
    # The chest's preview follows the first visit; later visits open quietly.
    if "d_event_ex" in popups(game):
        tap(game, "d_event_ex/bt90", 60)


def win_step(game):
    start_from_standby(game)
    play_out(game, ["win_b"])
    assert step_until(game, lambda: "win_b" in popups(game) and forms(game)["state"] == 4)
    assert tap_until(game, "win_b/bt1", lambda: forms(game)["state"] == DAILY, wait=80), forms(game)
    assert game.ask("step 200") == "done"


def settles(game, user, **expected):
    """The stored keys reach their values within a few ticks (each tick's writes commit together)."""
    now = lambda: {k: stored(user, KEYS).get(k) for k in expected}  # noqa: E731
    assert step_until(game, lambda: now() == expected, tries=30), (now(), expected, forms(game))


def give_up(game):
    """Out of moves: the revive offer's close, its give-up, then the failed dialog's close leave the level."""
    for _ in range(60):
        if forms(game)["state"] == DAILY and not popups(game):
            return
        shown = popups(game)
        if "retry_1" in shown:
            tap(game, "retry_1/bt1", 30)
        elif "more_5_b" in shown:
            give = tree(game, "more_5_b").get("bt15", {}).get("visible")
            tap(game, "more_5_b/bt15" if give else "more_5_b/bt1", 30)
        else:
            assert game.ask("step 30") == "done"
    raise AssertionError(f"the level was not left: {forms(game)}")


def test_a_daily_chain_through_a_loss_and_to_its_chest(headless, tmp_path):
    user = str(tmp_path / "user")
    first = daily_assets(str(tmp_path / "first"), hopeless={2, 7, 12})
    game = headless("--seed", "5", "--time", TUESDAY, "--assets", first, user_dir=user)
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    tap(game, "privacy/bt1")
    assert game.ask(f"step {COVER_TICKS}") == "done"
    tap(game, "cover/bt2", 150)
    into_daily(game)
    settles(game, user, EnterDailyEvent="3")

    tap(game, "d_event/bt4", 120)
    settles(game, user, DailyEventCurUnLockLevel="1")
    win_step(game)
    settles(game, user, DailyEventCurUnLockLevel="2", EnterDailyEvent="3")

    # The second level is lost: giving up sends the run back to its start, and the try stays spent.
    start_from_standby(game)
    play_out(game, ["more_5_b"])
    give_up(game)
    settles(game, user, DailyEventCurUnLockLevel="0", EnterDailyEvent="2")
    assert game.ask("quit") == "done"
    assert game.wait() == 0

    # Later the same day, with levels that can all be won: five wins, the walk to the chest, its rewards once.
    easy = daily_assets(str(tmp_path / "easy"), hopeless=set())
    game = headless("--seed", "5", "--time", LATER, "--assets", easy, user_dir=user)
    assert game.ask(f"step {PRELOAD_TICKS + COVER_TICKS}") == "done"
    into_daily(game)
    gold = int(stored(user, KEYS).get("Gold", "0"))
    tap(game, "d_event/bt4", 120)
    for step in range(1, 6):
        settles(game, user, DailyEventCurUnLockLevel=str(step))
        win_step(game)
    assert step_until(game, lambda: stored(user, KEYS).get("DailyEventChestTaken") in ("1", "true"), tries=200)
    kept = stored(user, KEYS)
    assert kept["DailyEventCurUnLockLevel"] == "6" and kept["DailyEventSucsess"] in ("1", "true")
    assert kept["EnterDailyEvent"] == "2"
    assert int(kept["Gold"]) >= gold + 100
    collect(game)
    # The day is done: no way to start again, and the video is not offered.
    assert game.ask("step 60") == "done"
    shown = {e["name"]: e["visible"] for e in json.loads(game.ask("tree d_event"))}
    assert not shown["bt4"] and not shown["bt6"]
    missing = json.loads(game.ask("stats"))["missing"]
    assert not [m for m in missing if m.split("/")[0] in ("d_event", "d_event_ex", "map_list")], missing
