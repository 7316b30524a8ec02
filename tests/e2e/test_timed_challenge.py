"""A timed level with its chips, by touch on the game's clock. The game ships no timed level, so the test brings
its own: level 26 becomes a clock level whose three timed shells sit over a red run one swap away. The swap breaks
them, the level ends with no shell left, and its result turns the three shells into chips from the gift box; the
entry form then spends one of the day's three entries to play again."""

import json
import os
import re
import shutil
import sqlite3
import subprocess

ROOT = os.path.join(os.path.dirname(__file__), "../..")
PRELOAD_TICKS = 100
GAME = 4
FRIDAY = 1767960000
SHELL = 415
TIMED_LEVEL = """  - name: Shell clock
    moves: 30
    colours: {red: 25, yellow: 25, green: 25, blue: 25}
    goals: {timed-shell: 3}
    stars: [100, 200, 300]
    boards:
      - grid: |
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          . . . . . . . . .
          timed-shell timed-shell timed-shell . . . . . .
          r r g r . . . . .

"""


def own_levels(tmp_path):
    """The shipped level tables with level 26 made the timed one, compiled into a folder the game looks in first."""
    src, out = tmp_path / "src", tmp_path / "out"
    shutil.copytree(os.path.join(ROOT, "content/levels"), src / "levels")
    path = src / "levels/main/026.yaml"
    text = path.read_text()
    first = text.index("  - name: ")
    second = text.index("  - name: ", first + 1)
    path.write_text(text[:first] + TIMED_LEVEL + text[second:])
    compiler = os.path.join(ROOT, "tools/content/compile")
    subprocess.run(["/usr/bin/python3", compiler, "--src", str(src), "--out", str(out)], check=True)
    return str(out)


def eventually(game, read, wanted):
    """The game writes its database beside the ticks, so a read straight after a step may find an older tick: the
    read is tried again over a few console round trips (the game's clock stands still meanwhile)."""
    value = read()
    for _ in range(200):
        if wanted(value):
            return value
        game.ask("forms")
        value = read()
    return value


def forms(game):
    return json.loads(game.ask("forms"))


def elements(game, form):
    return {e["name"]: e for e in json.loads(game.ask(f"tree {form}"))}


def setting(game, key):
    with sqlite3.connect(os.path.join(game.user_dir, "qirnGame.db")) as db:
        row = db.execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
    return row[0] if row else None


def chips(game):
    return {int(k): int(v) for k, v in re.findall(r"(\d+)_(\d+),", setting(game, "ChallengeEventChips") or "")}


def wait_for(game, form, ticks):
    for _ in range(ticks // 10):
        game.ask("step 10")
        if form in forms(game)["popups"]:
            return
    raise AssertionError(f"no {form}: {forms(game)}")


def test_a_timed_level_breaks_its_shells_into_chips_and_offers_another_go(headless, tmp_path):
    game = headless("--size", "720x1280", "--seed", "5", "--time", str(FRIDAY), "--assets", own_levels(tmp_path))
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask("progress 26 300") == "done"
    assert game.ask(f"scene {GAME}") == "done"
    game.ask("step 300")
    board = json.loads(game.ask("board"))
    assert board["level"] == 26 and board["ready"]
    assert board["rows"][1][:3] == [SHELL] * 3

    # Red, red, green, red along the bottom: the swap of the green and the last red makes the run under the shells.
    (x, y), size = board["origin"], board["cell"]
    assert game.ask(f"drag {x + 3 * size:.0f} {y:.0f} {x + 2 * size:.0f} {y:.0f}") == "done"
    wait_for(game, "tl_win", 600)
    assert elements(game, "tl_win")["tb9"]["text"] == "x 3"
    # The chips are drawn and saved before anything is shown.
    assert sum(eventually(game, lambda: chips(game), lambda c: sum(c.values()) == 3).values()) == 3

    # The first press opens the gift: the chips fly into one cell per kind, and the button comes back.
    game.ask("step 30")
    assert game.ask("tap tl_win/bt1") == "done"
    for _ in range(120):
        game.ask("step 10")
        shown = elements(game, "tl_win")
        if shown["bt1"]["visible"] and shown["tb8"]["visible"]:
            break
    else:
        raise AssertionError("the chips never landed")
    # The second press trades every ten (none yet) and leaves for another entry, all three still left today.
    assert game.ask("tap tl_win/bt1") == "done"
    wait_for(game, "tl_standby", 200)
    entry = elements(game, "tl_standby")
    assert entry["tb4"]["text"].endswith("3")
    assert entry["bt3"]["visible"] and not entry["bt2"]["visible"]  # over the level: play again or leave
    assert sum(chips(game).values()) == 3  # nothing traded

    game.ask("step 30")
    assert game.ask("tap tl_standby/bt3") == "done"
    game.ask("step 2")
    assert eventually(game, lambda: setting(game, "ChallengeEventSurplusEnterTimes"), lambda v: v == "2") == "2"
    game.ask("step 30")
    assert forms(game)["main"] == ["battleui_b"]
    assert forms(game)["popups"] == []
