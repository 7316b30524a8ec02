"""A Friday's dice board, by touch on the game's clock: the week's free dice, the first roll under its tutorial,
rolls that hop the token along the ring and pay each landing stone's gift, and the lap that ends the first stage
with its stage pop-up and reward. The token's cell and lap are read from the saved state after each roll."""

import json
import os
import sqlite3

PRELOAD_TICKS = 100
ACTIVITY = 8
CELLS = 28
# Friday 2026-01-09 12:00 UTC: the dice weekend is on.
FRIDAY = 1767960000


def eventually(game, read, wanted):
    """The game writes its database beside the ticks, so a read straight after a step may find an older tick: the
    read is tried again over a few console round trips (the game's clock stands still meanwhile)."""
    value = read()
    for _ in range(200):
        if wanted(value):
            return value
        game.ask("forms")
        value = read()
    return value


def forms(game):
    return json.loads(game.ask("forms"))


def elements(game, form):
    return {e["name"]: e for e in json.loads(game.ask(f"tree {form}"))}


def stored(game, key):
    """A map the dice event keeps as "key_value," text, read from the game's own database."""
    with sqlite3.connect(os.path.join(game.user_dir, "qirnGame.db")) as db:
        row = db.execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
    pairs = [p.split("_") for p in (row[0] if row else "").split(",") if "_" in p]
    return {int(k): int(v) for k, v in pairs}


def wait_for_server_week(game):
    for _ in range(60):
        with sqlite3.connect(os.path.join(game.user_dir, "qirnGame.db")) as db:
            if db.execute("SELECT 1 FROM settings WHERE key = 'UserDefault_ActivityWeek'").fetchone():
                game.ask("step 70")
                return
        game.ask("step 10")
    raise AssertionError("the server's time never came")


def cell(game):
    return stored(game, "UserDefault_ActivityCurrentStep").get(0, 0)


def lap(game):
    return stored(game, "UserDefault_HalloweenActivity").get(1, 1)


def wait_for_move(game, before):
    """The token's stored cell once it changes, within two seconds of the roll."""
    for _ in range(30):
        game.ask("step 4")
        moved = eventually(game, lambda: cell(game), lambda c: c != before)
        if moved != before:
            return moved
    log = [line for line in game.stderr().splitlines() if "Dice" in line or "RunIcon" in line or "useBtn" in line]
    raise AssertionError(f"the roll stored no new cell: {forms(game)} lap {lap(game)} cell {before} {log[-8:]}")


def settle(game, seen):
    """Answers the pop-ups of a roll as a player would, until none has come for two seconds (or a tutorial starts)."""
    quiet = 0
    for _ in range(120):
        game.ask("step 20")
        shown = forms(game)
        if shown["tutorial"]:
            return
        if not shown["popups"]:
            quiet += 1
            if quiet >= 6:
                return
            continue
        quiet = 0
        top = shown["popups"][-1]
        if not seen or seen[-1] != top:
            seen.append(top)
            game.ask("step 40")  # the pop-up springs in before its buttons take a touch
            if top not in forms(game)["popups"]:
                continue
        button = {"mail_get": "bt5", "f_steppop": "bt1", "f_looppop": "bt1", "f_freedice": "bt1"}[top]
        if elements(game, top)[button]["visible"]:
            game.ask(f"tap {top}/{button}")
            game.ask("step 30")  # the pop-up's way out
            if top in forms(game)["popups"]:
                raise AssertionError(f"{top} did not close: {forms(game)}")
            seen.append("closed")
    raise AssertionError(f"the board never settled: {forms(game)}")


def test_a_friday_on_the_dice_board(headless):
    game = headless("--size", "720x1280", "--seed", "7", "--time", str(FRIDAY))
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask("progress 30 300") == "done"
    # A new player's first server week starts the event afresh a second after the server's time arrives.
    wait_for_server_week(game)
    assert game.ask(f"scene {ACTIVITY}") == "done"
    game.ask("step 200")
    assert forms(game) == {"state": ACTIVITY, "main": ["f_event"], "popups": ["f_freedice"], "tutorial": False}

    # The week's three free dice, granted as their pop-up closes and shown in the reward pop-up.
    assert game.ask("tap f_freedice/bt1") == "done"
    seen = []
    settle(game, seen)
    assert seen[:1] == ["mail_get"]
    assert elements(game, "f_event")["tb17"]["text"] == "3"

    # The first roll is the tutorial's: only the roll button takes the tap, once the hand has shown it a while.
    assert forms(game)["tutorial"] is True
    game.ask("step 100")
    before = cell(game)
    assert game.ask("tap f_event/bt2") == "done"
    game.ask("step 2")
    assert forms(game)["tutorial"] is False
    # The die tumbles for 1.2 s; the new cell is stored as the walk starts, before the landing stone pays.
    after = wait_for_move(game, before)
    assert 1 <= after - before <= 6
    assert forms(game)["popups"] == []
    game.ask("step 150")
    seen = []
    settle(game, seen)
    assert "mail_get" in seen or after == 0  # the landing stone's gift; the start stone has none
    assert elements(game, "f_event")["tb17"]["text"] == "2"

    # More dice, then roll until the token has come round the ring: the lap ends stage 1, whose reward follows the
    # landing gift.
    assert game.ask("award 39-12") == "done"
    settle(game, [])
    for _ in range(14):
        if eventually(game, lambda: lap(game), lambda n: n > 1) > 1:
            break
        before, was = cell(game), forms(game)
        assert was["popups"] == []
        assert game.ask("tap f_event/bt2") == "done"
        assert (wait_for_move(game, before) - before) % CELLS in range(1, 7)
        game.ask("step 150")  # the token hops a stone every 0.35 s
        seen = []
        settle(game, seen)
    assert eventually(game, lambda: lap(game), lambda n: n == 2) == 2
    assert "f_steppop" in seen
    # The stage's pop-up, then its reward.
    assert seen[seen.index("f_steppop") + 2] == "mail_get"
    # The stage sign now shows the second stage's laps.
    assert elements(game, "f_event")["tb19"]["text"] == "2"
    assert "f_event" not in json.loads(game.ask("stats"))["missing"]
