"""The board's piece kinds by name, as the game numbers them, and the layer of a cell each one goes in.

Level sources name kinds, never numbers; this table is the only place the numbers appear on the compiler's side. A
colour family gives one name per colour: `bomb-red` .. `bomb-purple`.
"""

COLOURS = ("red", "orange", "yellow", "green", "blue", "purple")

# Where a kind sits in a cell.
PIECE, FLOOR1, FLOOR2, COVER, BORDER = "piece", "floor1", "floor2", "cover", "border"

KINDS = {}
LAYER = {}


def _add(name, number, layer):
    assert name not in KINDS, name
    KINDS[name] = number
    LAYER[number] = layer


def _family(prefix, first, layer):
    for i, colour in enumerate(COLOURS):
        _add(f"{prefix}-{colour}", first + i, layer)


for _i, _colour in enumerate(COLOURS):
    _add(_colour, 1 + _i, PIECE)
for _n in range(1, 5):
    _add(f"block{_n}", 9 + _n, PIECE)
for _n in range(1, 4):
    _add(f"wood{_n}", 19 + _n, FLOOR1)
_add("treasure", 30, PIECE)
_add("ice", 40, FLOOR2)
_family("vstripe", 50, PIECE)
_family("hstripe", 60, PIECE)
_family("bomb", 70, PIECE)
_add("colour-bomb", 80, PIECE)
_add("rock", 90, PIECE)
_add("extra-moves", 92, PIECE)
_add("crown", 100, PIECE)
for _n in range(1, 5):
    _add(f"treasure-box{_n}", 109 + _n, COVER)
_add("mask", 120, COVER)
_add("golden-floor", 130, FLOOR2)
_add("golden-marker", 131, FLOOR2)
_add("honey-pot", 150, PIECE)
_add("honey-floor", 151, FLOOR1)
_family("dyeing-floor", 160, FLOOR2)
_family("collect-floor", 170, FLOOR2)
_family("battery", 180, PIECE)
_family("change-ball", 190, PIECE)
# Borders by the sides they close: u(p), l(eft), d(own), r(ight), in the order the game numbers them.
BORDER_SIDES = ("l", "u", "r", "d", "ld", "ul", "ur", "dr", "uld", "ulr", "udr", "ldr", "lr", "ud", "uldr")
for _i, _sides in enumerate(BORDER_SIDES):
    _add(f"border-{_sides}", 200 + _i, BORDER)
_family("step-bomb", 220, PIECE)
_family("egg", 240, PIECE)
_add("desk-lamp", 250, PIECE)
_add("infection", 280, PIECE)
for _i, _name in enumerate(("cr", "r", "cd", "d", "cl", "l", "cu", "u")):
    _add(f"conveyor-{_name}", 290 + _i, FLOOR2)
for _i, _name in enumerate(("d", "r", "u", "l")):
    _add(f"conveyor-against-{_name}", 2900 + _i, FLOOR2)
_family("elf", 300, PIECE)
_add("shell", 410, PIECE)
_add("timed-shell", 415, PIECE)
for _n in range(1, 4):
    _add(f"time-shell{_n}", 415 + _n, PIECE)
_family("butterfly", 420, PIECE)
_add("charger", 430, COVER)
_add("explore-girl", 440, PIECE)
_add("explore-gift", 441, PIECE)
_family("explore-energy", 450, PIECE)
for _n in range(12):
    _add(f"explore-road{_n + 1}", 460 + _n, FLOOR2)
for _n in range(10):
    _add(f"explore-road{_n + 13}", 480 + _n, FLOOR2)
_add("flip-down", 490, FLOOR2)
_add("flip-up", 491, FLOOR2)

# Goals that name no object: the score and the "any of a family" goals. Paving is the goal `golden-floor`.
GOALS = dict(KINDS)
GOALS.update({"score": 131, "any-vstripe": 132, "any-hstripe": 133, "any-bomb": 134, "any-elf": 306})
del GOALS["golden-marker"]  # as a goal 131 is the score

# Spawn tables name a kind, or a colour family by its first kind ("vstripe" spawns a stripe in a level colour).
SPAWNS = dict(KINDS)
SPAWNS.update(
    {
        "vstripe": 50,
        "hstripe": 60,
        "bomb": 70,
        "change-ball": 190,
        "butterfly": 420,
        "egg": 240,
        "explore-energy": 450,
        "step-bomb": 220,
        "elf": 300,
    }
)

GRAVITY = {"left": 201, "right": 202, "up": 203, "down": 204}

# Families whose pieces take part in runs, each over the six colours.
_RUN_FAMILIES = (50, 60, 70, 190, 220, 240, 300, 420, 450)
# Covers and floors under which a piece takes part in no run.
NO_MATCH_COVERS = {110, 111, 112, 113, 430}
NO_MATCH_FLOORS = {490}


def colour_of(number):
    """The colour (1-6) of a kind that takes part in runs, as the game works it out; 0 for every other kind."""
    if 1 <= number <= 6:
        return number
    if any(first <= number <= first + 5 for first in _RUN_FAMILIES):
        return number % 10 + 1
    return 0
