import json
import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(__file__))

from game import Game  # noqa: E402


@pytest.fixture
def headless(tmp_path_factory):
    """Starts the game headless. The greeting of a new player's first map is switched off through the host's remote
    settings, since most suites are about something else; `greeting=True` keeps it, and a given `--host` is kept."""
    started = []
    quiet = tmp_path_factory.mktemp("host") / "no_greeting.json"
    quiet.write_text(json.dumps({"remote": {"show_register": json.dumps({"show": False})}}))

    def start(*args, greeting=False, **kwargs):
        extra = [] if greeting or "--host" in args else ["--host", str(quiet)]
        game = Game("--headless", *extra, *args, **kwargs)
        started.append(game)
        return game

    yield start
    for game in started:
        game.kill()
