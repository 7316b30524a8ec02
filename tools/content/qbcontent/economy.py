"""Rules of the shipped editor tables that the game relies on without checking: row counts it reads by position,
the links of the random-pick items, the new effects by colour, and rewards that pay something.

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
WEIGHTED = ("ad_reward",)


def _rows(tables, name):
    number = BY_NAME[name].number
    return tables.get(number, (None, None))


def _cell(row, name, column):
    columns = [c.name for c in BY_NAME[name].columns]
    return row["cells"][columns.index(column)]


def check(tables):
    """Raises the first broken rule as `file:line: message`."""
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
