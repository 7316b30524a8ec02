"""The blind box through real touches on its scene: the help shows before the first game, the first pick always
wins, collecting grants the winnings once however fast it is pressed and goes back to the map, and a game killed
before collecting grants nothing (only the day's start is kept)."""

import json

from test_losing import popups, returning_player, step_until, stored, tap
from test_wheels import ITEM_KEYS, holdings, kept_after_restart

BLIND_BOX, MAP = 9, 3


def first_pick(headless, tmp_path):
    game = returning_player(headless, tmp_path)
    before = holdings(str(tmp_path))
    assert game.ask(f"scene {BLIND_BOX}") == "done"
    assert step_until(game, lambda: "m_help" in popups(game), ticks=30)
    tap(game, "m_help/bt1", 60)

    # The hats take touches once they have come out; a pick hides the way out.
    def picked():
        game.ask("tap manghe/or15")
        game.ask("step 5")
        return not next(e for e in json.loads(game.ask("tree manghe")) if e["name"] == "or11")["visible"]

    assert step_until(game, picked, ticks=5, tries=40)
    # The reveal, the prize's flight into the row and the hats coming out again.
    assert game.ask("step 300") == "done"
    return game, before


def test_a_collected_prize_is_granted_once(headless, tmp_path):
    game, before = first_pick(headless, tmp_path)
    assert game.ask("tap manghe/bt1") == "done"
    game.ask("tap manghe/bt1")
    assert game.ask("step 30") == "done"
    assert "mail_get" in popups(game)
    assert game.ask("step 60") == "done"
    assert game.ask("back") == "done"
    assert step_until(game, lambda: json.loads(game.ask("forms"))["state"] == MAP, ticks=30)
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    after = holdings(str(tmp_path))
    assert after != before, "the winnings were granted"
    # A new run keeps them and adds nothing.
    again = headless("--seed", "3", "--time", "1700000900", user_dir=str(tmp_path))
    assert again.ask("step 300") == "done"
    assert again.ask("quit") == "done"
    assert again.wait() == 0
    assert kept_after_restart(after, holdings(str(tmp_path)))


def test_a_game_killed_before_collecting_grants_nothing(headless, tmp_path):
    game, before = first_pick(headless, tmp_path)
    game.kill()
    assert holdings(str(tmp_path)) == before
    assert int(stored(str(tmp_path), ["UserDefault_BlindboxStartTime"])["UserDefault_BlindboxStartTime"]) > 0
    assert set(ITEM_KEYS) >= set(before)
