"""The packaged defaults of the live settings ("data/*.json"): the rules the game relies on that a parse cannot see.

Each file is the default of one remote key and must read into that key's record, with values that switch the
features on and keep them consistent with the shop and the unlock levels. Checked as the files are copied.
"""

import json
import re
import time
from pathlib import Path

# Remote key -> default file under data/. Four files are not named after their key.
FILES = {
    key: f"data/{name}.json"
    for key, name in {
        **{
            k: k
            for k in (
                "show_inter_victory show_inter_fail pre_level_video retry_level_video show_homecustom revival_spin "
                "reward_video video_shop add_moves victory_double_video revival_gift show_exitinter show_openinter "
                "life_video aclife_video gift_chasing round_robin lucky_spin reel_pack race sign daily_event "
                "weekly_tower banner beginner_pack discount_offer back_moves shop utctime rich_road booster_inlevel "
                "fail_leveltime show_register event_level"
            ).split()
        },
        "value_offer": "value_off",
        "level_seed": "seed",
        "streak_control": "streak",
        "newbattlepass": "battlepass",
    }.items()
}
BY_FILE = {v: k for k, v in FILES.items()}

# The unlock levels the analytics texts assume: (key, member, level, tolerance).
UNLOCK_LEVELS = (
    ("sign", "unlock_level", 21, 0),
    ("streak_control", "level", 26, 0),
    ("daily_event", "unlock_level", 31, 0),
    ("round_robin", "level", 35, 0),
    ("weekly_tower", "unlock_level", 38, 0),
    ("race", "open_level", 60, 10),
)
INT32_MAX = 2**31 - 1
# Purchase ids of the chased gift pack, which have no product of their own.
VALUE_OFFER_IDS = range(500, 515)
BEGINNER_PACK_ID = 7
VIDEO_SHOP_ITEMS = 3
COMPARE_TIERS = 3
SECOND_TIER_MIN_ITEMS = 2
SPECIAL_OFFER_MAX_ITEMS = 7
# Every record with a "show" switch has it on, except this one, which never opens.
SHOW_OFF_ALLOWED = {"rich_road"}


class Checker:
    def __init__(self, path, text):
        self.path, self.text, self.faults = path, text, []

    def line(self, key):
        """The line of the first occurrence of a key (or text) in the file; 1 when it is not written out."""
        at = self.text.find(f'"{key}"')
        return self.text.count("\n", 0, at) + 1 if at >= 0 else 1

    def fault(self, key, message):
        self.faults.append((self.line(key), message))

    def int_at_least(self, obj, key, least):
        v = obj.get(key)
        if not is_int(v) or v < least:
            self.fault(key, f'"{key}" must be an integer of at least {least}')
            return None
        return v


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool) and -(2**31) <= v <= INT32_MAX


def walk_prices(c, value):
    if isinstance(value, dict):
        for k, v in value.items():
            if k == "price" and not isinstance(v, float):
                c.fault(k, '"price" must be written with a fraction (5.0), or the game reads 0')
            walk_prices(c, v)
    elif isinstance(value, list):
        for v in value:
            walk_prices(c, v)


def check(path, out_name, text, now=None):
    """[(line, message)] for one default file."""
    key = BY_FILE.get(out_name)
    c = Checker(path, text)
    if key is None:
        return [(1, f"{out_name} is the default of no remote key")]
    data = json.loads(text)
    if key == "level_seed":
        if data != []:
            c.faults.append((1, "data/seed.json must be [], or the win streak is off"))
        return c.faults
    if not isinstance(data, dict):
        return [(1, "a default must be a JSON object of its record's members")]
    now = int(time.time()) if now is None else now
    walk_prices(c, data)
    if "show" in data and key not in SHOW_OFF_ALLOWED and data["show"] is not True:
        c.fault("show", '"show" must be true, or the feature never opens')
    if key in ("show_inter_victory", "show_inter_fail"):
        c.int_at_least(data, "level", 1)
        c.int_at_least(data, "times", 1)
    if key in ("reward_video", "life_video", "aclife_video"):
        c.int_at_least(data, "times", 1)
        c.int_at_least(data, "cd", 0)
    if key == "lucky_spin":
        c.int_at_least(data, "spin_show", 1)
    if key == "add_moves" and data.get("add") != 0:
        c.fault("add", '"add" must be 0')
    if key == "video_shop":
        c.int_at_least(data, "time", 1)
        if len(data.get("videoshop") or []) != VIDEO_SHOP_ITEMS:
            c.fault("videoshop", f'"videoshop" must hold {VIDEO_SHOP_ITEMS} items')
    if key == "value_offer":
        check_value_offer(c, data)
    if key == "beginner_pack" and data.get("payId") != BEGINNER_PACK_ID:
        c.fault("payId", f'"payId" must be {BEGINNER_PACK_ID}, the beginner pack')
    if key == "discount_offer":
        check_discount_offer(c, data, now)
    if key == "race":
        check_race(c, data, now)
    for unlock_key, member, level, tolerance in UNLOCK_LEVELS:
        if key == unlock_key:
            v = data.get(member)
            if not is_int(v) or abs(v - level) > tolerance:
                about = "about " if tolerance else ""
                c.fault(member, f'"{member}" must be {about}{level}')
    return c.faults


def check_value_offer(c, data):
    c.int_at_least(data, "time", 1)
    c.int_at_least(data, "interval", 0)
    tiers = data.get("gift") or []
    if data.get("compare_gift") is True:
        if len(tiers) != COMPARE_TIERS:
            c.fault("gift", f'"compare_gift" needs {COMPARE_TIERS} tiers in "gift"')
        elif len(tiers[1].get("gift_items") or []) < SECOND_TIER_MIN_ITEMS:
            c.fault("gift", f"the second tier needs at least {SECOND_TIER_MIN_ITEMS} items")
    for tier in tiers:
        if len(tier.get("gift_items") or []) > SPECIAL_OFFER_MAX_ITEMS:
            c.fault("gift_items", f"a tier shows at most {SPECIAL_OFFER_MAX_ITEMS} items")
        if tier.get("payId") not in VALUE_OFFER_IDS:
            c.fault("payId", f"a tier's pay id must be {VALUE_OFFER_IDS.start}-{VALUE_OFFER_IDS.stop - 1}")


def check_discount_offer(c, data, now):
    if not data.get("gift_items"):
        c.fault("gift_items", '"gift_items" needs at least one item')
    start, end = data.get("start_time"), data.get("end_time")
    if not (is_int(start) and is_int(end) and start <= now <= end):
        c.fault("start_time", '"start_time" <= now <= "end_time" must hold, as 32-bit Unix times')


DATE_TIME = re.compile(r"^\s*(\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+)$")


def check_race(c, data, now):
    m = DATE_TIME.match(data.get("start_time") or "")
    duration = data.get("duration")
    if not m or not is_int(duration):
        c.fault("start_time", '"start_time" must read as "%d-%d-%d %d:%d:%d" and "duration" as seconds')
        return
    start = int(time.mktime(tuple(int(x) for x in m.groups()) + (0, 0, 0)))
    if not start <= now <= start + duration or start + duration > INT32_MAX:
        c.fault("start_time", '"start_time" plus "duration" must cover now, within 32-bit times')


def read_defaults(content_dir):
    """{remote key: parsed default} of the default files under content/data/remote/ that parse; others are left to
    the checks of the files themselves."""
    folder = Path(content_dir) / "data" / "remote"
    out = {}
    for path in sorted(folder.glob("*.json")) if folder.is_dir() else []:
        key = BY_FILE.get(f"data/{path.name}")
        try:
            out[key] = json.loads(path.read_text())
        except ValueError:
            continue
    return {k: v for k, v in out.items() if k is not None}


def check_all_present(names):
    """The remote keys whose default file is not among the names copied."""
    return [key for key, name in FILES.items() if name not in names]
