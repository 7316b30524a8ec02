import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))

from game import Game  # noqa: E402


@pytest.fixture
def headless():
    started = []

    def start(*args, **kwargs):
        game = Game("--headless", *args, **kwargs)
        started.append(game)
        return game

    yield start
    for game in started:
        game.kill()
