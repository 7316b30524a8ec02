"""Every form of the pass, the mailbox, the wheels and the blind box opens by name on the map with every element its code asks
for, and closes again. The blind box's paid restart and opening notice close themselves while the event is not
running, as here."""

import json

from test_losing import popups, returning_player

FORMS = [
    "mail_box",
    "tips_7",
    "newpass",
    "battlepass",
    "pass_tips",
    "pspackage",
    "newpackage",
    "ps_ftips",
    "nps_ftips",
    "ps_countd",
    "nps_countd",
    "zhuanpan",
    "zhuanpan_2",
    "mh_devil",
    "m_help",
]


def test_each_form_opens_whole(headless, tmp_path):
    game = returning_player(headless, tmp_path)
    for form in FORMS:
        assert game.ask(f"open {form}") == "done", form
        assert game.ask("step 40") == "done"
        assert form in popups(game), form
        assert game.ask(f"shot {form}") == "done"
        missing = [m for m in json.loads(game.ask("stats"))["missing"] if m.split("/")[0] == form]
        assert not missing, missing
        assert game.ask("back") == "done"
        assert game.ask("step 40") == "done"
        for left in popups(game):
            if left != "map":
                game.ask("back")
                game.ask("step 30")
    assert game.ask("quit") == "done"
