"""The layout compiler: what it must emit for each element, components and their parameters, faults with their
file and line, and the C++ mirror of the control schema."""

import struct
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))

from qbcontent import uischema as S  # noqa: E402
from qbcontent.errors import ContentError  # noqa: E402
from qbcontent.rules import layouts  # noqa: E402

HEADER = ROOT / "Classes" / "zormCore" / "component" / "ui" / "UIControlSchema.h"


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def i16(self):
        (v,) = struct.unpack_from(">h", self.data, self.pos)
        self.pos += 2
        return v

    def i32(self):
        (v,) = struct.unpack_from(">i", self.data, self.pos)
        self.pos += 4
        return v

    def u32(self):
        (v,) = struct.unpack_from(">I", self.data, self.pos)
        self.pos += 4
        return v

    def str(self):
        n = self.i16()
        s = self.data[self.pos : self.pos + n].decode()
        self.pos += n
        return s


def parse(ui, ctl):
    """Both files back into plain tables, as the game reads them."""
    r = Reader(ui)
    animations = [r.str() for _ in range(r.i16())]
    assert r.i16() == 0
    forms = {}
    for _ in range(r.i16()):
        count, name = r.i16(), r.str()
        elements = []
        for _ in range(count):
            ename, father = r.str(), r.str()
            values = [r.i16() for _ in range(22)]
            elements.append((ename, father, values))
        forms[name] = elements
    assert r.pos == len(ui)
    c = Reader(ctl)
    types = []
    for _ in range(c.i16()):
        name = c.str()
        types.append((name, [c.i16() for _ in range(c.i16())]))
    controls = {}
    for _ in range(c.i16()):
        form = c.str()
        group = controls.setdefault(form, {})
        for _ in range(c.i16()):
            name, t = c.str(), c.i16()
            if t < 0:
                group[name] = (t, [])
                continue
            read = {1: c.str, 2: c.i32, 3: c.i16, 4: c.u32, 5: c.i32}
            group[name] = (t, [read[k]() for k in types[t][1][: c.i16()]])
    assert c.pos == len(ctl)
    return animations, forms, types, controls


def write(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text))


def compile_forms(tmp_path, files):
    src = tmp_path / "content"
    base = {
        "actions/ui.yaml": """\
            - {name: open}
            - name: close
              action: {sequence: [{fade_out: {duration: 0.2}}, remove_own_popup]}
            - {name: back, id: 9}
            """,
        "ui/components/panel.yaml": """\
            params: {size: [400, 300], title: "", close: bt90, label: tb90}
            element:
              type: anibox
              size: $size
              animation: panel
              out: close
              children:
                $label: {type: label, at: [w / 2, 20], size: [w - 40, 40], text: "$title!"}
                $close: {type: button, at: [w - 20, 20], size: [60, 60], click: back}
            """,
    }
    base.update(files)
    write(src, base)
    forms = sorted((src / "ui" / "forms").glob("*.yaml"))
    return parse(*layouts.encode(layouts.build(src, forms)))


def values_of(element, **expected):
    return {k: element[2][getattr(S, k)] for k in expected}


def test_elements_are_written_as_the_game_needs_them(tmp_path):
    animations, forms, types, controls = compile_forms(
        tmp_path,
        {
            "ui/forms/shop.yaml": """\
                popup: true
                elements:
                  bt0: {type: button, size: [2000, 3000], z: -100, swallow: true, press: open, release: open}
                  or1:
                    use: panel
                    with: {size: [500, 400], title: Shop, close: bt9}
                    at: [360, 600]
                    children:
                      or2: {type: anibox, rect: [10, 20, 100, 50], animation: coin, hidden: true,
                            children: {tb1: {type: label, at: [w / 2, h / 2], size: [80, 30]}}}
                  bt3: {type: button, at: [360, 1200], size: [200, 80], pin: bottom}
                  or4: {type: holder, children: {or5: {type: anibox, size: [30, 30]}}}
                """
        },
    )
    assert animations == ["coin", "panel"]
    shop = forms["shop"]
    names = [e[0] for e in shop]
    assert names == ["shop", "bt0", "or1", "tb90", "bt9", "or2", "tb1", "bt3", "or4", "or5"]
    by = {e[0]: e for e in shop}
    root = by["shop"][2]
    assert by["shop"][1] == "" and root[17] == 0 and root[5] == -1 and root[9:13] == [0, 0, 720, 1280]
    for e in shop[1:]:
        v = e[2]
        assert v[0] != 3 and v[4] == -1 and v[15] == v[16] == 100, e[0]
    # Top-level elements hang on nothing and are pinned (centre by default); nested ones name their father.
    assert by["or1"][1] == "" and by["tb90"][1] == "or1" and by["tb1"][1] == "or2"
    assert by["or1"][2][5] == 18 and by["bt3"][2][5] == 34 and by["or2"][2][5] == -1
    # Rectangles are absolute on the design, nested ones too.
    assert by["or1"][2][9:13] == [110, 400, 500, 400]
    assert by["or2"][2][9:13] == [120, 420, 100, 50]
    assert by["tb1"][2][9:13] == [130, 430, 80, 30]
    assert by["bt9"][2][9:13] == [560, 390, 60, 60]
    # Nothing at or below a pinned element is laid out by the layout pass.
    assert all(by[n][2][17] == 0 for n in ("bt0", "or1", "tb90", "or2", "tb1", "bt3"))
    assert by["or4"][2][5] == 18 and by["or5"][2][17] == 0  # a holder is pinned too, though never built
    assert by["or2"][2][7] == 1 and by["or2"][2][2] == 0 and by["or1"][2][2] == 1
    assert by["bt0"][2][1] == -100 and by["or1"][2][1] == 1 and by["bt3"][2][1] == 2
    # Control records: holders have type -1; values in schema order with the schema's kinds.
    group = controls["shop"]
    assert group["or4"] == (-1, [])
    button = S.BY_NAME["button"]
    t, vals = group["bt9"]
    assert t == button.id and len(vals) == len(button.values)
    assert vals[button.position("click")] == 9 and vals[button.position("enter")] == -1
    assert group["or1"][1][S.BY_NAME["anibox"].position("out")] == 5  # free ids from 4 up, in source order
    assert group["bt0"][1][button.position("swallow")] == 1
    assert group["tb90"][1][S.BY_NAME["label"].position("text")] == "Shop!"
    assert [name for name, _ in types] == [t.cls for t in S.TYPES]


@pytest.mark.parametrize(
    "form, line, message",
    [
        ("elements: {bt1: {type: buton}}", 1, "unknown control type 'buton'"),
        ("popup: true\nelemnts: {}", 1, "a form has no `elemnts`"),
        ("elements:\n  or1: {type: anibox, children: {or2: {type: anibox, pin: top}}}", 2, "only top-level"),
        ("elements:\n  or1: {type: anibox}\n  or2: {type: anibox, children: {or1: {type: anibox}}}", 3, "given twice"),
        ("elements:\n  or1: {use: panel, with: {colour: red}}", 2, "no parameter colour"),
        ("elements:\n  or1: {use: nothing}", 2, "no component nothing"),
        ("elements:\n  bt1: {type: button, click: fly}", 2, "no editor action fly"),
        ("elements:\n  bt1: {type: button, swallow: 1}", 2, "true or false"),
        ("elements:\n  bt1: {type: button, size: [w / 0, 10]}", 2, "divides by zero"),
        ("elements:\n  or1: {type: anibox, pin: middle}", 2, "`pin` is one of"),
        ("elements:\n  tb1: {type: label, colour: red}", 2, "is a colour"),
        ("elements:\n  or1: {type: checkgroup, members: [bt7]}", 2, "bt7 is not an element"),
        ("popup: true\nelements:\n  or1: {type: anibox}", 1, "exactly one always-shown element"),
        (
            "popup: true\nelements:\n  or1: {use: panel}\n  or2: {use: panel, with: {close: bt8, label: tb8}}",
            1,
            "not 2",
        ),
    ],
)
def test_faults_name_the_file_and_line(tmp_path, form, line, message):
    with pytest.raises(ContentError) as fault:
        compile_forms(tmp_path, {"ui/forms/f.yaml": form})
    assert fault.value.path.endswith("f.yaml")
    assert fault.value.line == line
    assert message in fault.value.message


def test_a_hidden_second_closer_does_not_count(tmp_path):
    form = (
        "popup: true\nelements:\n  or1: {use: panel}\n  or2: {use: panel, with: {close: bt8, label: tb8}, hidden: true}"
    )
    _, forms, _, _ = compile_forms(tmp_path, {"ui/forms/f.yaml": form})
    assert [e[0] for e in forms["f"]] == ["f", "or1", "tb90", "bt90", "or2", "tb8", "bt8"]


def test_header_mirrors_the_schema():
    assert HEADER.read_text() == S.cpp_header(), "regenerate: python3 -m qbcontent.uischema > UIControlSchema.h"


def test_schema_has_every_control_type_once():
    assert [t.id for t in S.TYPES] == list(range(24))
    for t in S.TYPES:
        names = [v.name for v in t.values]
        assert len(names) == len(set(names)), t.name
        assert not set(names) & layouts.COMMON_KEYS, t.name
        assert all(v.kind in S.KIND_NAMES for v in t.values)


def test_the_game_layouts_compile_the_same_every_run(tmp_path):
    out1, out2 = tmp_path / "a", tmp_path / "b"
    for out in (out1, out2):
        subprocess.run(
            [sys.executable, str(ROOT / "tools/content/compile"), "--out", str(out)], check=True, capture_output=True
        )
    for name in layouts.TARGETS:
        assert (out1 / name).read_bytes() == (out2 / name).read_bytes()
    animations, forms, _, controls = parse(
        (out1 / layouts.TARGETS[0]).read_bytes(), (out1 / layouts.TARGETS[1]).read_bytes()
    )
    assert {"cover", "quit", "zhuanchang"} <= set(forms)
    cover = {e[0] for e in forms["cover"]}
    assert {"bt1", "bt2", "bt3", "tb1", "or3", "or9", "or11", "or12", "or15", "or28"} <= cover
    tips = {e[0] for e in forms["zhuanchang"]}
    assert {f"or{n}" for n in (3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 24)} <= tips
    assert "cover_title" in animations
