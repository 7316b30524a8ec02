"""Editor tables: content/**/tables/<type>.yaml into "gamedata.bin", in the layout the game's table reader expects.

    # content/tables/hardlevel.yaml
    type: hardlevel
    rows:
      - name: main                  # rows are named; links and tools refer to rows by name
        hard: "12,25,40"
        veryhard: "50,75"
        links:                      # optional: rows of other types, with two values
          - {to: language/english, value1: 5, value2: 0}

Every column of the type must be given; its kind comes from the compiler's schema (qbcontent/schema.py).
An animation column (a point) is written by name, "file/action" or "file" for action 0, where the action is its
name or its index (qbcontent/animations.py turns it into [animation id, action index]), or as [-1, -1] for none.
"""

from pathlib import Path

from .. import animations as anims, boardcontent, economy, remote_defaults
from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError, Faults
from ..schema import BY_NAME, KINDS, TYPE_COUNT, TYPES
from ..sources import line_of, load_yaml

OUT = "gamedata.bin"
INT16 = (-(2**15), 2**15 - 1)
INT32 = (-(2**31), 2**31 - 1)
# The reader skips this many bytes between the type headers and the bodies.
HEADER_END_MARK = 0


def table_sources(content_dir):
    return sorted(p for p in Path(content_dir).rglob("*.yaml") if p.parent.name == "tables")


def _int(value, bounds, path, line, what):
    if isinstance(value, bool) or not isinstance(value, int) or not bounds[0] <= value <= bounds[1]:
        raise ContentError(path, line, f"{what} must be an integer from {bounds[0]} to {bounds[1]}")
    return value


def _cell(column, value, path, line, animations):
    what = f"`{column.name}`"
    if column.kind == "point" and isinstance(value, str):
        return anims.resolve(value, animations or {}, path, line)
    if column.kind == "string":
        if not isinstance(value, str):
            raise ContentError(path, line, f"{what} must be a text")
        return value
    if column.kind == "point":
        if not isinstance(value, list) or len(value) != 2:
            raise ContentError(path, line, f"{what} must be a point [x, y]")
        return [_int(v, INT16, path, line, what) for v in value]
    return _int(value, INT32 if column.kind == "int32" else INT16, path, line, what)


def read_tables(sources, animations=None):
    """{type number: [rows]} with rows as dicts of name, line, cells and raw links; faults collected. Animation
    names resolve against `animations` (a catalogue of qbcontent/animations.py)."""
    faults = Faults()
    tables = {}
    where = {}
    for path in sources:
        try:
            data = load_yaml(path)
        except ContentError as e:
            faults.extend([e])
            continue
        if not isinstance(data, dict) or "type" not in data:
            faults.add(path, line_of(data, 1), "a table file needs `type` and `rows`")
            continue
        ttype = BY_NAME.get(data["type"])
        if ttype is None:
            faults.add(path, line_of(data, 1), f"unknown table type {data['type']!r}")
            continue
        if ttype.number in where:
            faults.add(path, line_of(data, 1), f"type {ttype.name} is also given in {where[ttype.number]}")
            continue
        where[ttype.number] = path
        rows = []
        names = set()
        for row in data.get("rows") or []:
            line = line_of(row)
            try:
                if not isinstance(row, dict) or not isinstance(row.get("name"), str):
                    raise ContentError(path, line, "each row needs a `name`")
                if row["name"] in names:
                    raise ContentError(path, line, f"row {row['name']} is given twice")
                names.add(row["name"])
                known = {c.name for c in ttype.columns} | {"name", "links"}
                for key in row:
                    if key not in known:
                        raise ContentError(path, line, f"{ttype.name} has no column `{key}`")
                cells = []
                for column in ttype.columns:
                    if column.name not in row:
                        raise ContentError(path, line, f"`{column.name}` is missing")
                    cells.append(_cell(column, row[column.name], path, line, animations))
                rows.append({"name": row["name"], "line": line, "cells": cells, "links": row.get("links") or []})
            except ContentError as e:
                faults.extend([e])
        tables[ttype.number] = (path, rows)
    return tables, faults


def _links(tables, path, row):
    out = []
    for link in row["links"]:
        line = line_of(link, row["line"])
        if not isinstance(link, dict) or not isinstance(link.get("to"), str) or "/" not in link["to"]:
            raise ContentError(path, line, "a link needs `to: type/row`")
        type_name, row_name = link["to"].split("/", 1)
        target = BY_NAME.get(type_name)
        if target is None:
            raise ContentError(path, line, f"link to unknown type {type_name!r}")
        rows = tables.get(target.number, (None, []))[1]
        index = next((i for i, r in enumerate(rows) if r["name"] == row_name), None)
        if index is None:
            raise ContentError(path, line, f"link to unknown row {link['to']!r}")
        v1 = _int(link.get("value1", 0), INT16, path, line, "`value1`")
        v2 = _int(link.get("value2", 0), INT16, path, line, "`value2`")
        out.append((target.number, index, v1, v2))
    return out


def encode(tables):
    """The bytes of "gamedata.bin" for the tables read; link faults raise."""
    by_number = {t.number: t for t in TYPES}
    w = BinWriter()
    w.int16(TYPE_COUNT)
    for number in range(TYPE_COUNT):
        ttype = by_number.get(number)
        columns = ttype.columns if ttype else ()
        w.string(ttype.name if ttype else "").int16(len(columns))
        for column in columns:
            w.int16(KINDS[column.kind]).int16(0)
    w.int16(HEADER_END_MARK)
    for number in range(TYPE_COUNT):
        ttype = by_number.get(number)
        path, rows = tables.get(number, (None, []))
        w.int16(len(rows))
        for row in rows:
            links = _links(tables, path, row)
            w.int16(len(links))
            for link in links:
                for v in link:
                    w.int16(v)
            w.int16(len(ttype.columns))
            for column, value in zip(ttype.columns, row["cells"]):
                if column.kind == "string":
                    w.string(value)
                elif column.kind == "point":
                    w.int16(value[0]).int16(value[1])
                elif column.kind == "int32":
                    w.int32(value)
                else:
                    w.int16(value)
    return w.bytes()


def make(job, out_dir):
    animations = anims.catalogue(job.params["content"])
    tables, faults = read_tables([Path(p) for p in job.inputs if Path(p).parent.name == "tables"], animations)
    if faults:
        raise faults.items[0]
    write_output(out_dir, OUT, encode(tables))


def jobs(content_dir):
    sources = table_sources(content_dir)
    if not sources:
        return []
    # Faults are found before any job runs; links are checked by encoding once.
    animations = anims.catalogue(content_dir)
    tables, faults = read_tables(sources, animations)
    if faults:
        raise faults.items[0]
    encode(tables)
    economy.check(tables)
    economy.check_products(tables, remote_defaults.read_defaults(content_dir))
    boardcontent.check(tables, animations, content_dir)
    inputs = sources + [p for p in anims.source_files(content_dir) if p not in sources]
    return [Job("tables", "tables:" + OUT, inputs, [OUT], {"content": str(content_dir)}, make)]
