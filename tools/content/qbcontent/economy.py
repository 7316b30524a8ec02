"""Rules of the shipped editor tables that the game relies on without checking: row counts it reads by position,
the links of the random-pick items, the new effects by colour, rewards that pay something, and products that are
granted and counted exactly once.

Each rule applies only when its table is given, so small test contents need not hold them all.
"""

from .errors import ContentError
from .schema import BY_NAME

# Tables read by position: exactly this many rows.
ROW_COUNTS = {"item": 54, "booster": 9, "combo": 9, "effect": 7, "general": 1}
RANDOM_PICK_KINDS = (50, 51, 52)
COLOURS = 6
# New-effect groups of one row per colour; group 3 serves every colour with one row.
COLOUR_GROUPS = (0, 1, 2, 4, 5)
SINGLE_GROUP = 3
# Tables whose rows pay their linked rewards, and those whose weights pick among them.
REWARD_TABLES = ("reward", "teach_reward")
WEIGHTED = ("ad_reward", "lose_video")
# Tables whose rows pay the rewards they link in one reward table: a link into any other table is dropped unread.
REWARD_LINKS = {
    "lose_video": "reward",
    "ad_reward": "reward",
    "star_award": "reward",
    "daily_event_award": "reward",
    "test_shop": "reward",
    "first_victory": "reward",
    "turntable_prize": "reward",
    "blindbox_jackpot": "reward",
    "teach_gift": "teach_reward",
    "halloween_step": "teach_reward",
    "halloween_wheel": "teach_reward",
}


# Products. Pay ids that other paths grant, so a product of that id would grant twice: the chased gift pack's
# tiers and the two campaign offers; the discount offer's id is read from its default file.
PRODUCT_NEEDED = {7: "beginner pack", 8: "weekly pack", 9: "daily pack", 15: "pass", 16: "dice", 105: "remove-ads"}
PRODUCT_NEEDED.update({i: "gift" for i in range(10, 15)})
PRODUCT_FORBIDDEN = set(range(500, 515)) | {1000, 1001}
BEGINNER_PACK = 7
BEGINNER_NAME = "payment_7"
DICE_PACK, DICE_KIND = 16, 39
COIN_KIND = 0
FIRST_NAMED_ROW = 8
LINK_COUNT_MAX = 2**15 - 1


def _decimal(text):
    try:
        return float(text)
    except ValueError:
        return None


def check_products(tables, defaults=None):
    """The product rules; `defaults` ({remote key: parsed default}) adds the checks against the remote records."""
    path, rows = _rows(tables, "product")
    if path is None:
        return
    cell = lambda row, column: _cell(row, "product", column)  # noqa: E731
    by_id = {}
    for index, row in enumerate(rows):
        pay_id = cell(row, "pay_id")
        line = row["line"]
        if pay_id in by_id:
            raise ContentError(path, line, f"pay id {pay_id} is also the product {by_id[pay_id]['name']}")
        by_id[pay_id] = row
        if pay_id in PRODUCT_FORBIDDEN:
            raise ContentError(path, line, f"pay id {pay_id} is granted by its offer: it must have no product")
        price = _decimal(cell(row, "price"))
        if price is None or price <= 0:
            raise ContentError(path, line, "`price` must be a decimal text above 0")
        if _decimal(cell(row, "original_price")) is None:
            raise ContentError(path, line, "`original_price` must be a decimal text")
        named = bool(cell(row, "display_name"))
        if index < FIRST_NAMED_ROW and named:
            raise ContentError(path, line, f"rows before {FIRST_NAMED_ROW} show no display name: leave it empty")
        if index >= FIRST_NAMED_ROW and not named:
            raise ContentError(path, line, "give a `display_name`: the shop shows it")
        for link in row["links"]:
            to, count = str(link.get("to", "")), link.get("value1", 0)
            if not to.startswith("item/") or not isinstance(count, int) or not 0 < count <= LINK_COUNT_MAX:
                raise ContentError(path, line, "a product links item rows with a count from 1 to 32767 as value1")
    for pay_id, what in PRODUCT_NEEDED.items():
        if pay_id not in by_id:
            raise ContentError(path, 1, f"no product for pay id {pay_id} ({what})")
    beginner = by_id[BEGINNER_PACK]
    if beginner["links"] or beginner["name"] != BEGINNER_NAME:
        raise ContentError(
            path, beginner["line"], f"product 7 has no links (its record grants) and the name {BEGINNER_NAME}"
        )
    if not any(str(l.get("to")) == "item/dice_pack" for l in by_id[DICE_PACK]["links"]):
        raise ContentError(path, by_id[DICE_PACK]["line"], f"product {DICE_PACK} sells dice: link item/dice_pack")
    item_names = [r["name"] for r in _rows(tables, "item")[1] or []]
    coins = f"item/{item_names[COIN_KIND]}" if item_names else "item/coins"
    if not any(r["links"] and all(str(l.get("to")) == coins for l in r["links"]) for r in rows):
        raise ContentError(path, 1, "the shop needs coin packs: products that link only coins")
    if defaults:
        _check_products_against_defaults(path, by_id, defaults)


def _check_products_against_defaults(path, by_id, defaults):
    discount = (defaults.get("discount_offer") or {}).get("payId")
    if discount in by_id:
        raise ContentError(path, by_id[discount]["line"], f"pay id {discount} is the discount offer's: no product")
    shop = defaults.get("shop") or {}
    for section in ("initial", "gift", "coin"):
        for pay_id in shop.get(section) or []:
            if pay_id not in by_id:
                raise ContentError(path, 1, f'the shop\'s "{section}" lists pay id {pay_id}, which has no product')
    for entry in (defaults.get("revival_gift") or {}).get("revivalgift") or []:
        if entry.get("id") not in by_id:
            raise ContentError(path, 1, f"the revival gift sells pay id {entry.get('id')}, which has no product")
    reel = (defaults.get("reel_pack") or {}).get("payId_android")
    if reel is not None and reel not in by_id:
        raise ContentError(path, 1, f"the reel pack sells pay id {reel}, which has no product")


def _rows(tables, name):
    number = BY_NAME[name].number
    return tables.get(number, (None, None))


def _cell(row, name, column):
    columns = [c.name for c in BY_NAME[name].columns]
    return row["cells"][columns.index(column)]


def _check_reward_links(tables):
    for name, reward in REWARD_LINKS.items():
        path, rows = _rows(tables, name)
        for row in rows or []:
            for link in row["links"]:
                if not str(link.get("to", "")).startswith(reward + "/"):
                    raise ContentError(path, row["line"], f"{name} {row['name']} pays only links to {reward} rows")


def _check_star_chests(tables):
    """Each chest needs more stars than the one before it; a chest without a star count would open for nothing."""
    path, needs = _rows(tables, "star_need")
    award_path, awards = _rows(tables, "star_award")
    if path is None or award_path is None:
        return
    if len(needs) != len(awards):
        raise ContentError(path, 1, f"{len(awards)} star chests need {len(awards)} star counts, not {len(needs)}")
    last = 0
    for row in needs:
        stars = _cell(row, "star_need", "stars")
        if stars <= last:
            raise ContentError(path, row["line"], "each star chest needs more stars than the one before it")
        last = stars
    for row in awards:
        if not row["links"]:
            raise ContentError(award_path, row["line"], f"star chest {row['name']} holds nothing")


def check_tutorials(tables):
    """The tutorial table answers "which tutorial does level L teach" with its first matching row, so a level teaches
    at most one thing and a booster is taught on one level; the gifts are found by level the same way."""
    path, rows = _rows(tables, "teach")
    levels, boosters, tags = {}, {}, {}
    for row in rows or []:
        line, level = row["line"], _cell(row, "teach", "level")
        tag = _cell(row, "teach", "tag")
        links = row["links"]
        if any(not str(l.get("to", "")).startswith("booster/") for l in links) or len(links) > 1:
            raise ContentError(path, line, "a tutorial links at most one row, the booster it teaches")
        if tag:
            if links:
                raise ContentError(path, line, "a feature's tutorial (with a tag) teaches no booster")
            if tag in tags:
                raise ContentError(path, line, f"tag {tag!r} is also tutorial {tags[tag]}")
            tags[tag] = row["name"]
            continue
        if level <= 0:
            raise ContentError(path, line, "a level's tutorial needs its level (1 or more)")
        if level in levels:
            raise ContentError(path, line, f"level {level} already teaches {levels[level]}: one tutorial a level")
        levels[level] = row["name"]
        if links:
            booster = links[0]["to"]
            if booster in boosters:
                raise ContentError(path, line, f"{booster} is already taught by {boosters[booster]}")
            boosters[booster] = row["name"]
    path, gifts = _rows(tables, "teach_gift")
    seen = set()
    for row in gifts or []:
        level = _cell(row, "teach_gift", "level")
        if level <= 0 or level in seen:
            raise ContentError(path, row["line"], f"a gift needs a level of its own (1 or more), not {level}")
        seen.add(level)
        if not row["links"]:
            raise ContentError(path, row["line"], f"the gift of level {level} gives nothing")


def check(tables):
    """Raises the first broken rule as `file:line: message`."""
    _check_reward_links(tables)
    _check_star_chests(tables)
    check_tutorials(tables)
    for name, count in ROW_COUNTS.items():
        path, rows = _rows(tables, name)
        if path is not None and len(rows) != count:
            line = rows[-1]["line"] if rows else 1
            raise ContentError(path, line, f"{name} needs exactly {count} rows (the game reads them by position)")
    path, rows = _rows(tables, "item")
    if path is not None:
        for kind in RANDOM_PICK_KINDS:
            row = rows[kind]
            links = row["links"]
            if not links or any(not str(l.get("to", "")).startswith("item/") or l.get("value1", 0) <= 0 for l in links):
                raise ContentError(path, row["line"], f"item {kind} picks at random: link item rows with a count")
    path, rows = _rows(tables, "new_effect")
    if path is not None:
        groups = {}
        for row in rows:
            groups.setdefault(_cell(row, "new_effect", "group"), []).append(row)
        wanted = {g: COLOURS for g in COLOUR_GROUPS} | {SINGLE_GROUP: 1}
        for group, count in wanted.items():
            if len(groups.get(group, [])) != count:
                raise ContentError(path, 1, f"new_effect group {group} needs {count} rows")
    for name in REWARD_TABLES:
        path, rows = _rows(tables, name)
        for row in rows or []:
            if _cell(row, name, "count") <= 0:
                raise ContentError(path, row["line"], f"{name} {row['name']} pays nothing: give a count above 0")
    for name in WEIGHTED:
        path, rows = _rows(tables, name)
        if path is not None and sum(_cell(r, name, "weight") for r in rows) < 1:
            raise ContentError(path, 1, f"the weights of {name} must sum to at least 1")
