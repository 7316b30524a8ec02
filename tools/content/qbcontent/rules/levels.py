"""Levels: readable level sources in content/levels/ into the level tables the game reads.

    # content/levels/main/001.yaml: main levels 1 to 25 (a file holds 25 levels, from 1, 26, 51, ...)
    first: 1
    levels:
      - name: Three in a row          # for the designers; not compiled
        moves: 20
        colours: {red: 25, orange: 25, yellow: 25, green: 25}   # refill weights; their count is the colour count
        goals: {red: 12}              # goal names: any kind, or score, any-vstripe, any-hstripe, any-bomb, any-elf
        stars: [800, 1600, 2400]      # scores of one, two and three stars, each above the last
        boards:                       # in play order, at most six
          - grid: |                   # nine rows of nine cells, top row first; codes in content/levels/legend.yaml
              # . . . . . . . #
              ...
            links: [{from: [0, 4, 8], to: [1, 4, 0]}]   # [board, column, row from the top]: pieces pass from to to
        portals: [{from: [0, 2, 8], to: [0, 6, 0]}]
        spawn:
          falls: [{kind: shell, p: 20, total: 6, window: 3, cap: 2, per-window: 1}]
          eggs: [{kind: red, p: 0}]   # p 0 shares what is left of 100 among the zero entries
        # also: seed, change-colour-percent, shells, honey, butterflies, charger-energy, explore-energy,
        #       explore-energy-cap, battery-energy, step-bomb: [count, count after a revive]

Tables: the folder names the table: main -> "levels/levelinfo.tsv", week -> "levels/weekevent_level.tsv", daily ->
"levels/dailyevent_level.tsv". Each is a tab table with a header; row n holds level n, its JSON definition in the second
column, exactly as the game reads it. A table with no sources is written with its header alone.
"""

import json
from pathlib import Path

import yaml

from .. import kinds
from ..driver import Job, write_output
from ..errors import ContentError, Faults
from ..sources import _ExplainingLoader, _Loader, line_of, parse_yaml

LEGEND = "legend.yaml"
TABLES = {"main": "levels/levelinfo.tsv", "week": "levels/weekevent_level.tsv", "daily": "levels/dailyevent_level.tsv"}
HEADER = "id\tlevel"
PER_FILE = 25
SIZE = 9
MAX_BOARDS = 6
PERCENT = 100
PORTAL_ID = 500
RUN = 3
STARS = 3

EMPTY_START = -1
NO_CELL, PLAIN, EMPTY, GENERATOR, EXIT = "#", ".", "_", "gen", "exit"
GRAVITY_CODES = {"<": "left", ">": "right", "^": "up", "v": "down"}

LEVEL_KEYS = {
    "name",
    "moves",
    "colours",
    "goals",
    "stars",
    "boards",
    "portals",
    "spawn",
    "seed",
    "change-colour-percent",
    "shells",
    "honey",
    "butterflies",
    "charger-energy",
    "explore-energy",
    "explore-energy-cap",
    "battery-energy",
    "step-bomb",
}
# Plain numbers of a level and the JSON member each becomes.
NUMBERS = {
    "seed": "randsand",
    "change-colour-percent": "mul_color",
    "shells": "stickbound",
    "butterflies": "butterfly",
    "charger-energy": "energy",
    "honey": "honey",
    "explore-energy": "exploreEnergy",
    "explore-energy-cap": "exploreEnergyMaxCountAtSameTime",
    "battery-energy": "batteryEnergy",
}
# Goal kinds the game takes for other goals (old level files wrote these); naming one of them is a mistake.
READ_AS = {10: "score", 50: "any-vstripe", 51: "any-hstripe", 52: "any-bomb", 53: "colour-bomb"}
# The goal kinds the game ever counts; a goal of any other kind (a block's or wood's upper layers, a box, a mask)
# never advances, so its level could never be won.
COUNTED_GOALS = set(range(1, 7)) | {20, 30, 40, 80, 90, 100, 130, 131, 132, 133, 134, 151, 250, 306, 441}
COUNTED_GOALS |= {410, 415, 416, 417, 418}
# A goal of the counted shell makes the level timed. A time shell elsewhere would add time to a level without a
# clock and reopen a finished one, so its win could be shown twice.
TIMED_GOAL = 415
TIME_SHELLS = {416, 417, 418}
BOARD_KEYS = {"grid", "links", "generators"}
FALL_KEYS = {"kind": "id", "p": "p", "total": "t", "window": "i", "cap": "c", "per-window": "r"}
EGG_KEYS = {"kind": "id", "p": "p"}
# Elves and change-colour balls draw a colour unlike their neighbours' (or one that makes no run) among the level's.
NEEDS_COLOURS = (300, 190)
MIN_COLOURS_FOR_REDRAWS = 4


# Pieces that never move: they cannot fall from a generator, hatch from an egg or sit under a charger, which
# takes its piece into its slot and gives it back to fall.
IMMOVABLE = set(range(10, 14)) | {90, 92, 100, 250, 280, 440, 441} | set(range(180, 186))
CHARGER = 430
# The side each belt hands its load to, as (column step, row step from the top).
BELT_LEAVES = {
    290: (1, 0),
    291: (1, 0),
    292: (0, 1),
    293: (0, 1),
    294: (-1, 0),
    295: (-1, 0),
    296: (0, -1),
    297: (0, -1),
    2900: (0, 1),
    2901: (1, 0),
    2902: (0, -1),
    2903: (-1, 0),
}
# The neighbour a cell's pieces fall into, by gravity (none written is down).
FALL_STEPS = {201: (-1, 0), 202: (1, 0), 203: (0, -1), 204: (0, 1), None: (0, 1)}


class LocatedStr(str):
    line = 0
    first_line = 0  # the line of the first text line of a block


class _LevelLoader(_Loader):
    pass


class _ExplainingLevelLoader(_ExplainingLoader):
    pass


def _string(loader, node):
    value = LocatedStr(loader.construct_scalar(node))
    value.line = node.start_mark.line + 1
    # A block scalar's text starts on the line after its indicator.
    value.first_line = value.line + 1 if node.style in ("|", ">") else value.line
    return value


for _cls in (_LevelLoader, _ExplainingLevelLoader):
    _cls.add_constructor(yaml.resolver.BaseResolver.DEFAULT_SCALAR_TAG, _string)
    _cls.add_constructor("tag:yaml.org,2002:str", _string)


def load(path):
    return parse_yaml(Path(path), _LevelLoader, _ExplainingLevelLoader)


def _int(value, path, line, what, low=None):
    if isinstance(value, bool) or not isinstance(value, int):
        raise ContentError(path, line, f"{what} must be a whole number")
    if low is not None and value < low:
        raise ContentError(path, line, f"{what} must be at least {low}")
    return value


def _unknown_keys(entry, known, path, what):
    for key in entry:
        if key not in known:
            raise ContentError(path, line_of(entry), f"{what} has no `{key}`")


def read_legend(content_dir):
    path = Path(content_dir) / "levels" / LEGEND
    data = load(path)
    codes = (data or {}).get("codes") if isinstance(data, dict) else None
    if not isinstance(codes, dict):
        raise ContentError(path, line_of(data, 1), "the legend needs `codes`, a map of code to kind name")
    legend = dict(kinds.KINDS)
    for code, name in codes.items():
        if code in (NO_CELL, PLAIN, EMPTY, GENERATOR, EXIT) or code in GRAVITY_CODES or "+" in code:
            raise ContentError(path, line_of(codes), f"`{code}` is built in or holds a '+'")
        if name not in kinds.KINDS:
            raise ContentError(path, line_of(codes), f"`{code}` names no kind: {name!r}")
        legend[code] = kinds.KINDS[name]
    return legend


class Cell:
    def __init__(self):
        self.exists = True
        self.piece = 0  # 0 a random colour, -1 none
        self.layers = {kinds.FLOOR1: 0, kinds.FLOOR2: 0, kinds.COVER: 0, kinds.BORDER: 0}
        self.gravity = None
        self.generator = False
        self.exit = False


def _cell(token, legend, path, line):
    cell = Cell()
    codes = token.split("+")
    if codes == [NO_CELL]:
        cell.exists = False
        return cell
    piece_given = False
    for code in codes:
        if code == PLAIN:
            continue
        if code == NO_CELL:
            raise ContentError(path, line, f"`{token}`: '#' stands alone")
        if code == EMPTY or code in legend and kinds.LAYER[legend[code]] == kinds.PIECE:
            if piece_given:
                raise ContentError(path, line, f"`{token}`: two pieces in one cell")
            piece_given = True
            cell.piece = EMPTY_START if code == EMPTY else legend[code]
        elif code == GENERATOR:
            cell.generator = True
        elif code == EXIT:
            cell.exit = True
        elif code in GRAVITY_CODES:
            if cell.gravity is not None:
                raise ContentError(path, line, f"`{token}`: two fall directions")
            cell.gravity = kinds.GRAVITY[GRAVITY_CODES[code]]
        elif code in legend:
            number = legend[code]
            layer = kinds.LAYER[number]
            if cell.layers[layer]:
                raise ContentError(path, line, f"`{token}`: two {layer.rstrip('12')}s of one layer")
            cell.layers[layer] = number
        else:
            raise ContentError(path, line, f"unknown cell code `{code}`")
    return cell


def _grid(board, legend, path):
    text = board.get("grid")
    if not isinstance(text, str):
        raise ContentError(path, line_of(board), "a board needs a `grid` of nine rows")
    first = getattr(text, "first_line", line_of(board))
    lines = text.rstrip("\n").split("\n")
    if len(lines) != SIZE:
        raise ContentError(path, first, f"a grid has nine rows, not {len(lines)}")
    rows = []
    for k, row_text in enumerate(lines):
        tokens = row_text.split()
        if len(tokens) != SIZE:
            raise ContentError(path, first + k, f"a row has nine cells, not {len(tokens)}")
        rows.append([_cell(t, legend, path, first + k) for t in tokens])
    return rows, first


def _check_runs(rows, path, first):
    """Fixed start pieces that already make a run leave the game no way to fill the rest."""

    def colour(k, l):
        cell = rows[k][l]
        if cell.layers[kinds.COVER] in kinds.NO_MATCH_COVERS or cell.layers[kinds.FLOOR2] in kinds.NO_MATCH_FLOORS:
            return 0
        return kinds.colour_of(cell.piece)

    for k in range(SIZE):
        for l in range(SIZE):
            c = colour(k, l)
            if not c:
                continue
            for dk, dl in ((0, 1), (1, 0)):
                cells = [(k + i * dk, l + i * dl) for i in range(RUN)]
                if all(a < SIZE and b < SIZE and colour(a, b) == c for a, b in cells):
                    raise ContentError(path, first + k, f"the fixed pieces from column {l + 1} already make a run")


def _place(value, boards, path, line, what):
    """[board, column, row from the top] to (board, column, board row from the bottom), checked."""
    if not isinstance(value, list) or len(value) != 3 or not all(isinstance(v, int) for v in value):
        raise ContentError(path, line, f"{what} must be [board, column, row]")
    board, column, row = value
    if not 0 <= board < len(boards):
        raise ContentError(path, line, f"{what}: there is no board {board}")
    if not (0 <= column < SIZE and 0 <= row < SIZE):
        raise ContentError(path, line, f"{what}: column and row run from 0 to 8")
    if not boards[board][row][column].exists:
        raise ContentError(path, line, f"{what}: board {board} has no cell at column {column}, row {row}")
    return board, column, SIZE - 1 - row


def _named(mapping, names, path, what):
    if not isinstance(mapping, dict) or not mapping:
        raise ContentError(path, line_of(mapping), f"`{what}` must be a map of names to numbers")
    out = []
    for name, value in mapping.items():
        if name not in names:
            raise ContentError(path, line_of(mapping), f"`{what}`: unknown name {name!r}")
        out.append((names[name], _int(value, path, line_of(mapping), f"`{what}.{name}`", 0)))
    return out


def _spawn_table(entries, keys, names, path, line, what):
    if not isinstance(entries, list):
        raise ContentError(path, line, f"`{what}` must be a list")
    out = []
    for entry in entries:
        eline = line_of(entry, line)
        if not isinstance(entry, dict) or "kind" not in entry:
            raise ContentError(path, eline, f"each of `{what}` needs a `kind`")
        _unknown_keys(entry, keys, path, f"an entry of `{what}`")
        if entry["kind"] not in names:
            raise ContentError(path, eline, f"`{what}`: unknown kind {entry['kind']!r}")
        item = {}
        for key, member in keys.items():
            item[member] = names[entry[key]] if key == "kind" else _int(entry.get(key, 0), path, eline, f"`{key}`", 0)
        out.append(item)
    total = sum(e["p"] for e in out)
    zeros = sum(1 for e in out if e["p"] == 0)
    if out and total > PERCENT:
        raise ContentError(path, line, f"`{what}`: the chances add up to {total}, more than 100")
    if out and total < PERCENT and zeros == 0:
        raise ContentError(path, line, f"`{what}`: the chances add up to {total}; give one entry p 0 to take the rest")
    return out


def compile_level(level, level_id, legend, path):
    line = line_of(level)
    if not isinstance(level, dict):
        raise ContentError(path, line, "a level is a map")
    _unknown_keys(level, LEVEL_KEYS, path, f"level {level_id}")
    for key in ("moves", "colours", "goals", "boards"):
        if key not in level:
            raise ContentError(path, line, f"level {level_id} needs `{key}`")

    colours = _named(level["colours"], {c: i + 1 for i, c in enumerate(kinds.COLOURS)}, path, "colours")
    colours.sort()
    if any(w == 0 for _, w in colours):
        raise ContentError(path, line_of(level["colours"]), "a colour of the level needs a weight above 0")
    goals = _named(level["goals"], kinds.GOALS, path, "goals")
    level_colours = {c for c, _ in colours}
    for (name, _), (goal, _) in zip(level["goals"].items(), goals):
        if goal in READ_AS:
            raise ContentError(path, line_of(level["goals"]), f"goal {name}: the game reads it as {READ_AS[goal]}")
        if goal not in COUNTED_GOALS:
            raise ContentError(
                path, line_of(level["goals"]), f"level {level_id}: goal {name} never counts, so the level cannot be won"
            )
        if 1 <= goal <= len(kinds.COLOURS) and goal not in level_colours:
            name = kinds.COLOURS[goal - 1]
            raise ContentError(path, line_of(level["goals"]), f"goal {name}: {name} is not a colour of the level")
    stars = level.get("stars", [])
    if not isinstance(stars, list) or any(isinstance(s, bool) or not isinstance(s, int) for s in stars):
        raise ContentError(path, line, "`stars` must be a list of scores")
    # The HUD places the stars on its arc as shares of the third score, so it must be there and above 0.
    if len(stars) != STARS or stars[0] < 0 or any(a >= b for a, b in zip(stars, stars[1:])):
        raise ContentError(path, line_of(stars, line), "`stars` must be three scores from 0 up, each above the last")

    boards_src = level["boards"]
    if not isinstance(boards_src, list) or not 1 <= len(boards_src) <= MAX_BOARDS:
        raise ContentError(path, line_of(boards_src, line), "`boards` must list one to six boards")
    grids = []
    first_lines = []
    for board in boards_src:
        if not isinstance(board, dict):
            raise ContentError(path, line_of(boards_src, line), "a board is a map with a `grid`")
        _unknown_keys(board, BOARD_KEYS, path, "a board")
        rows, first = _grid(board, legend, path)
        first_lines.append(first)
        _check_runs(rows, path, first)
        if not any(c.exists for r in rows for c in r):
            raise ContentError(path, first, "a board needs at least one cell")
        grids.append(rows)

    areas = []
    for order, (board, rows) in enumerate(zip(boards_src, grids)):
        areas.append(_area(order, board, rows, grids, path))

    portals = []
    for portal in level.get("portals") or []:
        pline = line_of(portal, line)
        if not isinstance(portal, dict) or set(portal) != {"from", "to"}:
            raise ContentError(path, pline, "a portal is {from: [board, column, row], to: [board, column, row]}")
        a = _place(portal["from"], grids, path, pline, "`from`")
        b = _place(portal["to"], grids, path, pline, "`to`")
        portals.append(
            {"id": PORTAL_ID, "p1": {"x": a[1], "y": a[2], "z": a[0]}, "p2": {"x": b[1], "y": b[2], "z": b[0]}}
        )

    _check_belts(grids, level.get("portals") or [], path, first_lines)
    _check_flow(grids, boards_src, path, first_lines)
    _check_chargers(grids, path, first_lines)

    spawn = level.get("spawn") or {}
    if not isinstance(spawn, dict):
        raise ContentError(path, line, "`spawn` is a map of `falls` and `eggs`")
    _unknown_keys(spawn, {"falls", "eggs"}, path, "`spawn`")
    falls = _spawn_table(spawn.get("falls", []), FALL_KEYS, kinds.SPAWNS, path, line_of(spawn, line), "falls")
    eggs = _spawn_table(spawn.get("eggs", []), EGG_KEYS, kinds.KINDS, path, line_of(spawn, line), "eggs")
    for what, entries in (("falls", falls), ("eggs", eggs)):
        for entry in entries:
            if entry["id"] in IMMOVABLE:
                raise ContentError(
                    path,
                    line_of(spawn, line),
                    f"`{what}`: kind {entry['id']} never moves, so it cannot {'fall' if what == 'falls' else 'hatch'}",
                )

    _check_obstacles(level_id, goals, grids, falls, eggs, path, line_of(spawn, line), line)

    _check_family_pieces(grids, first_lines, eggs, falls, len(colours), path, line_of(spawn, line))

    definition = {"levelId": level_id, "Block_Kind_Count": len(colours)}
    definition["randsand"] = _int(level.get("seed", 0), path, line, "`seed`", 0)
    definition["Move_Count"] = _int(level["moves"], path, line, "`moves`", 1)
    for key, member in NUMBERS.items():
        if key != "seed":
            definition[member] = _int(level.get(key, 0), path, line, f"`{key}`", 0)
    definition["Rank_Score"] = stars
    definition["Target"] = [[k, n] for k, n in goals]
    definition["mColor"] = [c for c, _ in colours]
    definition["mTypeColor"] = [w for _, w in colours]
    definition["Area_Total"] = areas
    definition["portals"] = portals
    definition["generate"] = {"falls": falls, "eggs": eggs}
    step_bomb = level.get("step-bomb", [])
    if not isinstance(step_bomb, list) or len(step_bomb) > 2:
        raise ContentError(path, line, "`step-bomb` is [count, count after a revive]")
    definition["stepbomb"] = {"steps": [_int(s, path, line, "`step-bomb`", 0) for s in step_bomb]}
    return definition


def _check_obstacles(level_id, goals, grids, falls, eggs, path, spawn_line, line):
    """Time shells on a level without a clock: their time would reopen a finished level."""
    cells = [c for rows in grids for row in rows for c in row if c.exists]
    spawned = [e["id"] for e in falls + eggs]
    if TIMED_GOAL not in {k for k, _ in goals}:
        if any(c.piece in TIME_SHELLS for c in cells) or any(k in TIME_SHELLS for k in spawned):
            raise ContentError(path, line, f"level {level_id}: time shells need a timed level (a goal of timed-shell)")


def _at(grids, place):
    board, column, row = place
    if 0 <= board < len(grids) and 0 <= column < SIZE and 0 <= row < SIZE and grids[board][row][column].exists:
        return grids[board][row][column]
    return None


def _check_belts(grids, portals, path, first_lines):
    """Every belt must lie on a closed loop, through portals or not: a belt that leads off the belts, or a chain
    whose first belt nothing feeds, loses or piles up pieces."""
    entrances = {}
    for portal in portals:
        if isinstance(portal, dict) and isinstance(portal.get("from"), list) and isinstance(portal.get("to"), list):
            entrances[tuple(portal["from"])] = tuple(portal["to"])
    belts = {}
    for b, rows in enumerate(grids):
        for k, row in enumerate(rows):
            for l, cell in enumerate(row):
                if cell.exists and cell.layers[kinds.FLOOR2] in BELT_LEAVES:
                    belts[(b, l, k)] = cell.layers[kinds.FLOOR2]

    def where(place):
        return f"board {place[0]}, column {place[1]}, row {place[2]}"

    nexts = {}
    for place, kind in belts.items():
        dl, dk = BELT_LEAVES[kind]
        to = entrances.get(place, (place[0], place[1] + dl, place[2] + dk))
        if to[0] != place[0]:
            raise ContentError(
                path, first_lines[place[0]] + place[2], f"the belt at {where(place)} has its portal on another board"
            )
        if to not in belts:
            raise ContentError(
                path,
                first_lines[place[0]] + place[2],
                f"the belt at {where(place)} leads off the belts, and no portal 500 takes its load",
            )
        nexts[place] = to
    on_loop = set()
    for start in belts:
        seen = []
        place = start
        while place not in seen and place not in on_loop:
            seen.append(place)
            place = nexts[place]
        if place in seen:
            on_loop.update(seen[seen.index(place) :])
    for place in belts:
        if place not in on_loop:
            raise ContentError(
                path,
                first_lines[place[0]] + place[2],
                f"the belt at {where(place)} is closed neither by a loop nor by a portal 500",
            )


def _check_flow(grids, boards_src, path, first_lines):
    """Pieces fall along gravity and pass through links; a cycle of either would keep them going round forever."""
    nexts = {}
    for b, rows in enumerate(grids):
        for k, row in enumerate(rows):
            for l, cell in enumerate(row):
                if cell.exists:
                    dl, dk = FALL_STEPS.get(cell.gravity, (0, 1))
                    if _at(grids, (b, l + dl, k + dk)):
                        nexts[(b, l, k)] = (b, l + dl, k + dk)
        for link in (boards_src[b].get("links") or []) if isinstance(boards_src[b], dict) else []:
            if isinstance(link, dict) and isinstance(link.get("from"), list) and isinstance(link.get("to"), list):
                nexts[tuple(link["from"])] = tuple(link["to"])
    done = set()
    for start in nexts:
        seen = []
        place = start
        while place in nexts and place not in done and place not in seen:
            seen.append(place)
            place = nexts[place]
        if place in seen:
            board, column, row = place
            raise ContentError(
                path,
                first_lines[board] + row,
                f"pieces go round for ever through board {board}, column {column}, row {row}: "
                "a cycle of gravity or links",
            )
        done.update(seen)


def _check_chargers(grids, path, first_lines):
    for b, rows in enumerate(grids):
        for k, row in enumerate(rows):
            for l, cell in enumerate(row):
                if cell.exists and cell.layers[kinds.COVER] == CHARGER and cell.piece in IMMOVABLE:
                    raise ContentError(
                        path,
                        first_lines[b] + k,
                        f"column {l}: a charger cannot hold kind {cell.piece}, which never moves",
                    )


def _check_family_pieces(grids, first_lines, eggs, falls, colour_count, path, spawn_line):
    def redraws(k):
        return any(first <= k <= first + len(kinds.COLOURS) - 1 for first in NEEDS_COLOURS)

    for rows, first in zip(grids, first_lines):
        for k, row in enumerate(rows):
            for c in row:
                if not c.exists:
                    continue
                if redraws(c.piece) and colour_count < MIN_COLOURS_FOR_REDRAWS:
                    raise ContentError(
                        path,
                        first + k,
                        f"elves and change-colour balls need 4 colours or more, the level has {colour_count}",
                    )
    if colour_count < MIN_COLOURS_FOR_REDRAWS and any(redraws(e["id"]) for e in eggs + falls):
        raise ContentError(
            path, spawn_line, f"elves and change-colour balls need 4 colours or more, the level has {colour_count}"
        )


def _area(order, board, rows, grids, path):
    def grid(pick):
        return [[pick(c) for c in row] for row in rows]

    generators = [(l, SIZE - 1 - k) for k in range(SIZE) for l in range(SIZE) if rows[k][l].generator]
    if not generators:
        # The top cell of each column.
        for l in range(SIZE):
            top = next((k for k in range(SIZE) if rows[k][l].exists), None)
            if top is not None:
                generators.append((l, SIZE - 1 - top))
    generators.sort(key=lambda p: (p[1], p[0]))
    exits = sorted(
        ((l, SIZE - 1 - k) for k in range(SIZE) for l in range(SIZE) if rows[k][l].exit), key=lambda p: (p[1], p[0])
    )
    links = []
    for link in board.get("links") or []:
        lline = line_of(link, line_of(board))
        if not isinstance(link, dict) or set(link) != {"from", "to"}:
            raise ContentError(path, lline, "a link is {from: [board, column, row], to: [board, column, row]}")
        a = _place(link["from"], grids, path, lline, "`from`")
        b = _place(link["to"], grids, path, lline, "`to`")
        if a[0] != order:
            raise ContentError(path, lline, f"a link of board {order} starts on that board")
        links.append([a[0], a[1], a[2], b[0], b[1], b[2]])

    area = {
        "Area_Block_Box_Total": [list(p) for p in exits],
        "Area_Block_Connect_Total": links,
        "Area_Block_Create_Total": [list(p) for p in generators],
        "Board": grid(lambda c: 1 if c.exists else 0),
    }
    layers = {
        "Bottom": grid(lambda c: c.layers[kinds.FLOOR1] if c.exists else 0),
        "Candy": grid(lambda c: c.piece if c.exists else 0),
        "Gravity": grid(lambda c: (c.gravity or 0) if c.exists else 0),
        "Top": grid(lambda c: c.layers[kinds.COVER] if c.exists else 0),
        "Top2": grid(lambda c: c.layers[kinds.BORDER] if c.exists else 0),
        "Bottom2": grid(lambda c: c.layers[kinds.FLOOR2] if c.exists else 0),
    }
    for key, values in layers.items():
        # The game reads a missing grid as all zeros (and zero gravity as down), so only grids that say something
        # are written.
        if any(v for row in values for v in row):
            area[key] = values
    area["Order"] = order
    return area


def level_files(content_dir):
    """{table: [paths]} of the level sources, in path order."""
    root = Path(content_dir) / "levels"
    out = {}
    for table in TABLES:
        out[table] = sorted((root / table).glob("*.yaml")) if (root / table).is_dir() else []
    return out


def compile_tables(content_dir):
    """{output path: text} of every table; all faults of all sources at once."""
    faults = Faults()
    legend = read_legend(content_dir)
    texts = {}
    for table, paths in level_files(content_dir).items():
        levels = {}
        where = {}
        given = set()
        for path in paths:
            try:
                data = load(path)
                if not isinstance(data, dict) or set(data) != {"first", "levels"}:
                    raise ContentError(path, line_of(data, 1), "a level file has `first` and `levels`")
                first = _int(data["first"], path, line_of(data, 1), "`first`", 1)
                if (first - 1) % PER_FILE:
                    raise ContentError(path, line_of(data, 1), f"`first` is 1, 26, 51, ...: a file holds {PER_FILE}")
                entries = data["levels"]
                if not isinstance(entries, list) or not 1 <= len(entries) <= PER_FILE:
                    raise ContentError(path, line_of(data, 1), f"`levels` lists one to {PER_FILE} levels")
            except ContentError as e:
                faults.extend([e])
                continue
            for i, entry in enumerate(entries):
                level_id = first + i
                given.add(level_id)
                if level_id in where:
                    faults.add(path, line_of(entry), f"level {level_id} is also given in {where[level_id]}")
                    continue
                try:
                    levels[level_id] = compile_level(entry, level_id, legend, path)
                    where[level_id] = path
                except ContentError as e:
                    faults.extend([e])
        for missing in sorted(set(range(1, max(given, default=0) + 1)) - given):
            faults.add(paths[0] if paths else content_dir, 0, f"{table} level {missing} is missing")
        lines = [HEADER] + [f"{i}\t{json.dumps(levels[i], separators=(',', ':'))}" for i in sorted(levels)]
        texts[TABLES[table]] = "\n".join(lines) + "\n"
    if faults:
        ordered = sorted(faults.items, key=lambda e: (e.path, e.line, e.message))
        head = ordered[0]
        rest = "".join("\n" + str(e) for e in ordered[1:])
        raise ContentError(head.path, head.line, head.message + rest)
    return texts


def make(job, out_dir):
    for name, text in compile_tables(job.params["content"]).items():
        write_output(out_dir, name, text.encode("utf-8"))


def jobs(content_dir):
    root = Path(content_dir) / "levels"
    if not (root / LEGEND).is_file():
        return []
    inputs = [root / LEGEND] + [p for paths in level_files(content_dir).values() for p in paths]
    params = {"content": str(Path(content_dir).resolve())}
    return [Job("levels", "levels", inputs, sorted(TABLES.values()), params, make)]
