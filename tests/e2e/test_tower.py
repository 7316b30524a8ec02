"""A Monday's tower by touch: the opening pop-up leads into the tower, the first stage is won and its reward paid,
the second is lost until one bolt is left, the video skips it (paying its reward too), and each step is in the
stored keys. The test brings its own tower levels: stage 1 is won in a few swaps, stage 2 cannot be won."""

import json
import os
import sqlite3

from game import binary

# Monday, 5 January 2026, 08:00 UTC.
MONDAY = "1767600000"
PRELOAD_TICKS, COVER_TICKS = 100, 150
MAP, GAME, TOWER = 3, 4, 6


def level_row(base, level_id, moves, reds):
    level = dict(base, levelId=level_id, Move_Count=moves, Target=[[1, reds]])
    level.update(mColor=[1, 3], mTypeColor=[50, 50], Block_Kind_Count=2)
    return f"{level_id}\t{json.dumps(level, separators=(',', ':'))}"


def tower_assets(folder, built):
    """Stage s draws one of the ids (s - 1) x 20 + 1 .. s x 20 and plays under its stage number: stage 2's levels ask
    for more reds than fall, both ways."""
    with open(os.path.join(built, "levels", "dailyevent_level.tsv")) as f:
        base = json.loads(f.read().splitlines()[1].split("\t", 1)[1])
    rows = ["id\tlevel"]
    for level_id in range(1, 301):
        hopeless = level_id == 2 or 21 <= level_id <= 40
        rows.append(level_row(base, level_id, 2 if hopeless else 40, 999 if hopeless else 3))
    os.makedirs(os.path.join(folder, "levels"), exist_ok=True)
    with open(os.path.join(folder, "levels", "weekevent_level.tsv"), "w") as f:
        f.write("\n".join(rows) + "\n")


def host_file(folder):
    path = os.path.join(folder, "host.json")
    tower = {"unlock_level": 5, "reward1": "0-500", "reward2": "0-300", "reward3": "0-150"}
    with open(path, "w") as f:
        json.dump({"remote": {"weekly_tower": json.dumps(tower)}}, f)
    return path


def forms(game):
    return json.loads(game.ask("forms"))


def popups(game):
    return forms(game)["popups"]


def tree(game, form):
    found, pending = {}, json.loads(game.ask(f"tree {form}"))
    while pending:
        element = pending.pop()
        found.setdefault(element["name"], element)
        pending += element.get("children", [])
    return found


def stored(user_dir, keys):
    with sqlite3.connect(os.path.join(user_dir, "qirnGame.db")) as db:
        marks = ",".join("?" * len(keys))
        return dict(db.execute(f"SELECT key, value FROM settings WHERE key IN ({marks})", keys))


def step_until(game, done, ticks=10, tries=120):
    for _ in range(tries):
        if done():
            return True
        assert game.ask(f"step {ticks}") == "done"
    return done()


def tap(game, path, settle=40):
    assert game.ask(f"tap {path}") == "done", path
    assert game.ask(f"step {settle}") == "done"


def tap_until(game, path, done, tries=20, wait=10):
    """Taps until the tap takes: a form that is still springing in lets no touch through. Each tap waits `wait`
    steps of 10 ticks for its effect, so a tap that took is never repeated."""
    for _ in range(tries):
        tap(game, path, 30)
        if step_until(game, done, tries=wait):
            return True
    return False


def collect(game):
    """The reward pop-up's collect button, once its rewards have shown."""
    shown = lambda: "mail_get" not in popups(game) or tree(game, "mail_get")["bt5"]["visible"]  # noqa: E731
    assert step_until(game, shown, tries=100)
    if "mail_get" in popups(game):
        tap_until(game, "mail_get/bt5", lambda: "mail_get" not in popups(game))


def start_from_standby(game):
    assert step_until(game, lambda: popups(game) == ["standby_b"]), forms(game)
    body = tree(game, "standby_b")["or5"]["rect"]
    # Play stands in the middle of the dialog's foot, or on its left when a video offer stands beside it.
    y = body[1] + body[3] * 870 / 980
    started = lambda: forms(game)["state"] == GAME  # noqa: E731
    for x in (body[0] + body[2] / 2, body[0] + body[2] * 0.3):
        if tap_until(game, f"{x:.0f} {y:.0f}", started, tries=6):
            break
    assert started(), forms(game)
    assert step_until(game, lambda: (json.loads(game.ask("board")) or {}).get("ready"))


def play_out(game, until):
    """Swaps the board offers, the first one each time, until a form of `until` is up."""
    for _ in range(600):
        if any(form in popups(game) for form in until):
            return
        shown = json.loads(game.ask("board"))
        if not shown or not shown["ready"] or shown["moves"] == 0:
            assert game.ask("step 10") == "done"
            continue
        (c1, r1), (c2, r2) = shown["swaps"][0]
        x1, y1 = shown["origin"][0] + c1 * shown["cell"], shown["origin"][1] - r1 * shown["cell"]
        x2, y2 = shown["origin"][0] + c2 * shown["cell"], shown["origin"][1] - r2 * shown["cell"]
        assert game.ask(f"drag {x1:.0f} {y1:.0f} {x2:.0f} {y2:.0f}") == "done"
        assert game.ask("step 5") == "done"
    raise AssertionError(f"none of {until} came: {forms(game)} {game.ask('board')[:300]}")


def into_tower(headless, tmp_path, built):
    assets = str(tmp_path / "assets")
    tower_assets(assets, built)
    user = str(tmp_path / "user")
    game = headless(
        "--seed", "3", "--time", MONDAY, "--assets", assets, "--host", host_file(str(tmp_path)), user_dir=user
    )
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    tap(game, "privacy/bt1")
    assert game.ask(f"step {COVER_TICKS}") == "done"
    tap(game, "cover/bt2", 150)
    assert game.ask("progress 10") == "done"
    # The map's pop-up queue offers the tower from the second map entry of the run.
    for _ in range(2):
        assert game.ask(f"scene {MAP}") == "done"
        assert game.ask("step 250") == "done"
    assert step_until(game, lambda: "event_op" in popups(game))
    tap(game, "event_op/bt2", 10)
    assert step_until(game, lambda: forms(game)["main"] == ["event"])
    # The week's help shows once, first.
    assert step_until(game, lambda: "event_help" in popups(game))
    tap(game, "event_help/bt1", 60)
    return game, user


def test_a_mondays_tower_from_its_opening_through_a_win_a_loss_a_skip_and_rewards(headless, tmp_path):
    built = os.path.join(os.path.dirname(binary()), "..", "assets")
    game, user = into_tower(headless, tmp_path, built)
    assert tree(game, "event")["tb2"]["text"] == "Level 1"
    gold = lambda: int(stored(user, ["Gold"]).get("Gold", "0"))  # noqa: E731
    coins_before = gold()

    # Stage 1: its dialog, a win, and back on the map the explorer climbs and the stage's reward pops up.
    tap(game, "event/bt2", 30)
    start_from_standby(game)
    play_out(game, ["win_b"])
    assert step_until(game, lambda: tree(game, "win_b")["bt1"]["visible"], tries=200)
    assert tap_until(game, "win_b/bt1", lambda: forms(game)["state"] == TOWER, wait=80), forms(game)
    flags = lambda: stored(user, ["NewEventRewardPickFlag"]).get("NewEventRewardPickFlag", "")  # noqa: E731
    assert step_until(game, lambda: flags().startswith("true,"), tries=200)
    assert "mail_get" in popups(game)
    keys = stored(user, ["NewEventUnlcokLevel", "NewEventEnergy", "NewEventRewardPickFlag"])
    assert keys["NewEventUnlcokLevel"] == "2" and keys["NewEventEnergy"] == "3"
    assert keys["NewEventRewardPickFlag"].startswith("true,false,")
    assert gold() > coins_before
    collect(game)
    # The next stage's dialog follows the reward.
    assert step_until(game, lambda: "standby_b" in popups(game), tries=200)
    assert tree(game, "event")["tb2"]["text"] == "Level 2"

    # Stage 2 cannot be won: two tries leave one bolt.
    for energy in ("2", "1"):
        start_from_standby(game)
        play_out(game, ["more_5_b"])
        assert tap_until(game, "more_5_b/bt1", lambda: tree(game, "more_5_b")["bt15"]["visible"])
        assert tap_until(game, "more_5_b/bt15", lambda: popups(game) == ["retry_1"])
        assert step_until(game, lambda: stored(user, ["NewEventEnergy"])["NewEventEnergy"] == energy, tries=30)
        assert tap_until(
            game, "retry_1/bt1", lambda: forms(game)["state"] == TOWER and forms(game)["main"] == ["event"]
        )
        assert game.ask("step 200") == "done"
        for form in popups(game):
            tap(game, f"{form}/bt90", 60)
        if energy == "2":
            tap(game, "event/bt2", 30)

    # With one bolt left the skip offer stands on the map; its video walks the explorer past stage 2.
    assert step_until(game, lambda: tree(game, "event")["or20"]["visible"], tries=60)
    tap(game, "event/bt4", 200)
    assert step_until(game, lambda: flags().startswith("true,true,"), tries=200)
    # Its reward shows, and then the next stage's dialog.
    collect(game)
    assert step_until(game, lambda: "standby_b" in popups(game), tries=200)
    keys = stored(user, ["NewEventUnlcokLevel", "EventJumpLevelVideo", "NewEventRewardPickFlag"])
    assert keys["NewEventUnlcokLevel"] == "3" and keys["EventJumpLevelVideo"] in ("0", "false")
    assert keys["NewEventRewardPickFlag"].startswith("true,true,false,")
    missing = json.loads(game.ask("stats"))["missing"]
    ours = ("event", "event_help", "event_op", "event_tl", "icon_fly")
    assert not [m for m in missing if m.split("/")[0] in ours], missing
