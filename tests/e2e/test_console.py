import json
import os
import threading

from game import Game, run


def test_step_tap_stats_and_quit(headless):
    game = headless("--seed", "7", "--time", "1700000000")
    stats = json.loads(game.ask("stats"))
    assert stats["ticks"] == 0 and stats["missing"] == []
    assert set(stats) == {"ticks", "nodes", "drawCalls", "quads", "missing"}
    assert stats["nodes"] > 0  # the preload scene is running

    assert game.ask("step 30") == "done"
    assert game.ask("tap 360 640") == "done"
    assert game.ask("drag 100 1000 600 1000") == "done"
    assert game.ask("back") == "done"
    ticks = json.loads(game.ask("stats"))["ticks"]
    assert ticks > 30  # the drag moved over ticks of its own

    # Time stands still between steps.
    assert json.loads(game.ask("stats"))["ticks"] == ticks

    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_refusals_keep_the_game_going(headless):
    game = headless()
    for line in ["nonsense", "step x", "tap 5000 5000", "shot ../../etc/x", "drag 1 2"]:
        assert game.ask(line).startswith("error: "), line
    shot = game.ask("shot cover")
    assert shot == "done" or shot == "error: no renderer"
    if shot == "done":
        assert os.path.getsize(os.path.join(game.user_dir, "cover.png")) > 0
    assert game.ask("step 1") == "done"
    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_other_connections_are_answered_while_one_steps(headless):
    game = headless()
    stepper = game.connect()
    stepper.send("step 20000")
    other = game.connect()
    # Each answer here comes while the long step is still running.
    first = json.loads(other.ask("stats"))["ticks"]
    assert first < 20000
    assert other.ask("tap 10 10") == "done"
    assert stepper.reply() == "done"
    assert json.loads(other.ask("stats"))["ticks"] == 20000
    assert other.ask("quit") == "done"
    assert game.wait() == 0


def test_lifecycle_commands_pause_the_game(headless):
    game = headless()
    assert game.ask("background") == "done"
    # A step in the background still answers, but the game does not move.
    assert game.ask("step 10") == "done"
    assert json.loads(game.ask("stats"))["ticks"] == 0
    assert game.ask("foreground") == "done"
    assert game.ask("step 10") == "done"
    assert json.loads(game.ask("stats"))["ticks"] == 10
    game.ask("quit")
    assert game.wait() == 0
    log = game.log()
    assert log.index("to the background") < log.index("back to the foreground")


def test_a_second_game_on_the_same_folder_is_refused(headless):
    game = headless()
    status, _, err = run("--headless", "--user-dir", game.user_dir)
    assert status != 0
    assert "another Quillenbry" in err
    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_a_stop_signal_is_an_orderly_end(headless):
    game = headless()
    game.proc.terminate()
    assert game.wait() == 0
    assert "app: ending" in game.log()


def test_replies_reach_the_right_connection_under_load(headless):
    game = headless()
    errors = []

    def client(n):
        try:
            c = game.connect()
            for i in range(20):
                assert c.ask(f"step {n}") == "done"
            c.close()
        except Exception as e:  # reported below, in the main thread
            errors.append(e)

    threads = [threading.Thread(target=client, args=(n,)) for n in range(1, 5)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert errors == []
    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_the_same_seed_time_and_input_give_the_same_run(headless):
    # Through the preload into the cover, so the start-up and the cover's preloading are part of the run.
    script = ["step 20", "tap 360 640", "drag 100 1000 600 900", "back", "step 200", "shot same"]
    runs = []
    for _ in range(2):
        game = headless("--seed", "42", "--time", "1700000000")
        replies = [game.ask(line) for line in script]
        stats = game.ask("stats")
        with open(os.path.join(game.user_dir, "same.png"), "rb") as f:
            picture = f.read()
        assert game.ask("quit") == "done"
        assert game.wait() == 0
        runs.append((replies, stats, picture))
    assert runs[0] == runs[1]
    assert runs[0][0][-1] == "done" and json.loads(runs[0][1])["drawCalls"] > 0


def graphics_driver_loaded(pid):
    with open(f"/proc/{pid}/maps") as f:
        return any("_dri.so" in line or "libEGL_mesa" in line for line in f)


def test_headless_play_makes_no_gl_context_until_a_frame_is_asked_for(headless):
    game = headless()
    assert game.ask("step 30") == "done"
    assert game.ask("tap 360 640") == "done"
    assert not graphics_driver_loaded(game.proc.pid)
    assert game.ask("shot first") == "done"
    assert graphics_driver_loaded(game.proc.pid)
    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_an_unreadable_save_is_kept_and_the_player_told(headless, tmp_path):
    (tmp_path / "qirnGame.db").write_bytes(b"not a database at all" * 200)
    game = headless(user_dir=str(tmp_path))
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    aside = [p.name for p in tmp_path.iterdir() if p.name.startswith("qirnGame.db.damaged-")]
    assert len(aside) == 1
    assert (tmp_path / aside[0]).read_bytes() == b"not a database at all" * 200
    # Headless, the message box the player would see is written to the log.
    told = [line for line in game.log().splitlines() if 'message box "Quillenbry"' in line]
    assert len(told) == 1 and "could not be read" in told[0] and aside[0] in told[0]


def test_rubbish_long_lines_and_hang_ups_leave_the_game_going(headless):
    game = headless()
    rubbish = game.connect()
    rubbish.sock.sendall(bytes(range(1, 10)) + b"\xff\xfe\n")
    assert rubbish.reply().startswith("error: ")
    long = game.connect()
    long.sock.sendall(b"x" * (70 * 1024))
    assert long.reply() == "error: line too long"
    gone = game.connect()
    gone.send("step 5")
    gone.close()
    assert game.ask("step 1") == "done"
    assert game.ask("quit") == "done"
    assert game.wait() == 0


def test_user_dir_defaults_to_xdg_data_home(tmp_path):
    game = Game("--headless", user_dir=False, env={"XDG_DATA_HOME": str(tmp_path)})
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert "app: ending" in game.log(tmp_path / "quillenbry")
