"""The level map as drawn: a screenful of the map, its bars and buttons in at most 40 draw calls on every screen
shape, and the same number of nodes however often the player scrolls it from one end to the other."""

import json

import pytest

PRELOAD_TICKS = 100
MAP = 3
MAX_DRAW_CALLS = 40
# A drag up the screen moves the map toward its top; this many reach the top from level 1 and come back.
DRAGS = 70


def stats(game):
    return json.loads(game.ask("stats"))


def open_map(game, level):
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    # A map of 300 levels, more than the shipped ones, so every kind of page shows.
    assert game.ask(f"progress {level} 300") == "done"
    assert game.ask(f"scene {MAP}") == "done"
    assert game.ask("step 90") == "done"
    assert json.loads(game.ask("forms"))["main"] == ["map"]


def draw_calls(game):
    assert game.ask("shot frame") == "done"
    return stats(game)["drawCalls"]


@pytest.mark.parametrize("size", ["720x1280", "1080x2520", "1536x2048"])
def test_a_screen_of_the_map_draws_in_few_calls(headless, size):
    game = headless("--size", size, "--seed", "5")
    open_map(game, 120)
    assert 0 < draw_calls(game) <= MAX_DRAW_CALLS
    assert not [m for m in stats(game)["missing"] if "map" in m or "background" in m]


def test_scrolling_the_whole_map_adds_no_nodes(headless):
    game = headless("--size", "720x1280", "--seed", "5")
    open_map(game, 1)
    # The first frame drawn builds a few nodes of its own, once.
    assert draw_calls(game) <= MAX_DRAW_CALLS

    def trip(up):
        for _ in range(DRAGS):
            if up:
                game.ask("drag 360 1000 360 300")
            else:
                game.ask("drag 360 300 360 1000")
            game.ask("step 20")
        # The touch sparkles of the last drag fade away first.
        game.ask("step 180")
        return stats(game)["nodes"]

    trip(True)
    trip(False)
    settled = stats(game)["nodes"]
    # At the top and back at level 1 again, with every page on the way renumbered.
    assert trip(True) == settled
    assert draw_calls(game) <= MAX_DRAW_CALLS
    assert trip(False) == settled
    assert draw_calls(game) <= MAX_DRAW_CALLS
