"""The events tab and the race, by touch on the game's clock: a race from its team through a finishing win to its
prize, and the events tab open while the week turns from the tower's last day to the dice board's first."""

import json
import os
import sqlite3

from test_agent import PRELOAD_TICKS, answer

# A short race among the thirty shipped levels: it opens above level 21, its first team forms at 23 and its flag
# flies four levels on.
RACE = {
    "show": True,
    "start_time": "2024-1-1 0:0:0",
    "duration": 400000000,
    "open_level": 21,
    "event_level": 1,
    "interval_level": 5,
    "award1": "100,60,40,20,10",
    "award2": "160,90,60,30,15",
    "award3": "250,120,80,40,20",
}
RACE_TEAM_LEVEL = 23
RACE_FLAG_LEVEL = RACE_TEAM_LEVEL + 4
# A Thursday noon (server time), and the end of that Thursday, when the tower closes.
THURSDAY_NOON = 1767182400 + 86400
THURSDAY_END = 1767312000
THURSDAY_LAST_MINUTE = THURSDAY_END - 60
EVENTS_TAB = (600, 1220)
# The tower's big page, by its title.
TOWER_PAGE = "Weekly Tower"


def forms(game):
    return json.loads(game.ask("forms"))


def stored(user_dir, keys):
    with sqlite3.connect(os.path.join(user_dir, "qirnGame.db")) as db:
        marks = ",".join("?" * len(keys))
        return dict(db.execute(f"SELECT key, value FROM settings WHERE key IN ({marks})", keys))


def shown_on(game, form):
    """The names and texts of the visible elements of a form, those cloned into it (the tab's page) included."""
    found = set()
    for e in json.loads(game.ask(f"tree {form} all")):
        if e["visible"]:
            found.update({e["name"], e["text"]})
    return found


def wait_for(game, form, steps=80, ticks=15):
    for _ in range(steps):
        shown = forms(game)["popups"]
        if shown and shown[-1] == form:
            return True
        if shown and shown[-1] in ("quit",):
            game.ask("back")
        game.ask(f"step {ticks}")
    return False


def close_others(game, keep):
    """Closes whatever pop-up the map queue shows that is not one of `keep`, with the back key."""
    for _ in range(20):
        shown = forms(game)["popups"]
        if not shown or shown[-1] in keep:
            return
        game.ask("back")
        game.ask("step 20")
        if "quit" in forms(game)["popups"]:
            game.ask("back")
            game.ask("step 20")


def win_level(game, level):
    assert game.ask(f"reset_level {level} 7") == "Set to level done"
    assert game.ask("step 2") == "done"
    player = game.connect()
    status = {}
    for _ in range(400):
        status = json.loads(answer(game, player, "get_board_status"))
        if status["isGameOver"]:
            break
        actions = json.loads(answer(game, player, "get_possible_actions"))
        (x1, y1, _), (x2, y2, _) = actions[len(actions) // 2]
        assert answer(game, player, f"execute_action {x1} {y1} {x2} {y2}") == "executed"
    assert status["win"], status
    assert wait_for(game, "win_b", ticks=10)


def test_a_race_from_its_team_to_its_prize(headless, tmp_path):
    host = tmp_path / "host.json"
    host.write_text(json.dumps({"remote": {"race": json.dumps(RACE)}}))
    user = tmp_path / "user"
    user.mkdir()
    game = headless(
        "--agent",
        "--size",
        "720x1280",
        "--seed",
        "3",
        "--time",
        str(THURSDAY_NOON),
        "--host",
        str(host),
        user_dir=str(user),
    )
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask(f"progress {RACE_TEAM_LEVEL}") == "done"
    assert game.ask("scene 3") == "done"
    # The team is drawn first, the race's progress waits behind it.
    close_others(game, ("epi_team",))
    assert wait_for(game, "epi_team")
    game.ask("step 150")  # the rivals' portraits are found
    assert game.ask("tap epi_team/bt1") == "done"
    assert wait_for(game, "episode")
    assert game.ask("tap episode/bt1") == "done"
    game.ask("step 30")
    # The race is now an entry of the events tab.
    close_others(game, ())
    game.ask(f"tap {EVENTS_TAB[0]} {EVENTS_TAB[1]}")
    game.ask("step 30")
    shown = shown_on(game, "map")
    assert "Episode Race" in shown

    # The finishing win: the player is one level short of the flag, wins it, and the progress form hands over to
    # the result, whose button pays the place's coins.
    assert game.ask(f"progress {RACE_FLAG_LEVEL - 2}") == "done"
    win_level(game, RACE_FLAG_LEVEL - 2)
    for _ in range(60):
        if game.ask("tap win_b/bt1") != "done" or "win_b" not in forms(game)["popups"]:
            break
        game.ask("step 10")
    # The map's queue may show the day's other forms first; the player closes them as they come.
    for _ in range(120):
        close_others(game, ("episode", "epi_end"))
        if wait_for(game, "epi_end", steps=1):
            break
    assert forms(game)["popups"][-1:] == ["epi_end"], forms(game)
    game.ask("step 120")
    gold_before = stored(str(user), ["Gold"]).get("Gold", "0")
    assert game.ask("tap epi_end/bt1") == "done"
    game.ask("step 5")
    assert "mail_get" in forms(game)["popups"]
    game.ask("step 400")
    kept = stored(str(user), ["Gold", "UserDefault_EpiIsGetReward", "UserDefault_FlagLevelId"])
    assert int(kept["Gold"]) > int(gold_before)
    assert kept["UserDefault_EpiIsGetReward"] == "true"
    # The next race is set up beyond the one just run.
    assert int(kept["UserDefault_FlagLevelId"]) > RACE_FLAG_LEVEL
    assert game.ask("quit") == "done"


def test_the_week_turning_while_the_events_tab_is_open(headless):
    game = headless("--size", "720x1280", "--seed", "3", "--time", str(THURSDAY_LAST_MINUTE))
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask("progress 45 300") == "done"
    assert game.ask("scene 3") == "done"
    game.ask("step 60")
    close_others(game, ())
    game.ask(f"tap {EVENTS_TAB[0]} {EVENTS_TAB[1]}")
    game.ask("step 30")
    shown = shown_on(game, "map")
    assert TOWER_PAGE in shown
    # Thursday ends: the tower's countdown reaches 0 and the tab rebuilds without it.
    # Two minutes of game time in short steps, each answered well within the console's patience under the sanitizers.
    for _ in range(60):
        game.ask("step 120")
        close_others(game, ())
    shown = shown_on(game, "map")
    assert TOWER_PAGE not in shown
    assert "Star Chest" in shown, "the rest of the list stays"
    missing = json.loads(game.ask("stats"))["missing"]
    assert missing == [], missing
    assert game.ask("quit") == "done"
