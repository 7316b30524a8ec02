"""The tutorial compiler: its file agrees with the layouts on rectangles and UI animation ids, and faults name the
file and line."""

import struct
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

from qbcontent.errors import ContentError  # noqa: E402
from qbcontent.rules import layouts, teach  # noqa: E402
from test_ui_layouts import Reader, write  # noqa: E402

FORM = """\
    form: f
    elements:
      bt1: {type: button, at: [360, 900], size: [300, 100], animation: button_art}
    """


def content(tmp_path, tutorials):
    src = tmp_path / "content"
    write(src, {"actions/ui.yaml": "- {name: pop, id: 40}\n", "ui/forms/f.yaml": FORM, "teach/t.yaml": tutorials})
    return src


def test_tutorials_point_at_layout_elements_and_animations(tmp_path):
    src = content(
        tmp_path,
        """\
        - index: 2
          steps:
            - {type: tap, rect: f/bt1, hand: [hand_art, 3], hand_show: pop, pass_through: true}
        """,
    )
    forms = layouts.build(src, sorted((src / "ui" / "forms").glob("*.yaml")))
    ui, _ = layouts.encode(forms, teach.animation_names(src))
    r = Reader(ui)
    animations = [r.str() for _ in range(r.i16())]
    assert "hand_art" in animations  # named only by the tutorial, listed by the layouts all the same

    r = Reader(teach.encode(src))
    kinds = []
    for _ in range(r.i16()):
        r.str()
        kinds.append([r.i16() for _ in range(r.i16())])
    assert [len(k) for k in kinds] == [24, 31, 2, 1, 3, 0, 30, 30, 31]
    assert r.i16() == 3  # tutorials 0 and 1 are empty gaps
    assert [r.i16(), r.i16()] == [0, 0]
    assert r.i16() == 1
    assert [r.i16(), r.i16()] == [0, 24]
    assert [r.i32() for _ in range(4)] == [210, 850, 300, 100]  # the button's rectangle, y down
    values = {}
    for position, kind in enumerate(kinds[0][1:], start=1):
        size = {1: 4, 3: 16, 4: 4, 5: 4, 6: 2, 7: 8, 8: 2}.get(kind)
        if kind == 2:
            size = 2 + struct.unpack_from(">h", r.data, r.pos)[0]
        values[position] = r.data[r.pos : r.pos + size]
        r.pos += size
    assert struct.unpack(">hh", values[7]) == (animations.index("hand_art"), 3)
    assert struct.unpack(">h", values[9]) == (40,)  # the action by name
    assert struct.unpack(">h", values[10]) == (-1,)  # no action
    assert struct.unpack(">i", values[23]) == (1,)
    assert r.pos == len(r.data)


@pytest.mark.parametrize(
    "tutorials, line, message",
    [
        ("- index: 0\n  steps:\n    - {type: tap, rect: f/nope}\n", 3, "no layout element f/nope"),
        ("- index: 0\n  steps:\n    - {type: tap, colour: 1}\n", 3, "has no `colour`"),
        ("- index: 0\n  steps:\n    - {type: jump}\n", 3, "`type` is one of"),
        ("- index: 0\n  steps: [{type: wait}]\n- index: 0\n  steps: [{type: wait}]\n", 3, "given twice"),
        (
            "- index: 0\n  steps:\n    - {type: cells, auto_frame: 30, pass_through: true}\n",
            3,
            "cannot also tap by itself",
        ),
    ],
)
def test_faults_name_the_file_and_line(tmp_path, tutorials, line, message):
    src = content(tmp_path, tutorials)
    with pytest.raises(ContentError) as fault:
        teach.encode(src)
    assert fault.value.line == line and message in str(fault.value)
