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


def returning_player(headless, tmp_path, gold=0):
    """A player who has agreed to the notice, with coins, at level 10 of the map."""
    first = headless("--seed", "3", "--time", "1700000000", user_dir=str(tmp_path))
    assert first.ask(f"step {PRELOAD_TICKS}") == "done"
    tap(first, "privacy/bt1")
    assert first.ask("quit") == "done"
    assert first.wait() == 0
    store(str(tmp_path), {"Gold": str(gold)})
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
        (x1, y1), (x2, y2) = [(shown["origin"][0] + c * shown["cell"], shown["origin"][1] - r * shown["cell"]) for c, r in swap]
        assert game.ask(f"drag {x1:.0f} {y1:.0f} {x2:.0f} {y2:.0f}") == "done"
        assert game.ask("step 3") == "done"
    raise AssertionError("the revive offer never came")
