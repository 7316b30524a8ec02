"""The meta features' forms reached as a player reaches them, on the map's pop-up queue: the sign-in on the day's
second look at the map, a road gift chest on its level, the team home once the team's points passed a stage, the
notification gift, and a finished league round.
Each claim is tapped twice or the game killed during what follows it, and a restart finds it granted exactly once."""

import json

from test_losing import popups, store, stored, tree

PRELOAD_TICKS = 100
MAP = 3
# A Thursday noon.
START = 1767182400


def enter_map_until(game, wanted):
    """Enters the map and closes what the queue shows until `wanted` is on top; answers whether it came."""
    assert game.ask(f"scene {MAP}") == "done"
    for _ in range(40):
        game.ask("step 15")
        shown = popups(game)
        if shown and shown[-1] == wanted:
            return True
        if shown:
            assert game.ask("back") == "done"
            game.ask("step 20")
            if "quit" in popups(game):
                game.ask("back")
                game.ask("step 20")
    return False


def gold(user_dir):
    return int(stored(user_dir, ["Gold"]).get("Gold", "0") or 0)


def test_the_sign_in_comes_with_the_days_second_map_and_grants_its_day_once(headless, tmp_path):
    def run():
        game = headless("--size", "720x1280", "--seed", "5", "--time", str(START), user_dir=str(tmp_path))
        assert game.ask(f"step {PRELOAD_TICKS}") == "done"
        assert game.ask("progress 30 300") == "done"
        return game

    game = run()
    # The day's first look at the map offers nothing; the second brings the sign-in.
    assert not enter_map_until(game, "qiandao")
    assert enter_map_until(game, "qiandao")
    game.ask("step 60")
    before = gold(str(tmp_path))
    # The button row: the plain claim in its middle, or on its left beside the doubling video; a point a quarter
    # in from the left lies on the claim either way.
    x, y, w, h = tree(game, "qiandao")["or31"]["rect"]
    x, y = x + w // 4 + 20, y + h // 2
    # Two quick taps, then the game is killed while the reward pop-up plays.
    game.ask(f"tap {x} {y}")
    game.ask(f"tap {x} {y}")
    game.ask("step 20")
    assert "mail_get" in popups(game)
    granted = gold(str(tmp_path))
    assert granted > before
    assert stored(str(tmp_path), ["CurSignIn7DaysProgress"])["CurSignIn7DaysProgress"] == "1"
    game.kill()

    game = run()
    assert gold(str(tmp_path)) == granted
    assert stored(str(tmp_path), ["CurSignIn7DaysProgress"])["CurSignIn7DaysProgress"] == "1"
    assert not enter_map_until(game, "qiandao"), "the day is signed: no second offer"
    assert not enter_map_until(game, "qiandao")
    assert gold(str(tmp_path)) == granted


def test_a_road_gift_chest_reached_on_the_map_is_claimed_once(headless, tmp_path):
    def run():
        game = headless("--size", "720x1280", "--seed", "5", "--time", str(START), user_dir=str(tmp_path))
        assert game.ask(f"step {PRELOAD_TICKS}") == "done"
        return game

    game = run()
    assert game.ask("progress 11 300") == "done"
    # A new cycle: its first chest's form, on the first or second look at the map, starts the windows.
    assert enter_map_until(game, "roadgift") or enter_map_until(game, "roadgift")
    levels = [
        int(n) for n in stored(str(tmp_path), ["RoadLevelGiftLevelNumber"])["RoadLevelGiftLevelNumber"].split(",") if n
    ]
    assert game.ask("back") == "done"
    game.ask("step 300")
    # The player wins up to the first chest's level; the next look at the map brings its claim.
    assert game.ask(f"progress {levels[0]} 300") == "done"
    assert enter_map_until(game, "dailygift")
    game.ask("step 60")
    before = gold(str(tmp_path))
    claim = "dailygift/bt1" if tree(game, "dailygift")["bt1"]["visible"] else "dailygift/bt4"
    game.ask(f"tap {claim}")
    game.ask(f"tap {claim}")
    game.ask("step 20")
    assert "mail_get" in popups(game)
    granted = gold(str(tmp_path))
    assert granted > before
    game.kill()

    game = run()
    assert game.ask(f"progress {levels[0]} 300") == "done"
    assert gold(str(tmp_path)) == granted
    assert not enter_map_until(game, "dailygift"), "the chest is gone once claimed"
    assert not enter_map_until(game, "dailygift")
    assert gold(str(tmp_path)) == granted


def test_the_team_home_grants_a_passed_stage_once_when_the_game_ends_during_its_animation(headless, tmp_path):
    def run():
        game = headless("--size", "720x1280", "--seed", "5", "--time", str(START), user_dir=str(tmp_path))
        assert game.ask(f"step {PRELOAD_TICKS}") == "done"
        assert game.ask("progress 60 300") == "done"
        return game

    # The player reaches the team's level: the map's second look forms the team and shows its home.
    game = run()
    enter_map_until(game, "teamhome")
    assert enter_map_until(game, "teamhome")
    assert game.ask("quit") == "done"
    game.wait()

    # The player's points since: enough for the first stage (100 a member).
    members = stored(str(tmp_path), ["UserDefault_TeamMemberInfo"])["UserDefault_TeamMemberInfo"]
    rows = [row.split(",") for row in members.split(";") if row]
    assert rows[0][1] == "You"
    rows[0][2] = "600"
    store(str(tmp_path), {"UserDefault_TeamMemberInfo": ";".join(",".join(r) for r in rows) + ";"})

    game = run()
    before = gold(str(tmp_path))
    assert enter_map_until(game, "teamhome")
    granted = gold(str(tmp_path))
    assert granted > before, "the stage is granted as the home opens"
    # Killed while the bar animates, before the reward pop-up.
    game.ask("step 30")
    assert "mail_get" not in popups(game)
    game.kill()

    game = run()
    assert gold(str(tmp_path)) == granted
    assert not enter_map_until(game, "teamhome"), "nothing new to show: the home is not queued again"
    assert gold(str(tmp_path)) == granted


def test_a_notification_gift_grants_only_when_its_flight_lands(headless, tmp_path):
    def run():
        game = headless("--size", "720x1280", "--seed", "5", "--time", str(START), user_dir=str(tmp_path))
        assert game.ask(f"step {PRELOAD_TICKS}") == "done"
        assert game.ask("progress 30 300") == "done"
        # The app was opened from a notification carrying 100 coins and three of item 5.
        assert game.ask('native nd ["{\\"customkey\\":\\"0_100,5_3\\"}"]') == "done"
        return game

    game = run()
    before = gold(str(tmp_path))
    assert enter_map_until(game, "back_gift") or enter_map_until(game, "back_gift")
    game.ask("step 60")
    game.ask("tap back_gift/bt1")
    game.ask("tap back_gift/bt1")
    # Killed while the rewards fly.
    game.ask("step 20")
    assert "back_gift" in popups(game)
    game.kill()
    assert gold(str(tmp_path)) == before, "nothing before the flight lands"

    game = run()
    assert enter_map_until(game, "back_gift") or enter_map_until(game, "back_gift")
    game.ask("step 60")
    game.ask("tap back_gift/bt1")
    game.ask("tap back_gift/bt1")
    game.ask("step 400")
    assert "back_gift" not in popups(game)
    assert gold(str(tmp_path)) == before + 100
    game.ask("step 200")
    assert gold(str(tmp_path)) == before + 100


def test_a_finished_league_round_shows_its_result_once_and_the_next_round_follows(headless, tmp_path):
    def run(at):
        game = headless("--size", "720x1280", "--seed", "5", "--time", str(at), user_dir=str(tmp_path))
        assert game.ask(f"step {PRELOAD_TICKS}") == "done"
        assert game.ask("progress 60 300") == "done"
        return game

    def looks(game):
        """What two looks at the map bring, closing the forms a player would close to go on."""
        seen = []
        for _ in range(2):
            assert game.ask(f"scene {MAP}") == "done"
            for _ in range(40):
                game.ask("step 15")
                shown = popups(game)
                if shown and (not seen or seen[-1] != shown[-1]):
                    seen.append(shown[-1])
                if shown and shown[-1] in ("qiandao", "league", "mail_get", "teamhome", "team_show", "team_help"):
                    game.ask("back")
                    game.ask("step 20")
                    # The team home takes no back key: its close button.
                    if "teamhome" in popups(game):
                        home = tree(game, "teamhome")
                        if "bt90" in home and home["bt90"]["visible"]:
                            x, y, w, h = home["bt90"]["rect"]
                            game.ask(f"tap {x + w // 2} {y + h // 2}")
                            game.ask("step 30")
        return seen

    # The player joins a round; three days and an hour later it is over.
    game = run(START)
    looks(game)
    assert game.ask("quit") == "done"
    game.wait()
    game = run(START + 73 * 3600)
    seen = looks(game)
    assert "change_tip" in seen, seen
    assert seen.index("league") < seen.index("change_tip"), "the table, then the result over it"
    game.kill()

    # The next start is in the new round: no result again.
    game = run(START + 74 * 3600)
    assert "change_tip" not in looks(game)
