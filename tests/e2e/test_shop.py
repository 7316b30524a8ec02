"""The shop's ways to get something, by touch against the sandbox host and the built-in server: a gift code into the
mailbox (once, and not without a network), and an offer bought for real money whose purchase ends well, badly, or
only after its form has closed. The player pays once and gets the goods once, or neither."""

import json
import os
import sqlite3

import pytest

from test_losing import popups, step_until, store, stored, tap

PRELOAD_TICKS = 100
MAP = 3
START = 1767182400
OFFER_PAY_ID, OFFER_GOLD = 500, 400


def elements(game, form):
    def walk(found):
        for element in found:
            yield element
            yield from walk(element.get("children", []))

    return {e["name"]: e for e in walk(json.loads(game.ask(f"tree {form}")))}


def on_map(game):
    assert game.ask(f"step {PRELOAD_TICKS}") == "done"
    assert game.ask(f"scene {MAP}") == "done"
    assert game.ask("step 200") == "done"
    # The map's own pop-ups are closed first.
    for _ in range(6):
        if not popups(game):
            break
        assert game.ask("back") == "done"
        assert game.ask("step 40") == "done"
    assert popups(game) == []


def redeem(game, code):
    assert game.ask("open code") == "done"
    assert game.ask("step 40") == "done"
    tap(game, "code/tb2", 5)
    assert game.ask(f"type {code}") == "done"
    tap(game, "code/bt2", 5)
    assert step_until(game, lambda: "tips_4" in popups(game))
    # The tip takes touches once it has sprung in.
    assert game.ask("step 40") == "done"
    tip = elements(game, "tips_4")
    return tip["tb2"]["visible"], tip["tb4"]["visible"]


def code_mails(user_dir):
    """The gift-code mails in the mailbox, as (kinds, counts): each mail is a row of fields, the first its flag."""
    with sqlite3.connect(os.path.join(user_dir, "qirnGame.db")) as db:
        rows = db.execute("SELECT key0, key1, value FROM UserMailBox").fetchall()
    mails = {}
    for mail, field, value in rows:
        mails.setdefault(bytes(mail), {})[bytes(field).decode()] = bytes(value).decode()
    return [(m["1"], m["2"]) for m in mails.values() if m.get("0") == "3"]


def test_a_gift_code_reaches_the_mailbox_once(headless, tmp_path):
    game = headless("--seed", "1", "--time", str(START), user_dir=str(tmp_path))
    on_map(game)
    assert redeem(game, "HEDGEHOG") == (True, False)
    tap(game, "tips_4/bt1", 40)
    assert popups(game) == ["code"]
    # The server has seen this code: a second try says it did not work.
    assert redeem(game, "HEDGEHOG") == (False, True)
    missing = json.loads(game.ask("stats"))["missing"]
    assert not [m for m in missing if m.split("/")[0] in ("code", "tips_4")], missing
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert code_mails(str(tmp_path)) == [("0,", "500,")]


def test_without_a_network_a_gift_code_fails_and_sends_no_mail(headless, tmp_path):
    game = headless("--offline", "--seed", "1", "--time", str(START), user_dir=str(tmp_path))
    on_map(game)
    assert redeem(game, "HEDGEHOG") == (False, True)
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert code_mails(str(tmp_path)) == []


@pytest.mark.parametrize(
    "answer, closes_first, gold",
    [("ok", False, OFFER_GOLD), ("fail", False, 0), ("never", True, OFFER_GOLD)],
)
def test_an_offer_is_paid_once_and_granted_once(headless, tmp_path, answer, closes_first, gold):
    first = headless("--seed", "1", "--time", str(START), user_dir=str(tmp_path))
    assert first.ask(f"step {PRELOAD_TICKS}") == "done"
    assert first.ask("quit") == "done"
    assert first.wait() == 0
    store(str(tmp_path), {"Gold": "1000"})
    host = tmp_path / "host.json"
    host.write_text(json.dumps({"answer": answer}))
    game = headless("--seed", "1", "--time", str(START), "--host", str(host), user_dir=str(tmp_path))
    on_map(game)
    game.ask("calls")
    assert game.ask("open specialoff") == "done"
    assert game.ask("step 40") == "done"
    tap(game, "specialoff/bt2", 60)
    assert [c for c in json.loads(game.ask("calls")) if c[0] == "pay"] == [["pay", OFFER_PAY_ID]]
    if closes_first:
        # The player leaves before the store answers; the answer still counts, once.
        assert game.ask("back") == "done"
        assert game.ask("step 40") == "done"
        assert popups(game) == []
        for _ in range(2):
            assert game.ask(f"native pr [{OFFER_PAY_ID},0]") == "done"
            assert game.ask("step 20") == "done"
        assert "mail_get" not in popups(game)
    elif gold:
        assert "mail_get" in popups(game)
        assert "specialoff" not in popups(game)
    else:
        # A failed purchase shows nothing and leaves the offer as it was.
        assert popups(game) == ["specialoff"]
    assert game.ask("step 300") == "done"
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert stored(str(tmp_path), ["Gold"])["Gold"] == str(1000 + gold)
