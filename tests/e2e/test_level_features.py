"""A level won by an outside program counts for the live features: a player past the streak's opening level wins
the newest level, and the win streak and the level's stars are in the stored keys after the game has quit."""

import json
import os
import sqlite3

from test_agent import PRELOAD_TICKS, answer

LEVEL = 30


def stored(user_dir, keys):
    with sqlite3.connect(os.path.join(user_dir, "qirnGame.db")) as db:
        marks = ",".join("?" * len(keys))
        return dict(db.execute(f"SELECT key, value FROM settings WHERE key IN ({marks})", keys))


def test_winning_the_newest_level_raises_the_streak_and_keeps_it(headless, tmp_path):
    game = headless("--agent", "--seed", "1", "--time", "1700000000", user_dir=str(tmp_path))
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask(f"progress {LEVEL}") == "done"
    assert game.ask(f"reset_level {LEVEL} 7") == "Set to level done"
    assert game.ask("step 2") == "done"
    player = game.connect()
    status = {}
    for _ in range(300):
        status = json.loads(answer(game, player, "get_board_status"))
        if status["isGameOver"]:
            break
        actions = json.loads(answer(game, player, "get_possible_actions"))
        (x1, y1, _), (x2, y2, _) = actions[len(actions) // 2]
        assert answer(game, player, f"execute_action {x1} {y1} {x2} {y2}") == "executed"
    assert status["levelId"] == LEVEL and status["isGameOver"] and status["win"]
    # The bonus plays out and the win form settles the level.
    for _ in range(120):
        assert game.ask("step 10") == "done"
        if "win_b" in json.loads(game.ask("forms"))["popups"]:
            break
    assert "win_b" in json.loads(game.ask("forms"))["popups"]
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    kept = stored(str(tmp_path), ["CurrentStreakTimes", "LevelStars"])
    assert kept["CurrentStreakTimes"] == "1"
    assert int(kept["LevelStars"].split(",")[LEVEL - 1]) in (1, 2, 3)
