"""The pop-ups on entering the map: at several unlocked levels and days, which come, in which order, and that the
map takes touches again after the last."""

import json

import pytest

PRELOAD_TICKS = 100
MAP = 3
# A Thursday noon; later days are whole days on.
START = 1767182400
DAY = 86400


def forms(game):
    return json.loads(game.ask("forms"))


def close(game, form):
    """Closes a pop-up as the player would: the back key, or, where the form takes none, its top-right button."""
    assert game.ask("back") == "done"
    # Long enough for the pass tips, whose panel flies to the events tab before they close.
    game.ask("step 30")
    popups = forms(game)["popups"]
    if "quit" in popups:
        assert game.ask("back") == "done"
        game.ask("step 20")
    if form in forms(game)["popups"]:
        buttons = [e for e in json.loads(game.ask(f"tree {form}")) if e["button"] and e["visible"]]
        x, y, w, h = max(buttons, key=lambda e: e["rect"][0] - e["rect"][1])["rect"]
        game.ask(f"tap {x + w // 2} {y + h // 2}")
        game.ask("step 30")


def enter_map(game):
    """Enters the map and answers the pop-ups in the order they showed, closing each as the player would."""
    assert game.ask(f"scene {MAP}") == "done"
    seen = []
    for _ in range(60):
        game.ask("step 15")
        shown = forms(game)
        assert shown["main"] == ["map"]
        if shown["popups"]:
            top = shown["popups"][-1]
            # A newly shown side button's icon flies in on its own and leaves; it is no announcement.
            if top == "icon_fly":
                continue
            seen.append(top)
            close(game, top)
    return seen


def takes_touch(game):
    """A touch on the shop tab moves the map's page off screen once the menu takes touches."""
    game.ask("tap 120 1220")
    game.ask("step 30")
    page = next(e for e in json.loads(game.ask("tree map")) if e["name"] == "tb2")
    return not page["visible"]


# What the day's second entry shows, in order: the road gifts' new cycle from level 11, the sign-in and the streak's
# announcement from their levels on, and higher up the team (its reveal, its home with the help of its first opening)
# and first victory's form before them (queued after them, and the queue runs last in, first out), then the battle
# pass's opening tip of the running season. The offers that are due come first: the discount offer from its level
# on, and higher up the campaign gift; on a tower day past the tower's level, the tower's opening pop-up comes last.
TEAM = ["team_show", "teamhome", "team_help", "teamhome"]


@pytest.mark.parametrize(
    "level, expected",
    [
        (12, ["roadgift"]),
        (30, ["discount", "qiandao", "roadgift", "streak_op"]),
        (60, ["gift_event", "discount", "qiandao", *TEAM, "roadgift", "daily_win", "streak_op", "nps_ftips", "event_op"]),
    ],
)
def test_the_first_entry_of_a_day_stays_clean_and_the_second_brings_the_announcements(headless, level, expected):
    game = headless("--size", "720x1280", "--seed", "5", "--time", str(START))
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask(f"progress {level} 300") == "done"
    # The day's first look at the map queues no announcement.
    assert "streak_op" not in enter_map(game)
    # The forms come once each, in order, and then the map takes touches again.
    assert enter_map(game) == expected
    assert takes_touch(game)
    assert "streak_op" not in enter_map(game)


def test_a_new_day_starts_the_count_of_entries_again(headless, tmp_path):
    def run(day):
        game = headless("--size", "720x1280", "--seed", "5", "--time", str(START + day * DAY), user_dir=str(tmp_path))
        assert game.ask(f"step {PRELOAD_TICKS}") == "done"
        return game

    game = run(0)
    assert game.ask("progress 30") == "done"
    first, second = enter_map(game), enter_map(game)
    assert "streak_op" in second and "streak_op" not in first
    game.kill()
    # The next day the player's first entry is again one without announcements; touch comes back at once.
    game = run(1)
    assert "streak_op" not in enter_map(game)
    assert takes_touch(game)
