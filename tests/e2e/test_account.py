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
from test_agent import PRELOAD_TICKS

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
    """The privacy notice agreed to, the cover's sign-in button, then the tip that ends the sign-in, closed by its
    button."""
    if "privacy" in forms(game)["popups"]:
        assert game.ask("tap privacy/bt1") == "done"
        assert until(game, lambda: "privacy" not in forms(game)["popups"])
    assert until(game, lambda: (element(game, "cover", "bt2") or {}).get("visible"))
    assert game.ask("tap cover/bt2") == "done"
    assert until(game, lambda: "tips_8" in forms(game)["popups"])
    assert element(game, "tips_8", "tb4")["visible"]
    # Touches wait for the tip's entrance.
    assert game.ask("step 40") == "done"
    assert game.ask("tap tips_8/bt1") == "done"
    assert until(game, lambda: "tips_8" not in forms(game)["popups"])


def win_level(game):
    """The player reaches the level and wins it: the win form settles it and saves the game to the account."""
    assert game.ask(f"progress {LEVEL}") == "done"
    assert game.ask("open win_b") == "done"
    assert game.ask("step 60") == "done"


def quit_game(game):
    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_a_second_device_chooses_between_its_game_and_the_accounts(tmp_path, server):
    url, db = server
    first, _ = start(tmp_path, "first", url)
    try:
        sign_in(first)
        assert cloud_level(db) == 1
        win_level(first)
        assert until(first, lambda: cloud_level(db) == LEVEL, steps=30)
        quit_game(first)
    finally:
        first.kill()

    for answer_button, name in (("bt1", "closed"), ("bt2", "taken"), ("bt3", "kept")):
        second, folder = start(tmp_path, name, url)
        try:
            sign_in(second)
            assert until(second, lambda: "fbconflict" in forms(second)["popups"])
            assert element(second, "fbconflict", "tb6")["text"] == "1"
            assert element(second, "fbconflict", "tb9")["text"] == str(LEVEL)
            assert second.ask("step 40") == "done"
            assert second.ask(f"tap fbconflict/{answer_button}") == "done"
            assert until(second, lambda: "fbconflict" not in forms(second)["popups"])
            assert second.ask("step 60") == "done"
            if name == "closed":
                # Signed out, nothing changed on either side; the cover offers the sign-in again.
                assert cloud_level(db) == LEVEL
                assert until(second, lambda: (element(second, "cover", "bt2") or {}).get("visible"))
            elif name == "taken":
                assert cloud_level(db) == LEVEL
            else:
                assert until(second, lambda: cloud_level(db) == 1, steps=30)
            quit_game(second)
        finally:
            second.kill()
        level = stored(folder, "CurrentLevel")
        assert int(level or 1) == (LEVEL if name == "taken" else 1)


def test_a_new_player_is_greeted_on_the_map_and_keeps_the_name_typed(headless, tmp_path):
    game = headless("--time", str(START), "--offline", greeting=True, user_dir=str(tmp_path))
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask("tap privacy/bt1") == "done"
    assert game.ask("scene 3") == "done"
    assert until(game, lambda: "register" in forms(game)["popups"])
    assert game.ask("step 40") == "done"
    # The name box starts with the drawn name; the player replaces it.
    assert game.ask("tap register/tb2") == "done"
    assert game.ask('type Zo\u00eb&"Co') == "done"
    assert game.ask("tap register/bt1") == "done"
    assert until(game, lambda: "register" not in forms(game)["popups"])
    quit_game(game)
    assert stored(str(tmp_path), "NickName").endswith('Zo\u00eb&"Co')
    assert stored(str(tmp_path), "UserDefault_IsFirstTimeEnterMap") in ("0", "false")
