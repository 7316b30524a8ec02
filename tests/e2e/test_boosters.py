"""The in-level boosters through real touches: each of the five is taken from the HUD's shelf, aimed on the board
through its overlay and used; one the player has none of is bought for coins in the booster shop first. Each checks
the stock kept, the coins, the calls to the host and the level's statistics record."""

import json

from test_losing import forms, host_calls, popups, returning_player, step_until, store, stored, tap, tracked, tree

GAME, MAP = 4, 3
# Level 19: every booster of the shelf is taught by then.
LEVEL = 19
LEVEL_BUTTON = (555, 700)
SLOTS = ["or24", "or25", "or26", "or27", "or28"]
# Booster kinds by slot, and the stored count's place of each.
KINDS = [0, 1, 2, 4, 5]
HAMMER_PACK, HAMMER_PRICE = 3, 300


def start(game):
    assert game.ask("progress %d" % LEVEL) == "done"
    assert game.ask("scene %d" % MAP) == "done"
    assert game.ask("step 120") == "done"
    # The offers that the map brings up on entering are closed first.
    for _ in range(6):
        if not popups(game):
            break
        assert game.ask("back") == "done"
        assert game.ask("step 40") == "done"
    assert game.ask("tap %d %d" % LEVEL_BUTTON) == "done"
    assert game.ask("step 60") == "done"
    body = tree(game, "standby_b")["or5"]["rect"]
    x, y = body[0] + body[2] / 2, body[1] + body[3] * 870 / 980
    assert game.ask(f"tap {x:.0f} {y:.0f}") == "done"
    assert step_until(game, lambda: forms(game)["state"] == GAME)
    assert step_until(game, lambda: (json.loads(game.ask("board")) or {}).get("ready"))
    # The notices after the opening come and go on their own.
    assert game.ask("step 400") == "done"
    assert step_until(game, lambda: popups(game) == [] and json.loads(game.ask("board"))["ready"])


def slot_centre(game, i):
    x, y, w, h = tree(game, "battleui_b")[SLOTS[i]]["rect"]
    return x + w / 2, y + h / 2


def cell_centre(game, column, row):
    board = json.loads(game.ask("board"))
    ox, oy = board["origin"]
    return ox + column * board["cell"], oy - row * board["cell"]


def settle(game):
    assert step_until(game, lambda: popups(game) == [] and (json.loads(game.ask("board")) or {}).get("ready"))
    assert game.ask("step 60") == "done"


def stock(tmp_path):
    counts = stored(str(tmp_path), ["BoosterCount"])["BoosterCount"].strip(",").split(",")
    return [int(counts[k]) for k in KINDS]


def take(game, i):
    x, y = slot_centre(game, i)
    assert game.ask(f"tap {x:.0f} {y:.0f}") == "done"
    assert game.ask("step 30") == "done"
    assert popups(game) == ["item_use"]


def test_every_booster_is_aimed_and_used_and_one_out_of_stock_is_bought(headless, tmp_path):
    game = returning_player(headless, tmp_path, gold=1000)
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    store(str(tmp_path), {"BoosterCount": "0,1,1,0,1,1,0,0,0,"})
    game = headless("--seed", "3", "--time", "1700001200", user_dir=str(tmp_path))
    assert game.ask("step 250") == "done"
    start(game)
    host_calls(game)

    # None of the hammer: the tap opens the booster shop, whose small pack is bought for coins; then it is aimed.
    x, y = slot_centre(game, 0)
    assert game.ask(f"tap {x:.0f} {y:.0f}") == "done"
    assert game.ask("step 40") == "done"
    assert popups(game) == ["itemshop_1"]
    tap(game, "itemshop_1/bt2", 30)
    calls = host_calls(game)
    assert ["trackEvent", "ml_player_coin_change", "gold,%d" % (1000 - HAMMER_PRICE)] in calls
    assert ["trackEvent", "coins_use", "action,prop1_%d" % HAMMER_PRICE] in calls
    assert step_until(game, lambda: popups(game) == [])
    take(game, 0)
    x, y = cell_centre(game, 4, 4)
    assert game.ask(f"tap {x:.0f} {y:.0f}") == "done"
    tap(game, "item_use/bt2", 30)
    settle(game)

    # The cross and the colour hammers aim at a piece and use it.
    for i in (1, 2):
        take(game, i)
        x, y = cell_centre(game, 3, 3)
        assert game.ask(f"tap {x:.0f} {y:.0f}") == "done"
        tap(game, "item_use/bt2", 30)
        settle(game)

    # The refresh needs no aim; its reshuffle plays on after the board is ready again.
    take(game, 3)
    tap(game, "item_use/bt2", 30)
    settle(game)
    assert game.ask("step 180") == "done"

    # The exchange: a tap picks a piece, a drag onto a neighbour of another kind swaps the two.
    take(game, 4)
    rows = json.loads(game.ask("board"))["rows"]
    column, row = next(
        (c, r)
        for r in range(9)
        for c in range(8)
        if 1 <= rows[r][c] <= 6 and 1 <= rows[r][c + 1] <= 6 and rows[r][c] != rows[r][c + 1]
    )
    x1, y1 = cell_centre(game, column, row)
    x2, y2 = cell_centre(game, column + 1, row)
    assert game.ask(f"tap {x1:.0f} {y1:.0f}") == "done"
    assert game.ask("step 10") == "done"
    assert game.ask(f"drag {x1:.0f} {y1:.0f} {x2:.0f} {y2:.0f}") == "done"
    settle(game)
    assert json.loads(game.ask("board"))["rows"] != rows

    calls = host_calls(game)
    # Each use is booked once; the refresh reports as item 4, the exchange as item 5.
    used = tracked(calls, "ml_player_itemuse_time")
    assert sorted(u.split(",")[0] for u in used) == ["item_1", "item_2", "item_3", "item_4", "item_5"]
    # Boosters spend no moves.
    assert json.loads(game.ask("board"))["moves"] == 30

    # The back key over the overlay cancels: nothing is spent.
    take(game, 0)
    assert game.ask("back") == "done"
    assert game.ask("step 30") == "done"
    assert popups(game) == []
    assert json.loads(game.ask("board"))["ready"]

    missing = json.loads(game.ask("stats"))["missing"]
    assert not [m for m in missing if m.split("/")[0] in ("item_use", "bt_it_lsb", "battleui_b")], missing
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert stock(tmp_path) == [HAMMER_PACK - 1, 0, 0, 0, 0]
    assert stored(str(tmp_path), ["Gold"])["Gold"] == str(1000 - HAMMER_PRICE)


def test_without_coins_an_empty_booster_opens_nothing_and_a_cancelled_one_is_kept(headless, tmp_path):
    game = returning_player(headless, tmp_path, gold=0)
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    store(str(tmp_path), {"BoosterCount": "1,0,0,0,0,0,0,0,0,"})
    game = headless("--seed", "3", "--time", "1700001200", user_dir=str(tmp_path))
    assert game.ask("step 250") == "done"
    start(game)
    # No coins and none of the cross hammer: the booster shop opens, and buying there spends nothing.
    x, y = slot_centre(game, 1)
    assert game.ask(f"tap {x:.0f} {y:.0f}") == "done"
    assert game.ask("step 40") == "done"
    assert popups(game) == ["itemshop_1"]
    tap(game, "itemshop_1/bt2", 30)
    assert "mail_get" not in popups(game)
    # The shop, when it opens over the booster shop, is closed first.
    for _ in range(2):
        if popups(game):
            assert game.ask("back") == "done"
            assert game.ask("step 40") == "done"
    assert popups(game) == []
    take(game, 0)
    # The buttons take a touch once their entrance has played.
    assert game.ask("step 30") == "done"
    tap(game, "item_use/bt1", 30)
    assert popups(game) == []
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert stock(tmp_path)[0] == 1


def test_a_returning_players_extra_moves_fly_to_the_counter_and_the_level_goes_on(headless, tmp_path):
    game = returning_player(headless, tmp_path, gold=0)
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    store(str(tmp_path), {"UserDefault_backMoves": "3"})
    game = headless("--seed", "3", "--time", "1700001200", user_dir=str(tmp_path))
    assert game.ask("step 250") == "done"
    start(game)
    # Three moves were added on top of the level's 30, and the board takes touches again.
    board = json.loads(game.ask("board"))
    assert board["moves"] == 33 and board["ready"]
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert stored(str(tmp_path), ["UserDefault_backMoves"])["UserDefault_backMoves"] == "2"
