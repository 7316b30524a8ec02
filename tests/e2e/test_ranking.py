"""The profile and the leaderboards by touch: the title bar's head opens the profile, where a name with awkward
characters is typed, kept as typed and still there after a restart; the side bar opens the leaderboards, whose tabs
switch the board."""

import json

from test_losing import popups, stored, tap
from test_shop import elements, on_map

START = 1767182400
NAME = 'Zoë&"Co'
# The head of the title bar, top left of the frame.
HEAD = (62, 60)


def rename(game, name):
    tap(game, "play_opt/bt2", settle=10)
    assert elements(game, "play_opt")["tb13"]["visible"]
    tap(game, "play_opt/tb13", settle=5)
    assert game.ask(f"type {name}") == "done"
    tap(game, "play_opt/bt2", settle=10)


def test_the_profile_renames_by_touch_and_keeps_the_name(headless, tmp_path):
    game = headless("--time", str(START), user_dir=str(tmp_path))
    on_map(game)
    assert game.ask(f"tap {HEAD[0]} {HEAD[1]}") == "done"
    assert game.ask("step 40") == "done"
    assert popups(game) == ["play_opt"]
    rename(game, NAME)
    shown = elements(game, "play_opt")
    assert shown["tb2"]["text"] == NAME and shown["tb2"]["visible"]
    assert not shown["tb13"]["visible"]
    assert stored(str(tmp_path), ["NickName"]) == {"NickName": NAME}
    # An empty box changes nothing.
    rename(game, "")
    assert elements(game, "play_opt")["tb2"]["text"] == NAME
    assert game.ask("quit") == "done"
    game.wait()

    again = headless("--time", str(START + 60), user_dir=str(tmp_path))
    on_map(again)
    assert again.ask(f"tap {HEAD[0]} {HEAD[1]}") == "done"
    assert again.ask("step 40") == "done"
    assert elements(again, "play_opt")["tb2"]["text"] == NAME


def test_the_side_bar_opens_the_leaderboards_and_the_tabs_switch_boards(headless, tmp_path):
    game = headless("--time", str(START), user_dir=str(tmp_path))
    on_map(game)
    # The map's locator button, shown once the player's level is scrolled away, opens the side bar, which takes
    # touches once it has slid in.
    for _ in range(6):
        if elements(game, "map")["bt1"]["visible"]:
            break
        assert game.ask("drag 360 300 360 1100") == "done"
        assert game.ask("step 30") == "done"
    tap(game, "map/bt1", settle=90)
    assert popups(game) == ["sidebar"]
    tap(game, "sidebar/bt10")
    assert "ranking" in popups(game)
    for tab, lit in (("bt3", "or17"), ("bt2", "or16"), ("bt1", "or15")):
        tap(game, f"ranking/{tab}", settle=60)
        shown = elements(game, "ranking")
        assert shown[lit]["visible"], tab
        assert [p for p in ("or15", "or16", "or17") if shown[p]["visible"]] == [lit]
    # Signed out, the sign-in strip shows and the own row is there.
    shown = elements(game, "ranking")
    assert shown["or56"]["visible"] and shown["bt11"]["visible"]
    assert shown["tb3"]["text"]
    # Every element the leaderboard asks for is in its layout.
    missing = json.loads(game.ask("stats"))["missing"]
    assert [m for m in missing if m.startswith("ranking/")] == []
