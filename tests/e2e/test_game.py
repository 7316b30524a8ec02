"""The whole game from start-up: the preload reaches the cover, the cover preloads and offers its start button, and
starting goes through the loading scene to the game state of a new player."""

import json
import os
import sqlite3

# Enough ticks for the preload (a 0.5 s wait, then steps 0 to 60) to switch to the cover.
PRELOAD_TICKS = 100
# Then the cover decodes one file of its list a tick.
COVER_TICKS = 120
COVER, LOADING, GAME, MAP = 2, 5, 4, 3


def forms(game):
    return json.loads(game.ask("forms"))


def elements(game, form):
    return {e["name"]: e for e in json.loads(game.ask(f"tree {form}"))}


def reach_ready_cover(game, agreed=False):
    """Up to the cover's start button; a player who has not agreed to the privacy notice sees it over the cover."""
    assert forms(game)["state"] == -1  # the preload scene has no state of its own
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    popups = [] if agreed else ["privacy"]
    assert forms(game) == {"state": COVER, "main": ["cover"], "popups": popups, "tutorial": False}
    shown = elements(game, "cover")
    assert shown["or3"]["visible"] and not shown["bt1"]["visible"]  # preloading: the bar, no start yet
    assert game.ask(f"step {COVER_TICKS}") == "done"
    return elements(game, "cover")


def agree_to_privacy(game):
    assert game.ask("tap privacy/bt1") == "done"
    assert game.ask("step 30") == "done"
    assert forms(game)["popups"] == []


def test_a_new_player_goes_from_the_cover_to_the_first_level(headless):
    game = headless("--seed", "3", "--time", "1700000000")
    shown = reach_ready_cover(game)
    agree_to_privacy(game)
    assert shown["bt1"]["visible"] and shown["bt1"]["button"]
    assert not shown["or3"]["visible"] and not shown["or28"]["visible"]
    # Not logged in: the log-in button, not the saved game's start or the name plate.
    assert shown["bt2"]["visible"] and not shown["bt3"]["visible"] and not shown["or12"]["visible"]
    calls = json.loads(game.ask("calls"))
    assert ["trackEvent", "enter", "action,start_show"] in calls
    assert ["trackEvent", "ml_player_login_time", "time,1700000001"] in calls

    # Nothing the preload and the cover read is missing.
    missing = json.loads(game.ask("stats"))["missing"]
    assert missing == [], missing
    # The live activities were asked for once the preload reached its request.
    assert "requestActConfig tags:battlepass%7Cnewbattlepass%7C" in game.stderr()

    # A touch anywhere leaves a sparkle on the scene.
    before = json.loads(game.ask("stats"))["nodes"]
    assert game.ask("tap 60 300") == "done"
    assert game.ask("step 2") == "done"
    assert json.loads(game.ask("stats"))["nodes"] > before

    assert game.ask("tap cover/bt1") == "done"
    assert forms(game)["state"] == LOADING
    assert game.ask("step 2") == "done"
    assert forms(game)["main"] == ["zhuanchang"]
    assert game.ask("tap cover/bt1").startswith("error: ")  # the cover is gone
    # The loading scene goes on a second after it entered: a new player's first level.
    assert game.ask("step 70") == "done"
    assert forms(game)["state"] == GAME
    assert game.ask("step 30") == "done"
    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_a_returning_player_goes_to_the_map_and_the_console_drives_the_states(headless, tmp_path):
    first = headless("--seed", "3", "--time", "1700000000", user_dir=str(tmp_path))
    reach_ready_cover(first)
    agree_to_privacy(first)
    assert first.ask("tap cover/bt1") == "done"
    assert first.ask("step 80") == "done"
    assert first.ask("quit") == "done"
    assert first.wait() == 0

    again = headless("--seed", "3", "--time", "1700090000", user_dir=str(tmp_path))
    reach_ready_cover(again, agreed=True)
    assert again.ask("tap cover/bt1") == "done"
    assert again.ask("step 80") == "done"
    assert forms(again)["state"] == MAP
    # On the map the back key with nothing to close asks whether to leave; a second later it closes that question.
    assert again.ask("back") == "done"
    assert again.ask("step 2") == "done"
    assert forms(again)["popups"] == ["quit"]
    assert again.ask("step 70") == "done"
    assert again.ask("back") == "done"
    assert again.ask("step 30") == "done"
    assert forms(again)["popups"] == []

    assert again.ask("scene 2") == "done"
    assert again.ask("step 1") == "done"
    assert forms(again)["main"] == ["cover"]
    for refused in ["scene 42", "scene x", "open no_such_form", "tree no_such_form", "tap cover", "tap cover/bt99"]:
        assert again.ask(refused).startswith("error: "), refused
    assert again.ask("open quit") == "done"
    assert forms(again)["popups"] == ["quit"]
    assert again.ask("quit") == "done"
    assert again.wait() == 0


def board(game):
    return json.loads(game.ask("board"))


def centre(shown, cell):
    """The frame pixel at the centre of a cell given as [column, row]: rows count upward from the bottom."""
    x, y = cell
    return shown["origin"][0] + x * shown["cell"], shown["origin"][1] - y * shown["cell"]


def hud_text(game, name):
    """The text of an element of the battle HUD, found among the nested ones."""
    pending = json.loads(game.ask("tree battleui_b"))
    while pending:
        element = pending.pop()
        if element["name"] == name:
            return element["text"]
        pending += element.get("children", [])
    raise KeyError(name)


def stored(user_dir, keys):
    with sqlite3.connect(os.path.join(user_dir, "qirnGame.db")) as db:
        marks = ",".join("?" * len(keys))
        return dict(db.execute(f"SELECT key, value FROM settings WHERE key IN ({marks})", keys))


def test_a_new_player_wins_the_first_level_by_touches_alone(headless, tmp_path):
    game = headless("--seed", "1", "--time", "1700000000", user_dir=str(tmp_path))
    reach_ready_cover(game)
    agree_to_privacy(game)
    assert game.ask("tap cover/bt1") == "done"
    assert game.ask("step 80") == "done"
    assert forms(game) == {"state": GAME, "main": ["battleui_b"], "popups": ["goal"], "tutorial": False}
    # Under the goal pop-up the board is there but takes no swap; the pop-up closes itself and the opening plays.
    assert board(game)["ready"] is False
    for _ in range(60):
        assert game.ask("step 10") == "done"
        if board(game)["ready"]:
            break
    shown = board(game)
    assert shown["ready"] and forms(game)["popups"] == []
    assert shown["level"] == 1 and shown["moves"] == 20 and shown["score"] == 0
    assert len(shown["rows"]) == 9 and all(len(row) == 9 for row in shown["rows"])
    # The board sits centred across the frame, its cells 76 units scaled with the layer.
    assert abs(shown["origin"][0] + 4 * shown["cell"] - 360) < 1
    assert 70 < shown["cell"] < 80

    # The first level's tutorial: its hand shows the one swap that makes three reds in a row, and the board takes
    # no other until that swap is made.
    assert game.ask("step 30") == "done"
    assert forms(game)["tutorial"] is True
    taught = [[5, 4], [5, 5]]
    assert taught in shown["swaps"]
    other = next(swap for swap in shown["swaps"] if swap != taught)
    for swap in (other, taught):
        (x1, y1), (x2, y2) = centre(shown, swap[0]), centre(shown, swap[1])
        assert game.ask(f"drag {x1:.0f} {y1:.0f} {x2:.0f} {y2:.0f}") == "done"
        assert game.ask("step 30") == "done"
        assert board(game)["moves"] == (20 if swap == other else 19)
    assert forms(game)["tutorial"] is False
    assert board(game)["rows"] != shown["rows"]

    swaps, last, notice = 1, None, False
    while forms(game)["state"] == GAME and "win_b" not in forms(game)["popups"]:
        shown = board(game)
        if shown is None:
            break
        if not shown["ready"]:
            assert game.ask("step 10") == "done"
            continue
        if forms(game)["popups"]:
            # The first try at the newest level shows a notice over the board, which closes itself.
            assert forms(game)["popups"] == ["up_notice"]
            assert game.ask("step 10") == "done"
            notice, last = True, None
            continue
        if notice:
            assert game.ask("step 5") == "done"  # touch comes back on the tick after the notice goes
            notice = False
            continue
        assert hud_text(game, "tb7") == str(shown["moves"])
        if last:
            # Each swap took one move and its matches scored.
            assert shown["moves"] == last["moves"] - 1 and shown["score"] > last["score"]
            assert shown["rows"] != last["rows"]
        assert shown["swaps"], "a settled board always offers a swap"
        first, second = shown["swaps"][0]
        # Each swap joins neighbours: one row up or one column right.
        assert (second[0] - first[0], second[1] - first[1]) in [(0, 1), (1, 0)]
        (x1, y1), (x2, y2) = centre(shown, first), centre(shown, second)
        assert game.ask(f"drag {x1:.0f} {y1:.0f} {x2:.0f} {y2:.0f}") == "done"
        assert game.ask("step 3") == "done"
        swaps, last = swaps + 1, shown
        assert swaps <= 20, "the level's twenty moves are used up without a win"
    # The win's bonus played out and the win form shows the level's stars; its button goes on, through the loading
    # scene, to level 2, which a new player starts without a dialog.
    for _ in range(60):  # the form takes touch once its stars have played, and goes as it closes
        if game.ask("tap win_b/bt1") != "done":
            break
        assert game.ask("step 2") == "done"
        if "win_b" not in forms(game)["popups"]:
            break
        assert game.ask("step 10") == "done"
    states = set()
    for _ in range(30):
        assert game.ask("step 10") == "done"
        states.add(forms(game)["state"])
        if forms(game)["state"] == GAME and board(game) and board(game)["level"] == 2:
            break
    assert LOADING in states and board(game)["level"] == 2
    # The board, its pieces, effects and banners asked for nothing the content lacks.
    missing = json.loads(game.ask("stats"))["missing"]
    assert missing == [], missing
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    kept = stored(str(tmp_path), ["LevelStars", "LevelScore", "UserDefault_Teach"])
    assert kept["UserDefault_Teach"] == "0,"
    assert int(kept["LevelStars"].split(",")[0]) in (1, 2, 3)
    assert int(kept["LevelScore"].split(",")[0]) > 0
