"""The UI layouts, from content/ui/, into "UI/uiform.bin" (element trees and layout values) and "UI/uicontrol.bin"
(control types and control values).

    actions/*.yaml         the editor actions, which layouts name (`out: popup_out`)
    ui/components/X.yaml   a reusable element:  params: {name: default, ...}  element: {an element}
    ui/forms/X.yaml        a form:  form: name (default the file's stem)  popup: true|false  elements: {name: element}

An element is a mapping:

    type: button                 a control type of qbcontent/uischema.py, or holder (skipped by the form build)
    use: popup_frame             or an instance of a component, with: {param: value}; other keys override the
    with: {title: quit_title}    component's own, and children are added to the component's
    at: [x, y]                   the centre, relative to the parent's top-left corner (default: the parent's centre)
    size: [w, h]                 (default: the parent's size); or rect: [x, y, w, h]
    z: 3                         (default: the position among its siblings, so later ones draw on top)
    pin: bottom                  top-level only: centre (the default), top, notch, bottom or none, then optionally
                                 left or right ("bottom left"); where the element stays on other screen shapes
    hidden: true
    animation: name              a UI animation file; with action: N and frame: N
    children: {name: element}
    ... control values by name (uischema), and the type's own layout values

Numbers in geometry may be expressions of w and h (the parent's size) and of numbers: "w - 40", "h / 2". In a
component, "$name" stands for a parameter, whole values and inside texts and keys alike.

Positions are on the 720x1280 design, y down; the files hold every rectangle absolute.
"""

import ast
import operator
import re
from pathlib import Path

from .. import uischema as S
from ..binwriter import BinWriter
from ..driver import Job, write_output
from ..errors import ContentError
from ..sources import Located, LocatedList, line_of, load_yaml

DESIGN_W, DESIGN_H = 720, 1280
INT16 = (-(2**15), 2**15 - 1)
INT32 = (-(2**31), 2**31 - 1)
MAX_NESTING = 16
DEFAULT_PIN = "centre"
COMMON_KEYS = {
    "type",
    "use",
    "with",
    "at",
    "size",
    "rect",
    "z",
    "pin",
    "hidden",
    "animation",
    "action",
    "frame",
    "children",
}

FORM_KEYS = {"form", "popup", "elements"}
# The editor action kind that removes the pop-up it runs in.
CLOSING_KIND = "remove_own_popup"

_PARAM = re.compile(r"\$(\w+)")
_OPS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul, ast.Div: operator.truediv}


class Fault(Exception):
    """A fault found while expanding: carries the line of the element in its own file."""

    def __init__(self, line, message):
        super().__init__(message)
        self.line = line
        self.message = message


def _eval(expr, env, line):
    if isinstance(expr, bool):
        raise Fault(line, "a number is needed, not true or false")
    if isinstance(expr, (int, float)):
        return expr
    if not isinstance(expr, str):
        raise Fault(line, f"a number or an expression is needed, not {expr!r}")

    def walk(node):
        if isinstance(node, ast.Expression):
            return walk(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)) and not isinstance(node.value, bool):
            return node.value
        if isinstance(node, ast.Name) and node.id in env:
            return env[node.id]
        if isinstance(node, ast.BinOp) and type(node.op) in _OPS:
            return _OPS[type(node.op)](walk(node.left), walk(node.right))
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -walk(node.operand)
        raise Fault(line, f"cannot work out {expr!r}: only numbers, w, h, + - * / and brackets")

    try:
        return walk(ast.parse(expr, mode="eval"))
    except SyntaxError:
        raise Fault(line, f"cannot work out {expr!r}") from None
    except ZeroDivisionError:
        raise Fault(line, f"{expr!r} divides by zero") from None


def _substitute(value, params, line):
    """Replaces $name by the parameter, keeping lines."""
    if isinstance(value, str):
        whole = _PARAM.fullmatch(value)
        if whole:
            if whole.group(1) not in params:
                raise Fault(line, f"no parameter {whole.group(1)}")
            return params[whole.group(1)]

        def one(m):
            if m.group(1) not in params:
                raise Fault(line, f"no parameter {m.group(1)}")
            return str(params[m.group(1)])

        return _PARAM.sub(one, value)
    if isinstance(value, dict):
        out = Located()
        out.line = line_of(value, line)
        for k, v in value.items():
            key = _substitute(k, params, out.line)
            if not isinstance(key, str):
                raise Fault(out.line, f"an element name must be a text, not {key!r}")
            out[key] = _substitute(v, params, out.line)
        return out
    if isinstance(value, list):
        out = LocatedList(_substitute(v, params, line_of(value, line)) for v in value)
        out.line = line_of(value, line)
        return out
    return value


class Element:
    def __init__(self, name, father, line):
        self.name = name
        self.father = father
        self.line = line
        self.type_id = S.HOLDER
        self.values = []
        self.layout = [0] * (S.LAYOUT_VALUES)
        self.closes = False
        self.hidden_path = False


def _action_sources(content_dir):
    content_dir = Path(content_dir)
    return sorted(set((content_dir / "actions").glob("*.yaml")) | set(content_dir.rglob("actions.yaml")))


def _action_entries(content_dir):
    for path in _action_sources(content_dir):
        data = load_yaml(path) or []
        if not isinstance(data, list):
            raise ContentError(path, line_of(data, 1), "an actions file is a list of actions")
        for entry in data:
            if isinstance(entry, dict) and isinstance(entry.get("name"), str):
                yield entry


def editor_action_ids(content_dir):
    """{name: id} of the editor actions, as "gameaction.bin" places them."""
    try:
        from . import actions as action_rule  # the editor actions' own rule decides the ids
    except ImportError:
        action_rule = None
    if action_rule is not None:
        return action_rule.action_ids(content_dir)
    # Without that rule the same placing: pinned ids, then the free ones from 4 up in source order.
    entries = list(_action_entries(content_dir))
    ids = {e["name"]: e["id"] for e in entries if isinstance(e.get("id"), int)}
    taken = set(ids.values())
    free = 4
    for e in entries:
        if e["name"] in ids:
            continue
        while free in taken:
            free += 1
        ids[e["name"]] = free
        taken.add(free)
    return ids


def _ends_by_closing(node):
    """True when an action tree's last step removes the pop-up it runs in."""
    if node == CLOSING_KIND:
        return True
    if isinstance(node, dict) and len(node) == 1:
        ((kind, body),) = node.items()
        if kind == CLOSING_KIND:
            return True
        if kind == "sequence" and isinstance(body, list) and body:
            return _ends_by_closing(body[-1])
    return False


def closing_actions(content_dir):
    return {e["name"] for e in _action_entries(content_dir) if _ends_by_closing(e.get("action"))}


class Library:
    """Components and action names shared by every form."""

    def __init__(self, content_dir):
        ui = Path(content_dir) / "ui"
        self.components = {}
        self.component_files = {}
        for path in sorted((ui / "components").glob("*.yaml")):
            data = load_yaml(path)
            if not isinstance(data, dict) or not isinstance(data.get("element"), dict):
                raise ContentError(path, line_of(data, 1), "a component needs `element`")
            if set(data) - {"params", "element"}:
                raise ContentError(path, line_of(data, 1), "a component has `params` and `element` only")
            params = data.get("params") or {}
            if not isinstance(params, dict):
                raise ContentError(path, line_of(data, 1), "`params` must be a mapping")
            self.components[path.stem] = (params, data["element"])
            self.component_files[path.stem] = path
        self.actions = {"none": (-1, False)}
        ids = editor_action_ids(content_dir)
        closing = closing_actions(content_dir)
        for name, id_ in ids.items():
            self.actions[name] = (id_, name in closing)


class FormBuilder:
    def __init__(self, library, path, data):
        self.lib = library
        self.path = path
        unknown = set(data) - FORM_KEYS
        if unknown:
            raise ContentError(path, line_of(data, 1), f"a form has no `{sorted(unknown)[0]}`")
        self.name = data.get("form", path.stem)
        if not isinstance(self.name, str) or not self.name:
            raise ContentError(path, line_of(data, 1), "`form` must be a name")
        self.popup = bool(data.get("popup", False))
        self.elements = []
        self.by_name = {}
        self.animations = set()
        self.name_lists = []  # (element, value name, names) to check once all elements exist
        elements = data.get("elements") or {}
        if not isinstance(elements, dict):
            raise ContentError(path, line_of(data, 1), "`elements` maps element names to elements")
        design = (0, 0, DESIGN_W, DESIGN_H)
        try:
            self._children(elements, None, design, anchored=False, hidden=False, depth=0)
            self._check()
        except Fault as f:
            raise ContentError(path, f.line, f.message) from None

    # --- expansion

    def _expand(self, spec, line, depth):
        """Resolves `use` into a plain element spec."""
        if depth > MAX_NESTING:
            raise Fault(line, "components nest too deep (or use each other)")
        if "use" not in spec:
            return spec
        name = spec["use"]
        if name not in self.lib.components:
            raise Fault(line, f"no component {name}")
        defaults, element = self.lib.components[name]
        given = spec.get("with") or {}
        if not isinstance(given, dict):
            raise Fault(line, "`with` maps parameters to values")
        unknown = set(given) - set(defaults)
        if unknown:
            raise Fault(line, f"component {name} has no parameter {sorted(unknown)[0]}")
        params = dict(defaults)
        params.update(given)
        try:
            body = _substitute(element, params, line)
        except Fault as f:
            raise Fault(line, f"in component {name}: {f.message}") from None
        body = self._expand(body, line, depth + 1)
        merged = Located(body)
        merged.line = line
        for k, v in spec.items():
            if k in ("use", "with"):
                continue
            if k == "children":
                kids = Located(body.get("children") or {})
                kids.line = line
                for cname, child in (v or {}).items():
                    if cname in kids:
                        raise Fault(line_of(v, line), f"{cname} is already a child of component {name}")
                    kids[cname] = child
                merged["children"] = kids
            else:
                merged[k] = v
        return merged

    def _children(self, children, parent, parent_rect, anchored, hidden, depth):
        for index, (name, raw) in enumerate(children.items()):
            line = line_of(raw, line_of(children))
            if not isinstance(name, str) or not name:
                raise Fault(line, "an element needs a name")
            if not isinstance(raw, dict):
                raise Fault(line, f"{name} must be a mapping")
            spec = self._expand(raw, line, 0)
            self._element(name, spec, parent, parent_rect, index, anchored, hidden, depth, line)

    def _element(self, name, spec, parent, parent_rect, index, anchored, hidden, depth, line):
        if depth > MAX_NESTING:
            raise Fault(line, "elements nest too deep")
        if name == self.name:
            raise Fault(line, f"{name} is the form's own name")
        if name in self.by_name:
            raise Fault(line, f"{name} is given twice in form {self.name}")
        type_name = spec.get("type")
        if type_name == "holder":
            ctype = None
        elif type_name in S.BY_NAME:
            ctype = S.BY_NAME[type_name]
        else:
            raise Fault(line, f"{name}: unknown control type {type_name!r}")
        allowed = COMMON_KEYS | ({v.name for v in ctype.values} | set(ctype.layout) if ctype else set())
        for key in spec:
            if key not in allowed:
                raise Fault(line, f"{name}: {type_name} has no value {key}")

        element = Element(name, parent.name if parent else "", line)
        element.type_id = ctype.id if ctype else S.HOLDER
        rect = self._rect(spec, parent_rect, line, name)
        top_level = parent is None
        pin = spec.get("pin", DEFAULT_PIN if top_level else "none")
        flags = self._pin(pin, line, name)
        if flags >= 0 and not top_level:
            raise Fault(line, f"{name}: only top-level elements can be pinned to the screen")
        element.hidden_path = hidden or bool(spec.get("hidden", False))

        lay = element.layout
        lay[S.L_KIND] = 0
        lay[S.L_Z] = self._int(spec.get("z", index), INT16, line, f"{name}: z")
        lay[S.L_ANIMATION] = self._animation(spec.get("animation"), line)
        lay[S.L_ACTION] = self._int(spec.get("action", 0), INT16, line, f"{name}: action")
        lay[S.L_FRAME] = self._int(spec.get("frame", -1), INT16, line, f"{name}: frame")
        lay[S.L_PIN] = flags
        lay[S.L_HIDDEN] = 1 if spec.get("hidden", False) else 0
        lay[S.L_X], lay[S.L_Y], lay[S.L_W], lay[S.L_H] = rect
        lay[S.L_SCALE_X] = lay[S.L_SCALE_Y] = 100
        # The layout pass runs after the anchoring and would undo it, so nothing at or below a pinned element
        # is laid out by it.
        under_pin = anchored or flags >= 0
        lay[S.L_LAYOUT] = 0 if under_pin else 1
        if ctype:
            for key, (idx, sort, default) in ctype.layout.items():
                value = spec.get(key, default)
                lay[idx] = (
                    self._animation(value, line)
                    if sort == "animation"
                    else self._int(value, INT16, line, f"{name}: {key}")
                )
            element.values = [self._value(element, v, spec.get(v.name, v.default), line) for v in ctype.values]
            out = spec.get("out")
            if out is not None and self._action(out, line)[1]:
                element.closes = True

        self.elements.append(element)
        self.by_name[name] = element
        kids = spec.get("children") or {}
        if not isinstance(kids, dict):
            raise Fault(line, f"{name}: `children` maps names to elements")
        self._children(kids, element, rect, under_pin, element.hidden_path, depth + 1)

    # --- values

    def _int(self, value, bounds, line, what):
        if isinstance(value, bool) or not isinstance(value, int) or not bounds[0] <= value <= bounds[1]:
            raise Fault(line, f"{what} must be an integer from {bounds[0]} to {bounds[1]}")
        return value

    def _rect(self, spec, parent, line, name):
        px, py, pw, ph = parent
        env = {"w": pw, "h": ph}
        if "rect" in spec:
            r = spec["rect"]
            if not isinstance(r, list) or len(r) != 4 or "at" in spec or "size" in spec:
                raise Fault(line, f"{name}: `rect` is [x, y, w, h], and alone")
            x, y, w, h = (_eval(v, env, line) for v in r)
        else:
            size = spec.get("size", [pw, ph])
            at = spec.get("at", ["w / 2", "h / 2"])
            for key, v in (("size", size), ("at", at)):
                if not isinstance(v, list) or len(v) != 2:
                    raise Fault(line, f"{name}: `{key}` is a pair")
            w, h = (_eval(v, env, line) for v in size)
            cx, cy = (_eval(v, env, line) for v in at)
            x, y = cx - w / 2, cy - h / 2
        if w < 0 or h < 0:
            raise Fault(line, f"{name}: a size cannot be negative")
        out = tuple(round(v) for v in (px + x, py + y, w, h))
        for v in out:
            if not INT16[0] <= v <= INT16[1]:
                raise Fault(line, f"{name}: the rectangle does not fit the file's 16-bit numbers")
        return out

    def _pin(self, pin, line, name):
        if pin is None or pin == "none":
            return -1
        if not isinstance(pin, str):
            raise Fault(line, f'{name}: `pin` is a text such as "bottom" or "top left"')
        words = pin.split()
        vertical = words[0] if words else ""
        horizontal = words[1] if len(words) > 1 else "centre"
        if vertical not in S.PIN_V or horizontal not in S.PIN_H or len(words) > 2:
            raise Fault(line, f"{name}: `pin` is one of {', '.join(S.PIN_V)}, optionally followed by left or right")
        return S.PIN_V[vertical] | S.PIN_H[horizontal]

    def _animation(self, value, line):
        if value is None:
            return -1
        if not isinstance(value, str) or not value:
            raise Fault(line, "an animation is named by its file")
        self.animations.add(value)
        return value  # replaced by its id once all forms are read

    def _action(self, value, line):
        if value is None:
            return -1, False
        if isinstance(value, str):
            if value not in self.lib.actions:
                raise Fault(line, f"no editor action {value}")
            return self.lib.actions[value]
        return self._int(value, INT32, line, "an action id"), False

    def _value(self, element, spec, value, line):
        what = f"{element.name}: {spec.name}"
        sort = spec.sort
        if sort == "action":
            return self._action(value, line)[0]
        if sort == "flag":
            if not isinstance(value, bool):
                raise Fault(line, f"{what} is true or false")
            return 1 if value else 0
        if sort == "enum":
            if value not in spec.names:
                raise Fault(line, f"{what} is one of {', '.join(spec.names)}")
            return spec.names[value]
        if sort == "colour":
            if value is None:
                return 0
            m = re.fullmatch(r"#([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?", value) if isinstance(value, str) else None
            if not m:
                raise Fault(line, f'{what} is a colour "#RRGGBB" or "#RRGGBBAA", or none')
            rgb = int(m.group(1), 16)
            alpha = int(m.group(2), 16) if m.group(2) else 0xFF
            return (alpha << 24) | rgb
        if sort == "names":
            if isinstance(value, str):
                value = [value]
            if not isinstance(value, list) or not all(isinstance(v, str) and v and "|" not in v for v in value):
                raise Fault(line, f"{what} is a list of names")
            self.name_lists.append((element, spec.name, list(value), line))
            return "|".join(value)
        if sort == "text":
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                value = str(value)
            if not isinstance(value, str):
                raise Fault(line, f"{what} is a text")
            return value
        # number
        if spec.kind == S.DECIMAL:
            if isinstance(value, bool) or not isinstance(value, (int, float)):
                raise Fault(line, f"{what} is a number")
            scaled = round(value * 100)
            if not INT32[0] <= scaled <= INT32[1]:
                raise Fault(line, f"{what} is too large")
            return scaled
        bounds = INT16 if spec.kind == S.SHORT else INT32
        return self._int(value, bounds, line, what)

    def _check(self):
        for element, value, listed, line in self.name_lists:
            if value == "members":
                for n in listed:
                    if n not in self.by_name:
                        raise Fault(line, f"{element.name}: {n} is not an element of form {self.name}")
        if self.popup:
            closing = [e for e in self.elements if e.closes and not e.hidden_path]
            if len(closing) != 1:
                raise Fault(
                    1,
                    f"pop-up {self.name} needs exactly one always-shown element whose out action closes it, "
                    f"not {len(closing)}",
                )


def _write_values(w, ctype, values):
    w.int16(len(values))
    for spec, value in zip(ctype.values, values):
        if spec.kind == S.TEXT:
            w.string(value)
        elif spec.kind == S.INT or spec.kind == S.DECIMAL:
            w.int32(value)
        elif spec.kind == S.SHORT:
            w.int16(value)
        elif spec.kind == S.COLOUR:
            w.uint32(value)


def animation_ids(forms, extra=()):
    """{file: UI animation id}: the files the forms and `extra` (the tutorials') name, in name order."""
    animations = sorted(set(extra).union(*(f.animations for f in forms)))
    return {name: i for i, name in enumerate(animations)}


def encode(forms, extra_animations=()):
    """Both files, from the built forms in name order; `extra_animations` are files that other sources name by
    their UI animation id."""
    ids = animation_ids(forms, extra_animations)
    animations = sorted(ids, key=ids.get)

    ui = BinWriter()
    ui.int16(len(animations))
    for name in animations:
        ui.string(name)
    ui.int16(0)  # the editor's name list: nothing reads it
    ui.int16(len(forms))
    for form in forms:
        ui.int16(len(form.elements) + 1)
        ui.string(form.name)
        root = [0] * S.LAYOUT_VALUES
        root[S.L_ANIMATION] = root[S.L_FRAME] = root[S.L_PIN] = -1
        root[S.L_W], root[S.L_H] = DESIGN_W, DESIGN_H
        root[S.L_SCALE_X] = root[S.L_SCALE_Y] = 100
        ui.string(form.name).string("")
        for v in root:
            ui.int16(v)
        for e in form.elements:
            ui.string(e.name).string(e.father)
            for i, v in enumerate(e.layout):
                ui.int16(ids[v] if isinstance(v, str) else v)

    ctl = BinWriter()
    ctl.int16(len(S.TYPES))
    for t in S.TYPES:
        ctl.string(t.cls).int16(len(t.values))
        for v in t.values:
            ctl.int16(v.kind)
    ctl.int16(len(forms))
    for form in forms:
        ctl.string(form.name).int16(len(form.elements))
        for e in form.elements:
            ctl.string(e.name).int16(e.type_id)
            if e.type_id >= 0:
                _write_values(ctl, S.BY_ID[e.type_id], e.values)
    return ui.bytes(), ctl.bytes()


def build(content_dir, paths):
    lib = Library(content_dir)
    forms = {}
    for path in paths:
        data = load_yaml(path)
        if not isinstance(data, dict):
            raise ContentError(path, line_of(data, 1), "a form is a mapping with `elements`")
        form = FormBuilder(lib, path, data)
        if form.name in forms:
            raise ContentError(path, line_of(data, 1), f"form {form.name} is also made by {forms[form.name].path}")
        forms[form.name] = form
    for form in forms.values():
        for element, value, listed, line in form.name_lists:
            if value == "pages":
                for page in listed:
                    if page not in forms:
                        raise ContentError(form.path, line, f"{element.name}: no form {page}")
    return [forms[n] for n in sorted(forms)]


TARGETS = ["UI/uiform.bin", "UI/uicontrol.bin"]


def _inputs(content_dir):
    ui = Path(content_dir) / "ui"
    teach = Path(content_dir) / "teach"
    return sorted(set(ui.rglob("*.yaml")) | set(teach.glob("*.yaml")) | set(_action_sources(content_dir)))


def make(job, out_dir):
    from . import teach  # the tutorials name UI animations by id too

    forms = build(job.params["content"], [Path(p) for p in job.params["forms"]])
    ui, ctl = encode(forms, teach.animation_names(job.params["content"]))
    write_output(out_dir, TARGETS[0], ui)
    write_output(out_dir, TARGETS[1], ctl)


def jobs(content_dir):
    forms = sorted((Path(content_dir) / "ui" / "forms").glob("*.yaml"))
    if not forms:
        return []
    build(content_dir, forms)  # faults before any job runs
    params = {"content": str(content_dir), "forms": [str(p) for p in forms]}
    return [Job("layouts", "layouts", _inputs(content_dir), list(TARGETS), params, make)]
