"""Two copies of the game, each with its own folder, on one local server and one account: the first signs in at the
cover and wins a level, which saves its game to the account; the second signs in to the same account, is asked which
game to keep, and each answer does what it says: closing keeps both games as they were and signs out, taking the
account's game brings its level here, keeping this device's game puts it over the account's."""

import json
import os
import sqlite3
import subprocess

import pytest

from game import Game, binary
from test_agent import PRELOAD_TICKS, answer

LEVEL = 30
START = 1767182400


def server_binary():
    return os.path.join(os.path.dirname(binary()), "quillenbry-server")


@pytest.fixture
def server(tmp_path):
    data = tmp_path / "server"
    data.mkdir()
    proc = subprocess.Popen(
        [server_binary(), "--port", "0", "--data", str(data), "--time", str(START)],
        stdout=subprocess.PIPE,
        text=True,
    )
    line = proc.stdout.readline()
    assert line.startswith("server: "), line
    yield "http://" + line.split()[1], data / "server.db"
    proc.terminate()
    proc.wait(timeout=20)


def cloud_level(db):
    with sqlite3.connect(str(db)) as c:
        rows = c.execute("SELECT udata FROM cloud").fetchall()
    assert len(rows) == 1
    return json.loads(rows[0][0])["UnlockLevelId"]


def stored(user_dir, key):
    with sqlite3.connect(os.path.join(user_dir, "qirnGame.db")) as db:
        row = db.execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
    return row[0] if row else None


def forms(game):
    return json.loads(game.ask("forms"))


def element(game, form, name):
    def walk(items):
        for e in items:
            if e["name"] == name:
                return e
            found = walk(e.get("children", []))
            if found:
                return found
        return None

    return walk(json.loads(game.ask(f"tree {form}")))


def until(game, test, steps=200, each=10):
    for _ in range(steps):
        if test():
            return True
        assert game.ask(f"step {each}") == "done"
    return test()


def start(tmp_path, name, url, *extra):
    folder = tmp_path / name
    folder.mkdir()
    host = tmp_path / f"{name}.json"
    host.write_text(json.dumps({"account": {"id": "acct1", "name": "Ann", "picture": ""}, "answer": "ok"}))
    game = Game(
        "--headless",
        "--console",
        "0",
        "--time",
        str(START),
        "--server",
        url,
        "--host",
        str(host),
        *extra,
        user_dir=str(folder),
    )
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    return game, str(folder)


def sign_in(game):
    """The cover's sign-in button, then the tip that ends the sign-in, closed by its button."""
    assert until(game, lambda: (element(game, "cover", "bt2") or {}).get("visible"))
    assert game.ask("tap cover/bt2") == "done"
    assert until(game, lambda: "tips_8" in forms(game)["popups"])
    assert element(game, "tips_8", "tb4")["visible"]
    assert game.ask("tap tips_8/bt1") == "done"
    assert until(game, lambda: "tips_8" not in forms(game)["popups"])


def win_level(game):
    assert game.ask(f"progress {LEVEL}") == "done"
    assert game.ask(f"reset_level {LEVEL} 7") == "Set to level done"
    assert game.ask("step 2") == "done"
    player = game.connect()
    for _ in range(300):
        status = json.loads(answer(game, player, "get_board_status"))
        if status["isGameOver"]:
            break
        actions = json.loads(answer(game, player, "get_possible_actions"))
        (x1, y1, _), (x2, y2, _) = actions[len(actions) // 2]
        assert answer(game, player, f"execute_action {x1} {y1} {x2} {y2}") == "executed"
    assert status["win"]
    assert until(game, lambda: "win_b" in forms(game)["popups"], steps=120)


def quit_game(game):
    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_a_second_device_chooses_between_its_game_and_the_accounts(tmp_path, server):
    url, db = server
    first, _ = start(tmp_path, "first", url, "--agent", "--seed", "1")
    try:
        sign_in(first)
        assert cloud_level(db) == 1
        win_level(first)
        assert until(first, lambda: cloud_level(db) == LEVEL + 1, steps=30)
        quit_game(first)
    finally:
        first.kill()

    for answer_button, name in (("bt1", "closed"), ("bt2", "taken"), ("bt3", "kept")):
        second, folder = start(tmp_path, name, url)
        try:
            sign_in(second)
            assert until(second, lambda: "fbconflict" in forms(second)["popups"])
            assert element(second, "fbconflict", "tb6")["text"] == "1"
            assert element(second, "fbconflict", "tb9")["text"] == str(LEVEL + 1)
            assert second.ask(f"tap fbconflict/{answer_button}") == "done"
            assert until(second, lambda: "fbconflict" not in forms(second)["popups"])
            assert second.ask("step 60") == "done"
            if name == "closed":
                # Signed out, nothing changed on either side; the cover offers the sign-in again.
                assert cloud_level(db) == LEVEL + 1
                assert until(second, lambda: (element(second, "cover", "bt2") or {}).get("visible"))
            elif name == "taken":
                assert cloud_level(db) == LEVEL + 1
            else:
                assert until(second, lambda: cloud_level(db) == 1, steps=30)
            quit_game(second)
        finally:
            second.kill()
        level = stored(folder, "CurrentLevel")
        assert int(level or 1) == (LEVEL + 1 if name == "taken" else 1)
