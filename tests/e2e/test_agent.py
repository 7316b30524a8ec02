"""The automation agent: an outside program restarts a level with a seed and plays it to its end over the console,
with the agent's seven commands. Headless, the game moves only while a connection runs `step`, so the agent's
queued commands are answered on one connection while another steps."""

import json
import socket

import pytest

PRELOAD_TICKS = 220


def answer(game, asker, line, ticks=5, limit=400):
    """Sends a queued command on `asker` and steps on the game's own connection until it is answered."""
    asker.send(line)
    # The game answers during a tick, so a reply is in the socket by the time the step that made it is done.
    asker.sock.settimeout(0.005)
    try:
        for _ in range(limit):
            try:
                return asker.reply()
            except socket.timeout:
                assert game.ask(f"step {ticks}") == "done"
        pytest.fail(f"{line!r} was never answered")
    finally:
        asker.sock.settimeout(20)


@pytest.fixture
def agent(headless):
    game = headless("--agent", "--seed", "1", "--time", "1700000000")
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask("reset_level 1 7") == "Set to level done"
    # The scene is made; its level is built as it enters, on the next tick.
    assert game.ask("get_board_status") == "no game"
    assert game.ask("step 2") == "done"
    return game


def test_the_commands_refuse_what_they_cannot_do(agent):
    for line, reply in [
        ("reset_level 1", "Need both level id and seed"),
        ("reset_level x 7", "Got error"),
        ("reset_level 1 7 9", "Need both level id and seed"),
        # A level the catalogue does not have leaves the running one alone.
        ("reset_level 99999 7", "Got error"),
        ("in_game", "0"),
        ("clear_queue", "done"),
    ]:
        assert agent.ask(line) == reply, line
    other = agent.connect()
    for line, reply in [("execute_action 3 4", "Argument not correct"), ("execute_action 3 4 x 5", "Got error")]:
        assert answer(agent, other, line) == reply, line
    # One batch waits at a time: a second queuing command is refused at once, and clearing the queue frees it.
    other.send("get_possible_actions")
    third = agent.connect()
    assert third.ask("get_possible_actions") == "Command queue not empty"
    assert third.ask("execute_action 1 1 1 2") == "Command queue not empty"
    assert third.ask("clear_queue") == "done"
    assert answer(agent, third, "get_board_status").startswith("{")


def test_an_outside_program_plays_a_level_to_its_end(agent):
    player = agent.connect()
    status = json.loads(answer(agent, player, "get_board_status"))
    assert list(status) == ["levelId", "seed", "targets", "moveRemaining", "isGameOver", "win", "score"]
    assert status["levelId"] == 1 and status["seed"] == 7 and status["moveRemaining"] == 20
    assert status["targets"] == [{"type": status["targets"][0]["type"], "total": 10, "count": 0}]
    assert status["isGameOver"] is False and status["win"] is False

    actions = json.loads(answer(agent, player, "get_possible_actions"))
    assert actions and all(len(pair) == 2 and all(len(cell) == 3 for cell in pair) for pair in actions)
    for (x1, y1, z1), (x2, y2, z2) in actions:
        assert z1 == z2 == 0 and (x2 - x1, y2 - y1) in [(0, 1), (1, 0)]

    # Two swaps in one batch answer one after the other.
    (a, b), (c, d) = actions[0], actions[-1]
    player.send(f"multi_action {a[0]} {a[1]} {b[0]} {b[1]}&{c[0]} {c[1]} {d[0]} {d[1]}")
    player.sock.settimeout(0.05)
    replies = []
    for _ in range(400):
        try:
            replies.append(player.reply())
            if len(replies) == 2:
                break
        except socket.timeout:
            agent.ask("step 5")
    player.sock.settimeout(20)
    assert replies == ["executed", "executed"]

    # Then swap until the goal is met: the agent's level never runs out of moves.
    for _ in range(200):
        status = json.loads(answer(agent, player, "get_board_status"))
        if status["isGameOver"]:
            break
        actions = json.loads(answer(agent, player, "get_possible_actions"))
        (x1, y1, _), (x2, y2, _) = actions[len(actions) // 2]
        assert answer(agent, player, f"execute_action {x1} {y1} {x2} {y2}") == "executed"
    assert status["isGameOver"] and status["win"]
    assert status["targets"][0]["count"] >= 10 and status["score"] > 0
    # Once the level is over the status is answered at once, from the level as it stands.
    assert json.loads(player.ask("get_board_status")) == status
