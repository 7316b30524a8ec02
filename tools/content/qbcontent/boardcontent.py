"""What the board's rules wait for in its content, checked when the tables are compiled.

The board chains its moves on animation events and ends: the colour bomb's ray queues a strike on its event
"select" and the bird effect fires the queue on "boom" or at the end of "5xiao"; a line with a bomb waits for its
spine effect to leave; two bombs wait for their new effect to end; two colour bombs blast on the one event of
"5x_5x"; the cross and colour hammers act when their use animation ends; a piece with a removal callback waits
for its death animation, whichever of its three variants the chance picked; and the dyeing and flip floors turn on
the ends of their own skeleton's animations. A piece of content that breaks one of
these locks or breaks the board, so the compiler refuses it. Each rule applies only when its table is given, and
the rules on animations only when the content has the scene's animation classes.

It also checks the names the board reads from the tables: each piece's frame in a sheet, sounds that a sounds.yaml
makes and particle groups of the particle file.
"""

from pathlib import Path

from .errors import ContentError
from .schema import BY_NAME
from .sources import line_of, load_yaml

NONE = [-1, -1]
COLOURS = 6

# The colour bomb: strikes wait up to 1 s for their turn, then the ray's "select" queues them; the bird effect's
# "boom" must come after the last one, and no later than the end of its animation.
RAY_EFFECT_ROW = 1
STRIKE_SPREAD = 1.0
BIRD_SKELETON, BIRD_ANIMATION, BIRD_EVENT, BIRD_BONE = "new_effects", "5xiao", "boom", "zzz_lizi"
RAY_EVENT = "select"
# Two colour bombs: every event of this animation lowers the dark layer's count, so "boom" must be its only one.
PAIR_ANIMATION = "5x_5x"
# A line with a bomb: the spine effect has no end callback; the board waits for it to leave, and the second volley
# of lines comes 1.47 s after the start, so the effect must last longer.
LINE_BOMB_GROUPS = (0, 1)
LINE_BOMB_MIN_LENGTH = 1.5
# Two bombs: the blast waits for the end of the new effect of group 2 in the bomb's colour.
BOMB_PAIR_GROUP = 2
# The hammers (booster kinds 0-2) act at or after the end of their use animation.
HAMMER_ROWS = (0, 1, 2)
SINGLE_HAMMER_ROW, SINGLE_HAMMER_HIT = 0, 0.96
# Death animations are three consecutive actions of one length, except for the kinds that never pick a variant.
DEATH_VARIANTS = 3
NO_VARIANT_KINDS = set(range(50, 56)) | set(range(60, 66)) | set(range(70, 76)) | set(range(240, 246))
NO_VARIANT_KINDS |= set(range(300, 306)) | {416, 417, 418}
# A treasure box with a skeleton plays its layers' openings on its own skeleton, never a chosen variant.
NO_VARIANT_KINDS |= set(range(110, 114))
# The last layer of a treasure box holds the board (its running marker) until its opening ends or fires "die".
LAST_BOX_KIND, BOX_OPEN_EVENT = 110, "die"
# The collect floors flash and the belts run with their one death animation.
BELT_KINDS = set(range(290, 298)) | set(range(2900, 2904))
NO_VARIANT_KINDS |= set(range(170, 176)) | BELT_KINDS
# The floors that drive a rule from their own skeleton: the board waits for these animations to end, and the dyeing
# floor holds the piece it recolours in its slot meanwhile.
FLOOR_SKELETONS = [
    (range(160, 166), ("show1", "show2"), "yuansu"),
    ((490, 491), ("show01", "show02", "move") + tuple(f"stand0{f}_tip0{t}" for f in (1, 2) for t in (1, 2, 3)), None),
]
# The specials' appear animation of the end-of-level bonus.
APPEAR_KINDS = set(range(50, 56)) | set(range(60, 66)) | set(range(70, 76))
APPEAR_MAX_LENGTH = 0.4
# Clips of a look that a kind's rules wait on, by name, with the event the rule acts on (none: its end). Without
# them a battery would never blast, a step bomb never go, a lamp never light or break.
WAITED_CLIPS = {
    **{k: [("show_01", None), ("show_02", "event_1"), ("effect_01", None)] for k in range(180, 186)},
    **{k: [("flash", None), ("boom", None), ("dead", None)] for k in range(220, 226)},
    250: [("show_01", None), ("stand_02", None), ("dead_01", None)],
    # The explorer's walk turns, runs, bumps and reacts on these.
    440: [(c, None) for c in ("pao_beimian", "pao_zheng", "idle_zheng")]
    + [
        (f"{c}_{side}", None)
        for c in (
            "idle_ce01",
            "idle_ce02",
            "idle_ce03",
            "idle_ce_pao",
            "idle_ce_bei",
            "idle_ce_zheng",
            "pao_ce",
            "zhuangji",
            "idle_zheng_ce",
            "idle_bei_ce",
            "idle_pao_ce",
        )
        for side in ("zuo", "you")
    ],
}
# The charger's look plays its actions 0 to 6 by index, and its release is drawn with these particle groups.
CHARGER_KIND, CHARGER_ACTIONS = 430, 7
CHARGER_GROUPS = ("chongneng_xiaoqipao", "chongneng_qipao", "chongneng_waiguang", "yeti_jianshe", "chongneng_bianhuan")
# An energy piece trails the first group on its way to the explorer and bursts with the second on her.
EXPLORE_ENERGY_KINDS, EXPLORE_ENERGY_GROUPS = range(450, 456), ("songshu_tltw", "songshu_tlpz")
# Element rows that carry only an effect animation (the portal's two ends), not a piece with a picture.
EFFECT_ONLY_KINDS = {230, 231}
PIECE_SHEET_PREFIX = "bubbles/"
# Effect rows whose name is the particle group they show.
EFFECT_GROUP_ROWS = (0, 1, 5)


def _rows(tables, name):
    return tables.get(BY_NAME[name].number, (None, []))


def _get(row, table, column):
    columns = [c.name for c in BY_NAME[table].columns]
    return row["cells"][columns.index(column)]


def _action(animations, point):
    """(Animation, Action) of a resolved [id, action] point, or (None, None)."""
    if list(point) == NONE:
        return None, None
    anim = next((a for a in animations.values() if a.id == point[0]), None)
    if anim is None or not 0 <= point[1] < len(anim.actions):
        return anim, None
    return anim, anim.actions[point[1]]


def _named(animations, file, action):
    anim = animations.get(file)
    return anim, (anim.action(action) if anim else None)


def _made_sounds(content_dir):
    outs = set()
    for manifest in Path(content_dir).rglob("sounds.yaml"):
        for entry in load_yaml(manifest) or []:
            if isinstance(entry, dict) and isinstance(entry.get("out"), str):
                outs.add(entry["out"])
    return outs


def _frames(content_dir):
    names = set()
    for manifest in Path(content_dir).rglob("sheets.yaml"):
        for sheet in load_yaml(manifest) or []:
            for frame in (sheet or {}).get("frames") or []:
                if isinstance(frame, dict) and isinstance(frame.get("name"), str):
                    names.add(frame["name"])
    return names


def _groups(content_dir):
    path = Path(content_dir) / "particles" / "particles.yaml"
    if not path.is_file():
        return None
    return set(((load_yaml(path) or {}).get("groups") or {}).keys())


def _check_colour_bomb(tables, animations, out):
    path, rows = _rows(tables, "effect")
    if len(rows) <= RAY_EFFECT_ROW:
        return
    row = rows[RAY_EFFECT_ROW]
    ray, action = _action(animations, _get(row, "effect", "anim"))
    if action is None:
        out.append(ContentError(path, row["line"], "the colour bomb's ray (effect row 1) needs an animation"))
        return
    selects = [t for t, n in action.events if n == RAY_EVENT]
    if not selects:
        out.append(ContentError(path, row["line"], f"the ray {ray.file}/{action.name} sends no event {RAY_EVENT!r}"))
        return
    if action.collision[2] - action.collision[0] <= 0:
        out.append(
            ContentError(path, row["line"], f"the ray {ray.file}/{action.name} needs a collision box with a width")
        )
    bird, five = _named(animations, BIRD_SKELETON, BIRD_ANIMATION)
    if five is None:
        out.append(
            ContentError(path, row["line"], f"the bird effect needs the skeleton {BIRD_SKELETON} with {BIRD_ANIMATION}")
        )
        return
    # An animation lasts until its last key, so a boom is never past the end; it must come after the last strike.
    booms = [t for t, n in five.events if n == BIRD_EVENT]
    latest = STRIKE_SPREAD + selects[0]
    if not booms or booms[0] <= latest:
        out.append(
            ContentError(
                bird.path,
                0,
                f"{BIRD_ANIMATION} must send {BIRD_EVENT!r} after the last strike is queued ({latest:.2f} s)",
            )
        )
    if BIRD_BONE not in bird.bones:
        out.append(ContentError(bird.path, 0, f"{BIRD_SKELETON} needs the bone {BIRD_BONE}"))
    pair = bird.action(PAIR_ANIMATION)
    if pair is None or [n for _, n in pair.events] != [BIRD_EVENT]:
        out.append(ContentError(bird.path, 0, f"{PAIR_ANIMATION} must send exactly one event, {BIRD_EVENT!r}"))


def _check_new_effects(tables, animations, out):
    path, rows = _rows(tables, "new_effect")
    if not rows:
        return
    by_group = {}
    for row in rows:
        by_group.setdefault(_get(row, "new_effect", "group"), []).append(row)
    for group in LINE_BOMB_GROUPS:
        for row in by_group.get(group, [])[:COLOURS]:
            skeleton, animation = _get(row, "new_effect", "skeleton"), _get(row, "new_effect", "animation")
            anim, action = _named(animations, skeleton, animation)
            if action is None or action.length < LINE_BOMB_MIN_LENGTH:
                out.append(
                    ContentError(
                        path,
                        row["line"],
                        f"the line-with-bomb effect {skeleton}/{animation} must exist and last "
                        f"{LINE_BOMB_MIN_LENGTH} s or longer, or the board refills between the two volleys",
                    )
                )
    for row in by_group.get(BOMB_PAIR_GROUP, [])[:COLOURS]:
        _, action = _action(animations, _get(row, "new_effect", "anim"))
        if action is None or action.length <= 0:
            out.append(ContentError(path, row["line"], "the two-bomb effect needs an animation that ends"))


def _check_hammers(tables, animations, out):
    path, rows = _rows(tables, "booster")
    for index in HAMMER_ROWS:
        if index >= len(rows):
            return
        row = rows[index]
        _, action = _action(animations, _get(row, "booster", "use_anim"))
        if action is None or action.length <= 0:
            out.append(ContentError(path, row["line"], f"hammer {row['name']} needs a use animation that ends"))
        elif index == SINGLE_HAMMER_ROW and action.length < SINGLE_HAMMER_HIT:
            out.append(
                ContentError(
                    path,
                    row["line"],
                    f"the single hammer's use must last until its hit and the clean-up ({SINGLE_HAMMER_HIT} s)",
                )
            )


def _check_elements(tables, animations, content_dir, out):
    path, rows = _rows(tables, "element")
    frames = _frames(content_dir)
    sounds = _made_sounds(content_dir)
    groups = _groups(content_dir)
    for row in rows:
        kind = _get(row, "element", "kind")
        line = row["line"]
        if frames and kind not in EFFECT_ONLY_KINDS and PIECE_SHEET_PREFIX + row["name"] + ".png" not in frames:
            out.append(ContentError(path, line, f"no sheet has the frame {PIECE_SHEET_PREFIX}{row['name']}.png"))
        death = _get(row, "element", "death_anim")
        if animations and list(death) != NONE:
            anim, first = _action(animations, death)
            variants = 1 if kind in NO_VARIANT_KINDS else DEATH_VARIANTS
            chosen = anim.actions[death[1] : death[1] + variants] if anim and first else []
            if len(chosen) < variants or len({round(a.length, 4) for a in chosen}) != 1:
                out.append(
                    ContentError(path, line, f"kind {kind}: the death animation needs {variants} actions of one length")
                )
        if animations and kind == LAST_BOX_KIND and list(_get(row, "element", "look_anim")) != NONE:
            _, opening = _action(animations, death)
            if opening is None or (opening.length <= 0 and BOX_OPEN_EVENT not in [n for _, n in opening.events]):
                out.append(
                    ContentError(
                        path,
                        line,
                        f'kind {kind}: the box needs an opening animation that ends or fires "{BOX_OPEN_EVENT}", '
                        "or the board waits for it for ever",
                    )
                )
        appear = _get(row, "element", "second_anim")
        if animations and kind in APPEAR_KINDS and list(appear) != NONE:
            _, action = _action(animations, appear)
            if action is None or action.length > APPEAR_MAX_LENGTH:
                out.append(
                    ContentError(
                        path, line, f"kind {kind}: the appear animation must last {APPEAR_MAX_LENGTH} s at most"
                    )
                )
        for column in ("death_sound", "creation_sound"):
            sound = _get(row, "element", column)
            if sound and sounds and sound not in sounds:
                out.append(ContentError(path, line, f"no sounds.yaml makes {sound}"))
        particle = _get(row, "element", "death_particle")
        if particle and groups is not None and particle not in groups:
            out.append(ContentError(path, line, f"no particle group {particle}"))


def _check_floor_skeletons(tables, animations, out):
    path, rows = _rows(tables, "element")
    for row in rows:
        kind = _get(row, "element", "kind")
        for kinds, names, slot in FLOOR_SKELETONS:
            if kind not in kinds:
                continue
            anim, _ = _action(animations, _get(row, "element", "look_anim"))
            if anim is None or anim.kind != "skeleton":
                out.append(ContentError(path, row["line"], f"kind {kind} needs a skeleton look"))
                continue
            missing = [n for n in names if anim.action(n) is None]
            if missing:
                out.append(ContentError(anim.path, 0, f"kind {kind}: {anim.file} has no {', '.join(missing)}"))
            if slot and slot not in anim.slots:
                out.append(ContentError(anim.path, 0, f"kind {kind}: {anim.file} has no slot {slot!r}"))
            for n in names:
                action = anim.action(n)
                if action is not None and action.length <= 0:
                    out.append(ContentError(anim.path, 0, f"kind {kind}: {anim.file}/{n} must have a length"))


def _check_waited_clips(tables, animations, content_dir, out):
    path, rows = _rows(tables, "element")
    groups = _groups(content_dir)
    for row in rows:
        kind, line = _get(row, "element", "kind"), row["line"]
        look, _ = _action(animations, _get(row, "element", "look_anim"))
        for clip, event in WAITED_CLIPS.get(kind, []):
            action = look.action(clip) if look else None
            if action is None:
                out.append(ContentError(path, line, f"kind {kind}: its look needs the clip {clip!r}"))
            elif event and event not in [n for _, n in action.events]:
                out.append(ContentError(path, line, f"kind {kind}: the clip {clip!r} must send {event!r}"))
        if kind == CHARGER_KIND:
            if look is None or len(look.actions) < CHARGER_ACTIONS:
                out.append(ContentError(path, line, f"kind {kind}: its look needs {CHARGER_ACTIONS} actions"))
            for group in CHARGER_GROUPS:
                if groups is not None and group not in groups:
                    out.append(ContentError(path, line, f"kind {kind}: no particle group {group}"))
        if kind in EXPLORE_ENERGY_KINDS:
            for group in EXPLORE_ENERGY_GROUPS:
                if groups is not None and group not in groups:
                    out.append(ContentError(path, line, f"kind {kind}: no particle group {group}"))


def _check_effect_names(tables, content_dir, out):
    path, rows = _rows(tables, "effect")
    sounds, groups = _made_sounds(content_dir), _groups(content_dir)
    for index, row in enumerate(rows):
        if index in EFFECT_GROUP_ROWS and groups is not None and row["name"] not in groups:
            out.append(
                ContentError(
                    path,
                    row["line"],
                    f"effect row {index} names the particle group {row['name']}, which does not exist",
                )
            )
        sound = _get(row, "effect", "sound")
        if sound and sounds and sound not in sounds:
            out.append(ContentError(path, row["line"], f"no sounds.yaml makes {sound}"))
    path, rows = _rows(tables, "general")
    for row in rows:
        sound = _get(row, "general", "swap_back_sound")
        if sound and sounds and sound not in sounds:
            out.append(ContentError(path, row["line"], f"no sounds.yaml makes {sound}"))


def check(tables, animations, content_dir):
    """Raises the first fault; all are collected so the message can name the one to mend first."""
    out = []
    if animations:
        _check_colour_bomb(tables, animations, out)
        _check_new_effects(tables, animations, out)
        _check_hammers(tables, animations, out)
        _check_floor_skeletons(tables, animations, out)
        _check_waited_clips(tables, animations, content_dir, out)
    _check_elements(tables, animations, content_dir, out)
    _check_effect_names(tables, content_dir, out)
    if out:
        raise out[0]
