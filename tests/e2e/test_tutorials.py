"""The in-level tutorials in the whole game: each level that teaches something starts its tutorial once the goal
pop-up and the opening are over. A swap tutorial counts as learnt as soon as it starts; a booster tutorial only once
its level is won."""

import json
import os
import sqlite3

PRELOAD_TICKS = 100
COVER_TICKS = 120
GAME = 4
SWAP_LEVELS = [1, 2, 3, 4, 5]
BOOSTER_LEVELS = [7, 9, 12, 14, 18]


def forms(game):
    return json.loads(game.ask("forms"))


def settled_on(game, level):
    """Steps until the level's board takes touches with nothing popped up over it."""
    for _ in range(80):
        assert game.ask("step 10") == "done"
        shown, board = forms(game), json.loads(game.ask("board"))
        if shown["state"] == GAME and board and board["level"] == level and board["ready"] and not shown["popups"]:
            return board
    raise AssertionError(f"level {level} never settled: {forms(game)}")


def test_each_teaching_level_starts_its_tutorial_at_the_frontier(headless, tmp_path):
    game = headless("--seed", "1", "--time", "1700000000", user_dir=str(tmp_path))
    assert game.ask(f"step {PRELOAD_TICKS + COVER_TICKS}") == "done"
    assert game.ask("tap privacy/bt1") == "done"
    for level in SWAP_LEVELS + BOOSTER_LEVELS + [6]:
        assert game.ask(f"progress {level}") == "done"
        assert game.ask(f"scene {GAME}") == "done"
        moves = settled_on(game, level)["moves"]
        # The tutorial's mask is up a moment after the opening, and the board under it takes no swap of its own.
        assert game.ask("step 30") == "done"
        assert forms(game)["tutorial"] is (level != 6), level
        assert json.loads(game.ask("board"))["moves"] == moves
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    with sqlite3.connect(os.path.join(tmp_path, "qirnGame.db")) as db:
        [(learnt,)] = db.execute("SELECT value FROM settings WHERE key = 'UserDefault_Teach'")
    assert learnt == "0,1,2,3,4,"
