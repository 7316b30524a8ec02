"""The whole game from start-up: the preload reaches the cover, the cover preloads and offers its start button, and
starting goes through the loading scene to the game state of a new player."""

import json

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

    # Nothing the preload and the cover read is missing but the two sheets that the game has no content for yet.
    missing = json.loads(game.ask("stats"))["missing"]
    assert sorted(missing) == ["flag/flag.plist", "img/sidebar.plist"], missing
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
