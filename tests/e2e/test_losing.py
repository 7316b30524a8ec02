"""Losing a level through real touches: the moves run out, the revive offer takes coins or a video, giving up opens
the level-failed dialog, whose retry starts the level again for a life; the pause form's retry and quit go through
their warnings. Each checks the stored keys, the calls to the host and the statistics upload."""

import json
import os
import sqlite3

from game import Game

PRELOAD_TICKS = 100
COVER_TICKS = 150
MAP, GAME, LOADING = 3, 4, 5
# Level 10 collects four crowns that never fall; swaps far from them waste its 22 moves.
LEVEL = 10
CROWNS = [(2, 5), (6, 5), (2, 2), (6, 2)]
# The level's button on the map opened at level 10, in frame pixels.
LEVEL_BUTTON = (435, 700)


def forms(game):
    return json.loads(game.ask("forms"))


def popups(game):
    return forms(game)["popups"]


def tree(game, form):
    """Every element of a form by name, the nested ones too."""
    found, pending = {}, json.loads(game.ask(f"tree {form}"))
    while pending:
        element = pending.pop()
        found.setdefault(element["name"], element)
        pending += element.get("children", [])
    return found


def stored(user_dir, keys):
    with sqlite3.connect(os.path.join(user_dir, "qirnGame.db")) as db:
        marks = ",".join("?" * len(keys))
        return dict(db.execute(f"SELECT key, value FROM settings WHERE key IN ({marks})", keys))


def store(user_dir, values):
    with sqlite3.connect(os.path.join(user_dir, "qirnGame.db")) as db:
        db.executemany("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)", values.items())


def step_until(game, done, ticks=10, tries=80):
    for _ in range(tries):
        if done():
            return True
        assert game.ask(f"step {ticks}") == "done"
    return done()


def tap(game, path, settle=40):
    assert game.ask(f"tap {path}") == "done", path
    assert game.ask(f"step {settle}") == "done"


def returning_player(headless, tmp_path, gold=0, keys=None):
    """A player who has agreed to the notice, with coins (and any other stored keys), at level 10 of the map."""
    first = headless("--seed", "3", "--time", "1700000000", user_dir=str(tmp_path))
    assert first.ask(f"step {PRELOAD_TICKS}") == "done"
    tap(first, "privacy/bt1")
    assert first.ask(f"step {COVER_TICKS}") == "done"
    # Logged in, the player has the ids the statistics upload needs.
    tap(first, "cover/bt2", 120)
    assert first.ask("quit") == "done"
    assert first.wait() == 0
    store(str(tmp_path), {"Gold": str(gold), **(keys or {})})
    game = headless("--seed", "3", "--time", "1700000600", user_dir=str(tmp_path))
    assert game.ask(f"step {PRELOAD_TICKS + COVER_TICKS}") == "done"
    assert game.ask(f"progress {LEVEL}") == "done"
    assert game.ask(f"scene {MAP}") == "done"
    assert game.ask("step 120") == "done"
    return game


def start_level(game):
    """From the map: the level's button, the pre-level dialog's start, the goal pop-up, the opening."""
    assert game.ask("tap %d %d" % LEVEL_BUTTON) == "done"
    assert game.ask("step 60") == "done"
    assert popups(game) == ["standby_b"]
    body = tree(game, "standby_b")["or5"]["rect"]
    # The start button sits at the foot of the dialog's body.
    x, y = body[0] + body[2] / 2, body[1] + body[3] * 870 / 980
    assert game.ask(f"tap {x:.0f} {y:.0f}") == "done"
    assert step_until(game, lambda: forms(game)["state"] == GAME)
    assert step_until(game, lambda: (json.loads(game.ask("board")) or {}).get("ready"))
    assert json.loads(game.ask("board"))["level"] == LEVEL


def waste_moves(game):
    """Swaps as far from the crowns as the board offers, until the moves run out and the revive offer is up."""

    def far(swap):
        return min(abs(c[0] - k[0]) + abs(c[1] - k[1]) for c in swap for k in CROWNS)

    for _ in range(400):
        if "more_5_b" in popups(game):
            return
        shown = json.loads(game.ask("board"))
        assert shown, "the level ended without a revive offer"
        if not shown["ready"] or shown["moves"] == 0:
            assert game.ask("step 10") == "done"
            continue
        swap = max(shown["swaps"], key=far)
        (x1, y1), (x2, y2) = [
            (shown["origin"][0] + c * shown["cell"], shown["origin"][1] - r * shown["cell"]) for c, r in swap
        ]
        assert game.ask(f"drag {x1:.0f} {y1:.0f} {x2:.0f} {y2:.0f}") == "done"
        assert game.ask("step 3") == "done"
    raise AssertionError("the revive offer never came")


def host_calls(game):
    return [call for call in json.loads(game.ask("calls")) if call[0] != "showBanner"]


def tracked(calls, name):
    return [call[2] for call in calls if call[0] == "trackEvent" and call[1] == name]


def offer_button(game):
    """The coin button of the offer up: the plain coin offer's, or the one beside the video."""
    shown = tree(game, "more_5_b")
    return "bt8" if shown.get("bt8", {}).get("visible") else "bt5"


def give_up(game):
    """Closing the offer lists what giving up costs; the give-up button then leads on to the failed dialog."""
    tap(game, "more_5_b/bt1", 60)
    assert tree(game, "more_5_b")["bt15"]["visible"]
    tap(game, "more_5_b/bt15", 90)
    assert popups(game) == ["retry_1"]


def finish_quit(game, tmp_path, keys):
    # The forms of a loss asked for nothing their layouts lack.
    missing = json.loads(game.ask("stats"))["missing"]
    ours = ("more_5_b", "ex_item", "retry_1", "retry_2", "retry_3", "retry_tips", "tower_fail")
    assert not [m for m in missing if m.split("/")[0] in ours], missing
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    return stored(str(tmp_path), keys)


def test_coins_revive_twice_dearer_then_giving_up_books_the_loss(headless, tmp_path):
    game = returning_player(headless, tmp_path, gold=1000)
    start_level(game)
    host_calls(game)
    waste_moves(game)
    assert game.ask("step 40") == "done"
    shown = tree(game, "more_5_b")
    assert shown["tb42"]["text"] == "1000"
    tap(game, f"more_5_b/{offer_button(game)}", 60)
    assert popups(game) == []
    level = json.loads(game.ask("board"))
    assert level["moves"] == 5 and level["level"] == LEVEL
    assert ["trackEvent", "coins_use", "action,revival_100"] in host_calls(game)

    # The second offer costs 150, and after a paid revive it is coins only.
    waste_moves(game)
    assert game.ask("step 40") == "done"
    shown = tree(game, "more_5_b")
    assert shown["tb19"]["visible"] and shown["tb19"]["text"] == "150"
    assert "bt6" not in shown or not shown["bt6"]["visible"]
    give_up(game)
    calls = host_calls(game)
    # The level's record goes up as it fails: one coin revive, one failure.
    [finished] = tracked(calls, "finish_level")
    assert ",revival_coins,1," in finished and ",fail,1," in finished
    assert tracked(calls, "lose_times") == ["default,default"]
    kept = finish_quit(game, tmp_path, ["Gold", "UserDefault_noReviveTimes", "GameLoseTimes"])
    assert kept["Gold"] == "900"
    assert kept["UserDefault_noReviveTimes"] == "1"
    assert kept["GameLoseTimes"] == "1"


def test_a_video_revive_spins_the_revival_wheel(headless, tmp_path):
    # The wheel's free spin is spent, so its spin takes a video.
    game = returning_player(headless, tmp_path, keys={"UserDefault_FreeSpinTime": "1800000000"})
    start_level(game)
    host_calls(game)
    waste_moves(game)
    assert game.ask("step 40") == "done"
    # No coins: the coin button opens the shop over the offer, which stays beneath it.
    tap(game, f"more_5_b/{offer_button(game)}", 30)
    assert popups(game)[-2:] == ["more_5_b", "shop"]
    tap(game, "shop/bt90", 60)
    assert popups(game)[-1] == "more_5_b"
    tap(game, "more_5_b/bt6", 30)
    assert popups(game) == ["spin"]
    tap(game, "spin/bt3", 60)
    assert ["showRewardAd", "freevideo", 27] in host_calls(game)
    # A player's first spins land on the revive: five more moves.
    assert step_until(game, lambda: popups(game) == [], ticks=60)
    assert json.loads(game.ask("board"))["moves"] == 5
    kept = finish_quit(game, tmp_path, ["UserDefault_noReviveTimes", "Gold"])
    assert kept.get("UserDefault_noReviveTimes", "0") == "0"
    assert kept.get("Gold", "0") == "0"


def test_retrying_a_lost_level_costs_a_life_and_plays_it_again(headless, tmp_path):
    game = returning_player(headless, tmp_path)
    start_level(game)
    waste_moves(game)
    assert game.ask("step 40") == "done"
    give_up(game)
    shown = tree(game, "retry_1")
    assert shown["tb1"]["text"] == f"Level {LEVEL}"
    assert shown["bt7"]["visible"]
    host_calls(game)
    tap(game, "retry_1/bt7", 30)
    assert step_until(game, lambda: popups(game) == ["goal"])
    assert forms(game)["state"] == GAME
    assert step_until(game, lambda: (json.loads(game.ask("board")) or {}).get("ready"))
    level = json.loads(game.ask("board"))
    assert level["level"] == LEVEL and level["moves"] == 22
    # One life for the first start, one for the retry.
    assert finish_quit(game, tmp_path, ["TowerPower"])["TowerPower"] == "3"


def test_pause_then_retry_warns_books_an_exit_and_opens_the_failed_dialog(headless, tmp_path):
    game = returning_player(headless, tmp_path)
    start_level(game)
    assert game.ask("step 200") == "done"  # the pause button comes a moment after the opening
    tap(game, "battleui_b/bt1", 40)
    assert popups(game) == ["option_2"]
    tap(game, "option_2/bt6", 60)
    assert popups(game) == ["retry_tips"]
    # A life was paid for the start, so the warning says it goes.
    assert tree(game, "retry_tips")["or24"]["visible"]
    host_calls(game)
    tap(game, "retry_tips/bt2", 60)
    assert popups(game) == ["retry_1"]
    assert forms(game)["state"] == GAME and json.loads(game.ask("board"))["moves"] == 22
    [finished] = tracked(host_calls(game), "finish_level")
    assert ",exit,1," in finished
    # Closing the failed dialog goes back to the map.
    tap(game, "retry_1/bt1", 30)
    assert step_until(game, lambda: forms(game)["state"] == MAP)
    assert finish_quit(game, tmp_path, ["GameLoseTimes"])["GameLoseTimes"] == "1"


def test_pause_then_quit_warns_then_leaves_for_the_map(headless, tmp_path):
    game = returning_player(headless, tmp_path)
    start_level(game)
    assert game.ask("step 200") == "done"
    tap(game, "battleui_b/bt1", 40)
    tap(game, "option_2/bt4", 60)
    assert popups(game) == ["tower_fail"]
    # Keep playing only closes the warning; the level goes on.
    tap(game, "tower_fail/bt3", 60)
    assert popups(game) == []
    assert json.loads(game.ask("board"))["ready"]
    tap(game, "battleui_b/bt1", 40)
    tap(game, "option_2/bt4", 60)
    host_calls(game)
    tap(game, "tower_fail/bt1", 30)
    assert step_until(game, lambda: forms(game)["state"] == MAP)
    [finished] = tracked(host_calls(game), "finish_level")
    assert ",exit,1," in finished
    assert finish_quit(game, tmp_path, ["TowerPower"])["TowerPower"] == "4"
