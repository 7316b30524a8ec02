"""The one schema of the editor tables in "gamedata.bin": each type's number, name and named columns with their kinds.

The game reads a table by its type number and a column by its position, so both are fixed here, and only here. The
sources in content/ name types and columns; the compiler turns names into positions and checks every one.

Column kinds, as the reader stores them:
    string  (0)  a UTF-8 string
    int32   (1)  a 32-bit integer
    point   (2)  two int16, x and y
    int16   (4)  a 16-bit integer
"""

from dataclasses import dataclass

KINDS = {"string": 0, "int32": 1, "point": 2, "int16": 4}


@dataclass(frozen=True)
class Column:
    name: str
    kind: str


@dataclass(frozen=True)
class TableType:
    number: int
    name: str
    columns: tuple


def _type(number, name, *columns):
    return TableType(number, name, tuple(Column(n, k) for n, k in columns))


# Types the game reads so far. Numbers between them are written as empty types, so every number keeps its place.
TYPES = (
    # Row "main": the hard and the very hard levels, each a comma-separated list of level ids.
    _type(7, "hardlevel", ("hard", "string"), ("veryhard", "string")),
    # One row per language, in the language order of the language files: two screen points and two texts.
    _type(35, "language", ("point0", "point"), ("point1", "point"), ("text0", "string"), ("text1", "string")),
)

BY_NAME = {t.name: t for t in TYPES}
TYPE_COUNT = max(t.number for t in TYPES) + 1
