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
# An "anim" column is a point: an animation id and its action index (-1, -1 for none).
TYPES = (
    # The piece kinds, one row per kind, found by `kind`: the picture "bubbles/<name>.png", the look animation
    # (its skin in `skin`), the first of three death animations, the death sound and particle group, the appear
    # animation of the specials, the creation sound and the path-finding animation.
    _type(
        0,
        "element",
        ("name", "string"),
        ("look_anim", "point"),
        ("death_anim", "point"),
        ("kind", "int32"),
        ("death_sound", "string"),
        ("second_anim", "point"),
        ("value6", "int32"),
        ("death_particle", "string"),
        ("creation_sound", "string"),
        ("path_anim", "point"),
        ("skin", "string"),
    ),
    # The tutorials, one row per tutorial index of "teachData.bin": the level that teaches it (for a feature's
    # tutorial, the pass level), the map's mark of that level, a second picture, and the feature's tag (empty for a
    # level's tutorial). A link to a booster row makes it that booster's tutorial.
    _type(2, "teach", ("level", "int32"), ("icon", "point"), ("icon2", "point"), ("tag", "string")),
    # The boosters by booster kind (0-8): pack icons, pack sizes, coin prices, the item granted and its counts.
    _type(
        3,
        "booster",
        ("small_pack_anim", "point"),
        ("big_pack_anim", "point"),
        ("small_count", "int32"),
        ("big_count", "int32"),
        ("small_price", "int32"),
        ("big_price", "int32"),
        ("item_type", "int32"),
        ("small_item_count", "int32"),
        ("big_item_count", "int32"),
        ("use_anim", "point"),  # the hammers' use on the board
        ("unlock_anim", "point"),
        ("description", "string"),
        ("second_price", "int32"),
        ("unlock_text", "string"),
    ),
    # Row "main": the booster preview marks (target cell, the three hammers, the exchange arrow), the swap-back sound,
    # the reshuffle notice and other settings.
    _type(
        4,
        "general",
        ("target_mark", "point"),
        ("hammer_mark", "point"),
        ("cross_hammer_mark", "point"),
        ("color_hammer_mark", "point"),
        ("anim4", "point"),
        ("exchange_mark", "point"),
        ("title_music", "string"),  # the cover's music
        ("text7", "string"),
        ("anim8", "point"),
        ("anim9", "point"),
        ("swap_back_sound", "string"),
        ("text11", "string"),
        ("notice_anim", "point"),
        ("anim13", "point"),
        ("anim14", "point"),
        ("unused15", "int32"),
        ("unused16", "int32"),
        ("unused17", "int32"),
        ("level_count", "int32"),  # the number of main levels the map offers
        ("value19", "int32"),
        ("value20", "int32"),
        ("value21", "int32"),
    ),
    # The nine combinations (rows 0-8): the pair of kinds ([-1, -1] for none), the praise sound, a value.
    _type(5, "combo", ("kinds", "point"), ("sound", "string"), ("value", "int32")),
    # The board's effects by position (rows 0-6): 0 line with bomb, 1 the colour bomb's ray, 3 two bombs, 4 two
    # lines, 5 two colour bombs, 6 the bird effect. The name of rows 0, 1 and 5 is a particle group they show.
    _type(6, "effect", ("name", "string"), ("anim", "point"), ("sound", "string"), ("skin", "string")),
    _type(9, "event_extra_gift", ("value0", "int32"), ("anim1", "point"), ("value2", "int32"), ("value3", "int32")),
    # The item kinds 0-53 by kind: name, description and animations. Kinds 50-52 link to the item rows they pick
    # from, with the count as value1.
    _type(
        10,
        "item",
        ("name", "string"),
        ("fly_anim", "point"),
        ("description", "string"),
        ("text3", "string"),
        ("limited_anim", "point"),
        ("display_anim", "point"),
        ("list_anim", "point"),
        ("anim7", "point"),
        ("text8", "string"),
        ("anim9", "point"),
        ("anim10", "point"),
        ("anim11", "point"),
        ("anim12", "point"),
        ("anim13", "point"),
    ),
    # Rewards that other rows link to: an item kind and a count.
    _type(11, "reward", ("name", "string"), ("item", "int32"), ("count", "int32")),
    # The new-style effects, found by group and position in the group: a skeleton and its animation, a particle
    # group, the group put on each named bone and the comma-separated bone names.
    _type(
        12,
        "new_effect",
        ("group", "int32"),
        ("anim", "point"),
        ("skeleton", "string"),
        ("animation", "string"),
        ("particle", "string"),
        ("bone_group", "string"),
        ("bones", "string"),
    ),
    # Rewards of tutorials and seasonal activities.
    _type(13, "teach_reward", ("name", "string"), ("item", "int32"), ("count", "int32")),
    # The outfits of the player's character; only row 0 is read. Animation 0 is `anim0`, 1 to 10 are `anim1` to
    # `anim10`, 11 (the revive offers' character) is `anim11`.
    _type(
        15,
        "clothes",
        ("id", "int32"),
        ("title", "string"),
        ("second_title", "string"),
        *[(f"anim{i}", "point") for i in range(1, 11)],
        ("text", "string"),
        ("anim0", "point"),
        ("anim11", "point"),
    ),
    # The rewards of the video on the lose form, linked to reward rows.
    _type(16, "lose_video", ("weight", "int32")),
    # The gifts of the levels that teach a booster: a picture, the level and links to tutorial reward rows.
    _type(
        17,
        "teach_gift",
        ("unused0", "int32"),
        ("icon", "point"),
        ("unused2", "int32"),
        ("unused3", "int32"),
        ("level", "int32"),
    ),
    # The kinds of mail: the mail's flag, its icon and its text; links to reward rows are the rewards (a link's
    # value1 makes a booster a one-hour copy). A redeem-code mail (flag 3) carries its code's goods instead.
    _type(18, "mail", ("flag", "int32"), ("icon", "point"), ("text", "string")),
    # The seven sign-in days, in day order; each link is one reward: the linked item row is the kind, value1 the
    # count.
    _type(22, "sign_in"),
    # The daily missions' rewards: rows 0-2 for the missions of groups 0-2 (item and count, plus any linked reward
    # rows), the last row the final chest (its linked reward rows only).
    _type(24, "mission_reward", ("item", "int32"), ("count", "int32")),
    # The daily missions, one row per mission (the row is the mission's index): type, icon, title, text, target and
    # group. A collecting mission links the piece row of its target.
    _type(
        25,
        "mission",
        ("type", "int32"),
        ("icon", "point"),
        ("title", "string"),
        ("text", "string"),
        ("target", "int32"),
        ("group", "int32"),
    ),
    # Stars needed for each star chest, in chest order.
    _type(20, "star_need", ("stars", "int32")),
    # The star chests' weighted draw (value0 the weight), each row's rewards linked to reward rows.
    _type(21, "star_award", ("value0", "int32")),
    # The in-app products, one row per pay id: price and original price as decimal texts, the removes-ads switch,
    # three shop windows, the big-gift flag and the display name (read only from row 8 on). Links to item rows are
    # the rewards: the item row is the kind and value1 the count.
    _type(
        23,
        "product",
        ("price", "string"),
        ("remove_ads", "int32"),
        ("value2", "int32"),
        ("pay_id", "int32"),
        ("name", "string"),
        ("original_price", "string"),
        ("window0", "point"),
        ("window1", "point"),
        ("window2", "point"),
        ("big_gift", "int32"),
        ("display_name", "string"),
    ),
    _type(
        26,
        "map_icon_btn",
        ("anim0", "point"),
        ("anim1", "point"),
        ("title", "string"),
        ("value3", "int32"),
        ("value4", "int32"),
        ("value5", "int32"),
        ("text6", "string"),
        ("text7", "string"),
    ),
    # The avatars, one row: the icon ids and the frame ids that are not free from the start (won from rewards), and a
    # third id list for the avatar picker; each as decimal ids separated by ",".
    _type(28, "avatar", ("locked_icons", "string"), ("locked_frames", "string"), ("third_ids", "string")),
    # The tower's stages, row k for stage k + 1: difficulty (0 normal, 1 hard, 2 and 3 super hard) and the reward
    # icon of the stage button. Links to item rows are the stage's reward: the item row is the kind, value1 the count.
    _type(29, "tower_stage", ("difficulty", "int32"), ("reward_icon", "point")),
    # The chip kinds of the time-limited challenge: tickets in the draw, the chip's item kind (33-37), and one link
    # to the reward row whose item ten chips exchange into (value1 1 makes a booster a one-hour copy).
    _type(34, "challenge_chip", ("weight", "int32"), ("item", "int32")),
    # Notices by kind (column 0): animation, title and text.
    _type(36, "up_notice", ("type", "int32"), ("anim", "point"), ("title", "string"), ("text", "string")),
    # The lucky wheel's eight sectors (row i is sector i): a weight, an unused value, and links to item rows (the
    # linked row is the kind, value1 the count).
    _type(37, "turntable", ("weight", "int32"), ("unused1", "int32")),
    # Rewards of the rewarded videos: a weight and the linked reward rows.
    _type(38, "ad_reward", ("weight", "int32")),
    _type(39, "daily_event_award", ("count", "int32")),
    # The dice board's 28 cells: the cell number, the coin percentages of a cell for stages of one, two and three or
    # more laps, and the gift's animation on the board. Links to teach_reward rows are the cell's gift; a link value1
    # other than 0 makes a booster a one-hour copy.
    _type(
        40,
        "halloween_step",
        ("cell", "int32"),
        ("coins_1_lap", "int32"),
        ("coins_2_laps", "int32"),
        ("coins_3_laps", "int32"),
        ("gift_anim", "point"),
    ),
    # The dice board's stages, the rows of one user type in stage order: the user type, a value kept for the editor,
    # the laps the stage lasts, and links to teach_reward rows for its reward (value1 as for the cells).
    _type(41, "halloween_wheel", ("user_type", "int32"), ("value1", "int32"), ("laps", "int32")),
    # The test shop's goods: picture, coin price, title, pay id and linked reward rows.
    _type(42, "test_shop", ("image", "point"), ("price", "int32"), ("title", "string"), ("pay_id", "int32")),
    # The league tiers, row t - 1 for league type t: name, text and four animations.
    _type(
        43,
        "rank",
        ("name", "string"),
        ("text", "string"),
        ("anim2", "point"),
        ("anim3", "point"),
        ("anim4", "point"),
        ("anim5", "point"),
    ),
    # The win wheel's sectors, sector 0 the top prize: the element showing the prize, a weight, the sector's angle in
    # degrees (all add up to 360) and a link to the reward row it pays.
    _type(44, "turntable_prize", ("element", "string"), ("weight", "int32"), ("size", "int32")),
    # Row 0: how the win wheel turns. Speeds in degrees a frame, as decimal texts; phases in frames.
    _type(
        45,
        "turntable_config",
        ("start_speed", "string"),
        ("acceleration", "string"),
        ("speed_up_frames", "int32"),
        ("steady_frames", "int32"),
        ("deceleration", "string"),  # negative
        ("largest_angle", "int32"),
        ("smallest_angle", "int32"),
        ("guarantee", "int32"),
    ),
    _type(46, "first_victory"),
    # The blind box's prizes: a carried value, and a link to the reward row paid, its value2 the prize's worth in
    # coins.
    _type(47, "blindbox_jackpot", ("value0", "int32")),
    # Row 0: the win chances of the picks as decimal texts (chance0 unused; chance4 the factor of every later pick)
    # and the number of hats (5).
    _type(
        48,
        "blindbox_config",
        ("chance0", "string"),
        ("chance1", "string"),
        ("chance2", "string"),
        ("chance3", "string"),
        ("chance4", "string"),
        ("hats", "int32"),
    ),
    # The team tasks by task number: name, icon, the team points a completion gives, text and a second icon.
    _type(
        49,
        "team_task",
        ("name", "string"),
        ("icon", "point"),
        ("points", "int32"),
        ("text", "string"),
        ("icon2", "point"),
    ),
    # The team's three stages: points a member, and links to item rows (the linked row is the kind, value1 the
    # count).
    _type(50, "team_reward", ("points", "int32")),
    # Team computer players: weight, chance, gain range "low,high", interval.
    _type(51, "team_ai", ("weight", "int32"), ("chance", "int32"), ("gain", "string"), ("interval", "int32")),
    # Race profiles: weights by stage "w0,w1,...", chance, gain range "low,high", interval in minutes.
    _type(52, "chapter_ai", ("weights", "string"), ("chance", "int32"), ("gain", "string"), ("interval", "int32")),
    # Row "main": the hard and the very hard levels, each a comma-separated list of level ids.
    _type(7, "hardlevel", ("hard", "string"), ("veryhard", "string")),
    # One row per language, in the language order of the language files: two screen points and two texts.
    _type(35, "language", ("point0", "point"), ("point1", "point"), ("text0", "string"), ("text1", "string")),
)

BY_NAME = {t.name: t for t in TYPES}
TYPE_COUNT = max(t.number for t in TYPES) + 1
