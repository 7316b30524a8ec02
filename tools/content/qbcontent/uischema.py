"""The one control schema of the UI layouts: every control type's number, class and values by name, kind and position.

The game reads a control's value by its position, through the pool of the position's kind, so a wrong kind silently
reads another pool. Positions and kinds are therefore fixed here and only here: the layout compiler writes by this
table, "UI/uicontrol.bin" carries its kinds, and Classes/zormCore/component/ui/UIControlSchema.h is generated from it
(`python3 -m qbcontent.uischema > .../UIControlSchema.h`; a test keeps the two equal).

Value kinds, as the reader stores them:
    1 text     a string                  string pool
    2 int      an int32                  int pool
    3 short    an int16                  int pool
    4 colour   a packed uint32 (ARGB)    unsigned pool
    5 decimal  an int32 / 100            float pool

Each value also has a sort, which says how a source writes it: an action (a name of content/ui/actions.yaml, a number,
or none), a flag (true or false), a colour ("#RRGGBB" or "#RRGGBBAA", or none for 0), one of a few names, a list of
element names (joined by "|"), a number or a text.
"""

from dataclasses import dataclass, field

TEXT, INT, SHORT, COLOUR, DECIMAL = 1, 2, 3, 4, 5
KIND_NAMES = {TEXT: "Text", INT: "Int", SHORT: "Short", COLOUR: "Colour", DECIMAL: "Decimal"}

# Where a control's visual sits on its position (the element's anchor type).
PIVOTS = {
    "centre": 0,
    "top_left": 1,
    "bottom_left": 2,
    "top_right": 3,
    "bottom_right": 4,
    "top": 5,
    "bottom": 6,
    "left": 7,
    "right": 8,
}
DIRECTIONS = {"vertical": 1, "horizontal": 2}
ALIGNS = {"start": 0, "centre": 1, "end": 2}
WRAPS = {"repeat": 0, "mirror": 1, "clamp": 2, "border": 3}
TOUCH_MODES = {"scale": 0, "animation_loop": 1, "animation": 2}
MAGNETS = {"none": 0, "centre": 1, "top_left": 2, "left": 3, "right": 4, "top": 5, "bottom": 6}


@dataclass(frozen=True)
class Value:
    name: str
    kind: int
    sort: str  # action, flag, colour, enum, names, number, text
    default: object = 0
    names: dict = field(default_factory=dict, compare=False, hash=False)


def action(name):
    return Value(name, INT, "action", -1)


def flag(name, default=False):
    return Value(name, SHORT, "flag", default)


def short(name, default=0):
    return Value(name, SHORT, "number", default)


def integer(name, default=0):
    return Value(name, INT, "number", default)


def decimal(name, default=0.0):
    return Value(name, DECIMAL, "number", default)


def colour(name, default="#FFFFFF"):
    return Value(name, COLOUR, "colour", default)


def text(name, default=""):
    return Value(name, TEXT, "text", default)


def names(name):
    return Value(name, TEXT, "names", [])


def enum(name, table, default):
    return Value(name, SHORT, "enum", default, table)


PREFIX = (enum("pivot", PIVOTS, "centre"), action("enter"), action("out"))


@dataclass(frozen=True)
class ControlType:
    id: int
    name: str  # as sources write it
    cls: str  # the framework's class, also the type name in "UI/uicontrol.bin"
    values: tuple
    # Layout values (of the 25) that this type reads beyond the common ones: name -> (index, sort, default).
    layout: dict = field(default_factory=dict, compare=False, hash=False)

    def position(self, name):
        for i, v in enumerate(self.values):
            if v.name == name:
                return i
        return -1


_BUTTON = PREFIX + (
    action("press"),
    action("release"),
    flag("multi_touch"),
    short("input_id", -1),
    action("click"),
    flag("swallow"),
    enum("touch_mode", TOUCH_MODES, "scale"),
    flag("hide_player"),
)
_PRESSED_ANIMATION = {
    "pressed_animation": (19, "animation", None),
    "pressed_action": (20, "number", 0),
    "pressed_frame": (21, "number", -1),
}

TYPES = (
    ControlType(
        0, "anibox", "UIAniBox", PREFIX + tuple(short(f"spare{i}") for i in range(3, 8)) + (flag("start_hidden"),)
    ),
    ControlType(1, "button", "UIButton", _BUTTON, _PRESSED_ANIMATION),
    ControlType(
        2,
        "label",
        "UILabelTTF",
        PREFIX
        + (
            text("text"),
            text("font"),
            short("font_size", 28),
            colour("colour"),
            flag("bold"),
            flag("italics"),
            flag("glow"),
            colour("glow_colour"),
            flag("outline"),
            colour("outline_colour", "#6B3E1E"),
            short("outline_size", 2),
            flag("shadow"),
            colour("shadow_colour", "#00000080"),
            short("shadow_x", 2),
            short("shadow_y", -2),
            short("shadow_blur"),
            flag("strike"),
            flag("underline"),
            flag("wrap"),
            decimal("kerning"),
            decimal("line_spacing"),
            flag("system_font"),
            flag("shrink"),
        ),
    ),
    ControlType(
        3,
        "bmlabel",
        "UILabelFNT",
        PREFIX
        + (
            text("text"),
            text("font"),
            short("font_size", 28),
            colour("colour"),
            flag("italics"),
            flag("shadow"),
            colour("shadow_colour", "#00000080"),
            short("shadow_x", 2),
            short("shadow_y", -2),
            short("shadow_blur"),
            flag("strike"),
            flag("underline"),
            flag("wrap"),
            decimal("kerning"),
            decimal("line_spacing"),
            short("roll_frames"),
            text("tick_sound"),
            short("tick_interval", -1),
            decimal("tick_volume", 1.0),
            decimal("tick_pitch", 1.0),
        ),
    ),
    ControlType(
        4,
        "bar",
        "UIProgressBar",
        PREFIX
        + (
            text("image"),
            short("direction"),
            colour("colour"),
            flag("timer_mode"),
            short("track_frames"),
            short("inset_x"),
            short("inset_y"),
            text("track_image"),
            colour("track_colour"),
            short("track_inset_x"),
            short("track_inset_y"),
            flag("scale9"),
            decimal("from_percent"),
            decimal("to_percent", 100.0),
            flag("frames"),
        ),
    ),
    ControlType(
        5,
        "checkbox",
        "UICheckBox",
        PREFIX
        + (
            text("on_image"),
            text("off_image"),
            short("check_mode"),
            short("display_mode"),
            action("check"),
            action("uncheck"),
            flag("frames"),
            flag("checked"),
        ),
    ),
    ControlType(6, "checkgroup", "UICheckBoxGroup", PREFIX + (names("members"),)),
    ControlType(
        7, "tabgroup", "UIMultiLayerCheckBoxGroup", PREFIX + (names("members"), names("pages"), flag("keep_pages"))
    ),
    ControlType(
        8,
        "list",
        "UIListView",
        PREFIX
        + (
            enum("direction", DIRECTIONS, "vertical"),
            flag("bounce", True),
            short("gravity"),
            decimal("margin"),
            flag("inertia", True),
            enum("magnetic", MAGNETS, "none"),
            flag("scroll_bar"),
            short("bar_x"),
            short("bar_y"),
            flag("swallow", True),
        ),
    ),
    ControlType(
        9,
        "skillbutton",
        "UISkillButton",
        _BUTTON[:9] + (text("font"), short("count_x"), colour("count_colour"), short("count_y")),
        {"cooldown_animation": (19, "animation", None)},
    ),
    ControlType(
        10,
        "joystick",
        "UIJoyStick",
        (
            enum("pivot", PIVOTS, "centre"),
            short("base_animation", -1),
            short("stick_animation", -1),
            short("arrow_animation", -1),
        ),
        {"radius": (19, "number", 60), "dead_zone": (20, "number", 8), "rest_opacity": (21, "number", 255)},
    ),
    ControlType(
        11,
        "slider",
        "UISlider",
        PREFIX
        + (
            text("track_image"),
            colour("colour"),
            text("fill_image"),
            text("thumb_image"),
            integer("minimum"),
            integer("maximum", 100),
        ),
    ),
    ControlType(
        12,
        "richtext",
        "UIRichTextSimple",
        PREFIX
        + (
            text("text"),
            short("spare4"),
            text("font"),
            colour("colour"),
            decimal("font_size", 28.0),
            decimal("line_spacing"),
            integer("width"),
        ),
    ),
    ControlType(
        13,
        "editbox",
        "UIEditBox",
        PREFIX
        + (
            text("background"),
            text("text"),
            text("placeholder"),
            colour("colour", "#6B3E1E"),
            colour("placeholder_colour", "#B9773E"),
            short("font_size", 28),
            short("placeholder_font_size", 28),
            short("max_length"),
            short("input_mode"),
            short("input_flag"),
            short("return_type"),
        ),
    ),
    ControlType(
        14,
        "joystick4",
        "UIJoyStickWithFourButton",
        (
            enum("pivot", PIVOTS, "centre"),
            short("base_animation", -1),
            short("stick_animation", -1),
            short("button_animation", -1),
        )
        + tuple(decimal(f"{side}_{axis}") for side in ("up", "down", "left", "right") for axis in ("x", "y", "size")),
    ),
    ControlType(
        15,
        "flow",
        "UIFlowLayoutPanel",
        (
            action("enter"),
            action("out"),
            decimal("spacing_x"),
            decimal("spacing_y"),
            enum("row_align", ALIGNS, "start"),
            enum("item_align", ALIGNS, "centre"),
            enum("block_align", ALIGNS, "centre"),
        ),
    ),
    ControlType(
        16,
        "shrink",
        "UIShrinkGroup",
        (
            action("enter"),
            action("out"),
            text("order"),
            text("sound"),
            short("step_frames", 6),
            decimal("scale", 0.8),
            text("reference"),
        ),
    ),
    ControlType(
        17,
        "particle",
        "UIParticleBox",
        (
            action("enter"),
            action("out"),
            decimal("delay"),
            text("particle"),
            flag("remove_when_done"),
            short("position_type"),
        ),
    ),
    ControlType(
        18,
        "scale9",
        "UIScale9SpriteBox",
        (
            enum("pivot", PIVOTS, "centre"),
            short("shader"),
            text("image"),
            decimal("inset_left"),
            decimal("inset_top"),
            decimal("inset_right"),
            decimal("inset_bottom"),
            colour("colour"),
            flag("touchable"),
            flag("frames"),
        ),
        {"slice_mode": (18, "number", 0)},
    ),
    ControlType(19, "video", "UIVideoPlayBox", (action("enter"), text("file"))),
    ControlType(
        20,
        "clip",
        "UIClipBox",
        (
            decimal("alpha_threshold", 0.05),
            colour("fill", None),
            action("enter"),
            action("out"),
            text("stencil"),
            flag("inverted"),
        ),
    ),
    ControlType(
        21,
        "relative",
        "UIRelativeBox",
        (action("enter"), action("out"), enum("position", PIVOTS, "centre"), short("follow", 100)),
    ),
    # Position 3 is read both as the horizontal wrap and as the out action id: choose it with both in mind.
    ControlType(
        22,
        "bgsprite",
        "UIBGSprite",
        (
            action("enter"),
            short("spare1"),
            text("image"),
            enum("wrap_x", WRAPS, "repeat"),
            enum("wrap_y", WRAPS, "repeat"),
            colour("border", None),
        ),
    ),
    ControlType(
        23,
        "dyncheckgroup",
        "UIDynamicCheckBoxGroup",
        PREFIX
        + (text("template"), text("locked_template"), enum("direction", DIRECTIONS, "horizontal"), decimal("spacing")),
    ),
)

# A holder is skipped by the form build with its subtree; game code still builds what it holds by name.
HOLDER = -1

BY_NAME = {t.name: t for t in TYPES}
BY_ID = {t.id: t for t in TYPES}

# The 25 layout values of an element, by index.
LAYOUT_VALUES = 22
LAYOUT_EXTRA = 3
L_KIND, L_Z, L_ANIMATION, L_ACTION, L_FRAME, L_PIN, L_HIDDEN = 0, 1, 2, 3, 4, 5, 7
L_X, L_Y, L_W, L_H = 9, 10, 11, 12
L_SCALE_X, L_SCALE_Y, L_LAYOUT = 15, 16, 17

# Screen anchoring flags of layout value 5 (bits): horizontal 0 keep x, 1 keep distance to the centre, 2 to the right
# edge; vertical 3 keep y below the notch, 4 keep distance to the centre, 5 to the bottom, 6 keep y.
PIN_H = {"left": 1 << 0, "centre": 1 << 1, "right": 1 << 2}
PIN_V = {"notch": 1 << 3, "centre": 1 << 4, "bottom": 1 << 5, "top": 1 << 6}


def _cpp_name(name):
    return "k" + "".join(part.capitalize() for part in name.split("_"))


def cpp_header():
    """The C++ mirror of TYPES: type ids, value positions and kinds."""
    out = [
        "#pragma once",
        "// Generated by `python3 -m qbcontent.uischema` from tools/content/qbcontent/uischema.py; do not edit.",
        "// The control types of the layouts, and each type's control values by position and kind. Read a value",
        "// through the pool of its kind: a wrong kind silently reads another pool.",
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        "// clang-format off",
        "namespace zq::ui_schema {",
        "",
        "enum class ValueKind : int16_t { Text = 1, Int = 2, Short = 3, Colour = 4, Decimal = 5 };",
        "",
        "struct ValueSpec {",
        "    const char* name;",
        "    ValueKind kind;",
        "};",
        "",
        "struct ControlSpec {",
        "    int id;",
        "    const char* name;",
        "    const char* cls;",
        "    const ValueSpec* values;",
        "    int count;",
        "};",
        "",
        f"inline constexpr int kHolder = {HOLDER};",
        "",
    ]
    for t in TYPES:
        ns = t.cls
        out.append(f"namespace {ns} {{")
        out.append(f"inline constexpr int kType = {t.id};")
        for i, v in enumerate(t.values):
            out.append(f"inline constexpr int {_cpp_name(v.name)} = {i};")
        out.append(f"inline constexpr int kValueCount = {len(t.values)};")
        for name, (index, _, _) in sorted(t.layout.items(), key=lambda item: item[1][0]):
            out.append(f"inline constexpr int kLayout{_cpp_name(name)[1:]} = {index};")
        out.append(f"inline constexpr std::array<ValueSpec, {len(t.values)}> kValues = {{{{")
        for v in t.values:
            out.append(f'    {{"{v.name}", ValueKind::{KIND_NAMES[v.kind]}}},')
        out.append("}};")
        out.append(f"}} // namespace {ns}")
        out.append("")
    out.append(f"inline constexpr std::array<ControlSpec, {len(TYPES)}> kControls = {{{{")
    for t in TYPES:
        out.append(f'    {{{t.id}, "{t.name}", "{t.cls}", {t.cls}::kValues.data(), {t.cls}::kValueCount}},')
    out.append("}};")
    out.append("")
    out.append("} // namespace zq::ui_schema")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    import sys

    sys.stdout.write(cpp_header())
