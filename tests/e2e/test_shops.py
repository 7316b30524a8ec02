"""The shops through real touches against the sandbox host, which says yes to every purchase and video: lives for
coins (and the shop when the coins are too few), the beginner pack from the shop tab, and the free gift for a video.
Each checks the stored coins, lives or counters and the calls to the host."""

from test_losing import host_calls, popups, returning_player, step_until, stored, tap, tracked

SHOP_TAB = (130, 1220)
# The beginner pack's price button, the first pack of the shop tab's list.
BEGINNER_BUY = (440, 620)


def coins_and_lives(tmp_path):
    values = stored(str(tmp_path), ["Gold", "TowerPower"])
    return int(values.get("Gold", 0)), int(values.get("TowerPower", 5))


def test_lives_for_coins_then_too_few_coins_open_the_shop(headless, tmp_path):
    game = returning_player(headless, tmp_path, gold=199)
    assert game.ask("open tower_tl") == "done"
    assert game.ask("step 60") == "done"
    tap(game, "tower_tl/bt4", 120)
    assert step_until(game, lambda: "tower_tl" not in popups(game)), "a full bar closes the energy shop"
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert coins_and_lives(tmp_path) == (99, 10)

    game = returning_player(headless, tmp_path, gold=99)
    assert game.ask("open tower_tl") == "done"
    assert game.ask("step 60") == "done"
    tap(game, "tower_tl/bt4", 60)
    assert popups(game)[-1] == "shop", "too few coins offer the shop"
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert coins_and_lives(tmp_path)[0] == 99


def test_the_beginner_pack_from_the_shop_tab_and_the_free_gift_for_a_video(headless, tmp_path):
    game = returning_player(headless, tmp_path, gold=0)
    assert game.ask("tap %d %d" % SHOP_TAB) == "done"
    assert game.ask("step 60") == "done"
    assert game.ask("tap %d %d" % BEGINNER_BUY) == "done"
    assert step_until(game, lambda: "tips_3" in popups(game)), "the thanks after the purchase"
    calls = host_calls(game)
    assert any(call[0] == "pay" and call[1] == 7 for call in calls)
    tap(game, "tips_3/bt1", 60)

    assert game.ask("open watchad") == "done"
    assert game.ask("step 60") == "done"
    tap(game, "watchad/bt2", 60)
    assert step_until(game, lambda: "mail_get" in popups(game)), "the gift shows in the reward pop-up"
    calls = host_calls(game)
    assert any(call[0] == "showRewardAd" and call[2] == 12 for call in calls)
    assert "action,success" in tracked(calls, "freerewards_video")
    assert game.ask("step 400") == "done"
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    values = stored(str(tmp_path), ["Gold", "UserDefault_FreeAdTimes"])
    assert int(values["UserDefault_FreeAdTimes"]) == 1
    assert int(values["Gold"]) >= 500, "the pack's coins are kept"


def test_a_life_for_a_video_and_a_video_shop_watch(headless, tmp_path):
    game = returning_player(headless, tmp_path, gold=0)
    assert game.ask("open tower_tl") == "done"
    assert game.ask("step 60") == "done"
    host_calls(game)
    tap(game, "tower_tl/bt3", 120)
    calls = host_calls(game)
    assert any(call[0] == "showRewardAd" and call[2] == 2 for call in calls)
    assert "action,life_success" in tracked(calls, "video")
    assert step_until(game, lambda: "tower_tl" not in popups(game)), "a full bar closes the energy shop"

    assert game.ask("open videoshop") == "done"
    assert game.ask("step 60") == "done"
    tap(game, "videoshop/bt1", 120)
    calls = host_calls(game)
    assert any(call[0] == "showRewardAd" and call[2] == 8 for call in calls)
    assert "action,success1" in tracked(calls, "video_shop")
    assert popups(game) == ["videoshop"], "one watch of three wins nothing yet"
    assert game.ask("quit") == "done"
    assert game.wait() == 0
    assert coins_and_lives(tmp_path)[1] == 6
