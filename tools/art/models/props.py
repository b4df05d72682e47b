"""Tanks (one look per tank model of the catalog), the counter, the hall's pieces and the beach's
props. Written in the game's axes (kit.E for points, kit.S for sizes) about the object that
shows them, so that a model drops in where the shapes it replaces stood."""
import math

import kit
from kit import E, S, box, ball, gem, cone, cylinder, wedge, node, clip, swing

# --- tanks: the frame, floor and decor inside the glass; the glass and water stay the game's ---


def tank_frame(colour, floor, rims=True):
    root = node("Root")
    box("Floor", S(3.8, 0.12, 2.4), floor, root, E(0, 0.45, 0))
    for i, (x, z) in enumerate(((-1.2, -0.7), (0.9, 0.8), (1.5, -0.9), (-0.4, 0.9), (0.2, -0.6))):
        gem("Pebble %d" % i, S(0.22, 0.1, 0.18), "sand", root, E(x, 0.53, z))
    if rims:
        box("Rim Front", S(4.1, 0.12, 0.14), colour, root, E(0, 2.75, -1.3))
        box("Rim Back", S(4.1, 0.12, 0.14), colour, root, E(0, 2.75, 1.3))
        box("Rim Left", S(0.14, 0.12, 2.46), colour, root, E(-1.98, 2.75, 0))
        box("Rim Right", S(0.14, 0.12, 2.46), colour, root, E(1.98, 2.75, 0))
        for i, (x, z) in enumerate(((-1.98, -1.28), (1.98, -1.28), (-1.98, 1.28), (1.98, 1.28))):
            box("Post %d" % i, S(0.12, 2.3, 0.12), colour, root, E(x, 1.55, z))
            box("Cap %d" % i, S(0.2, 0.08, 0.2), "white", root, E(x, 2.83, z))
    return root


def tank_classic():
    root = tank_frame("light_grey", "sand")
    gem("Rock Big", S(0.6, 0.45, 0.55), "stone", root, E(-1.2, 0.7, 0.4))
    gem("Rock Small", S(0.4, 0.3, 0.4), "grey", root, E(1.1, 0.62, -0.5))
    weed = node("Weed", root, E(-0.6, 0.5, 0.6))
    for i, (x, h) in enumerate(((-0.08, 0.7), (0.08, 0.5), (0.0, 0.9))):
        box("Blade %d" % i, S(0.06, h, 0.04), "green", weed, E(x, h / 2, 0))
    clip("Sway", 48, {weed: swing(48, 1, 8.0)})


def tank_coral():
    root = tank_frame("coral", "shell")
    for i, (x, z, h, c) in enumerate(((-1.3, 0.3, 0.9, "coral"), (-0.8, -0.6, 0.6, "pink"), (-1.0, 0.0, 0.5, "orange"))):
        cone("Branch %d" % i, S(0.22, h, 0.22), c, root, E(x, 0.5 + h / 2, z),
             segments=5, top=0.4)
        ball("Tip %d" % i, S(0.16, 0.16, 0.16), c, root, E(x, 0.5 + h, z), segments=6, rings=4)
    ball("Brain Coral", S(0.6, 0.45, 0.5), "orange", root, E(1.0, 0.6, -0.4), segments=8, rings=5)
    gem("Sponge", S(0.3, 0.5, 0.3), "yellow", root, E(1.4, 0.7, 0.5))


def tank_crystal():
    root = tank_frame("purple", "light_grey", rims=False)
    cylinder("Ring", S(3.9, 0.1, 2.7), "purple", root, E(0, 2.9, 0), segments=12)
    for i, (x, z, h, c) in enumerate(((-1.1, 0.3, 0.7, "sky"), (1.1, -0.3, 0.55, "purple"), (-0.7, -0.5, 0.45, "pink"),
                                      (0.6, 0.6, 0.35, "sky"))):
        cone("Crystal %d" % i, S(0.3, h, 0.3), c, root, E(x, 0.5 + h / 2, z), segments=4)


def tank_kelp():
    root = tank_frame("kelp", "wet_sand")
    fronds = []
    for i, (x, z, h) in enumerate(((-1.3, 0.4, 1.4), (-0.9, -0.5, 1.2), (1.3, 0.2, 1.5), (0.8, 0.7, 1.0))):
        f = node("Frond %d" % i, root, E(x, 0.5, z))
        box("Stalk %d" % i, S(0.08, h, 0.06), "green", f, E(0, h / 2, 0))
        for k in range(3):
            box("Leaf %d.%d" % (i, k), S(0.26, 0.12, 0.04), "leaf", f, E(0.1 if k % 2 else -0.1, h * (0.3 + 0.25 * k), 0))
        fronds.append(f)
    clip("Sway", 72, {f: swing(72, 1, 7.0, phase=i * 0.25) for i, f in enumerate(fronds)})


def tank_shipwreck():
    root = tank_frame("dark_wood", "wet_sand")
    box("Hull", S(1.2, 0.45, 0.5), "wood", root, E(0.6, 0.72, 0.2), rot=(0, 12, 0))
    box("Deck", S(1.0, 0.06, 0.44), "dark_wood", root, E(0.6, 0.96, 0.2), rot=(0, 12, 0))
    cylinder("Mast", S(0.1, 1.1, 0.1), "dark_wood", root, E(0.3, 1.4, 0.2), rot=(0, 14, 0), segments=6)
    box("Sail", S(0.04, 0.5, 0.5), "shell", root, E(0.35, 1.6, 0.2))
    chest = node("Chest", root, E(-1.2, 0.5, -0.4))
    box("Chest Box", S(0.4, 0.26, 0.3), "gold", chest, E(0, 0.13, 0))
    lid = node("Chest Lid", chest, E(0, 0.26, 0.15))
    box("Chest Top", S(0.42, 0.06, 0.32), "wood", lid, E(0, 0.03, -0.15))
    clip("Sway", 72, {lid: [(0, {"rot": (0, 0, 0)}), (36, {"rot": (-25.0, 0, 0)}), (72, {"rot": (0, 0, 0)})]})


# --- the counter, the hall, the areas ---


def counter():
    root = node("Root")
    box("Body", S(1.2, 1.1, 3.0), "wood", root, E(0, 0, 0))
    for i, z in enumerate((-1.0, 0.0, 1.0)):
        box("Panel %d" % i, S(1.24, 0.7, 0.8), "dark_wood", root, E(0, -0.05, z))
    box("Top", S(1.4, 0.08, 3.2), "gold", root, E(0, 0.58, 0))
    box("Till", S(0.5, 0.3, 0.45), "charcoal", root, E(-0.1, 0.77, -0.9))
    box("Till Screen", S(0.36, 0.22, 0.05), "turquoise", root, E(-0.2, 1.02, -0.9), rot=(0, 90, 0))
    box("Drawer", S(0.52, 0.08, 0.47), "light_grey", root, E(-0.1, 0.64, -0.9))
    cylinder("Jar", S(0.24, 0.3, 0.24), "glass", root, E(0.1, 0.77, 0.9), segments=8, alpha=0.6)
    ball("Sweets", S(0.18, 0.12, 0.18), "pink", root, E(0.1, 0.72, 0.9), segments=6, rings=3)


def entrance_arch():
    root = node("Root")
    for x in (-1.3, 1.3):
        box("Post %s" % ("L" if x < 0 else "R"), S(0.3, 2.4, 0.3), "dark_wood", root, E(x, 1.2, 0))
        box("Foot %s" % ("L" if x < 0 else "R"), S(0.46, 0.2, 0.46), "stone", root, E(x, 0.1, 0))
        ball("Knob %s" % ("L" if x < 0 else "R"), S(0.3, 0.3, 0.3), "gold", root, E(x, 2.95, 0), segments=6, rings=4)
    box("Board", S(3.0, 0.5, 0.15), "blue", root, E(0, 2.5, 0))
    box("Board Trim", S(3.1, 0.08, 0.18), "white", root, E(0, 2.25, 0))
    for i, x in enumerate((-0.9, -0.3, 0.3, 0.9)):
        ball("Bubble %d" % i, S(0.16, 0.16, 0.06), "white", root, E(x, 2.5 + 0.06 * (i % 2), -0.09), segments=6, rings=3)


def tank_pad():
    """The hall's floor under one tank: 6 x 6 m of pale tiles, reaching forward to where the
    player stands to buy; tanks stand 6 m apart, so the floor grows tank by tank."""
    root = node("Root")
    for i in range(4):
        for k in range(4):
            box("Tile %d.%d" % (i, k), S(1.47, 0.012, 1.47), "foam" if (i + k) % 2 == 0 else "shell", root,
                E(-2.25 + i * 1.5, 0, -3.0 + k * 1.5))
    for z in (-3.8, 2.3):
        box("Edge", S(6.0, 0.012, 0.1), "wood", root, E(0, 0, z))


def hall_wall():
    """The hall's low back wall behind one tank, on the side away from the camera: 6 m to match
    the floor under the tank, knee-high with a rail so it never hides the player."""
    root = node("Root")
    box("Base", S(6.0, 0.12, 0.3), "stone", root, E(0, 0.06, 0))
    box("Wall", S(6.0, 0.6, 0.18), "shell", root, E(0, 0.42, 0))
    box("Rail", S(6.1, 0.08, 0.26), "wood", root, E(0, 0.76, 0))
    for x in (-2.95, 0.0, 2.95):
        box("Post", S(0.22, 0.86, 0.24), "dark_wood", root, E(x, 0.43, 0))
    for i in range(4):
        box("Tile %d" % i, S(0.9, 0.22, 0.02), "turquoise" if i % 2 == 0 else "sky", root,
            E(-2.25 + i * 1.5, 0.42, -0.1))


def queue_post():
    root = node("Root")
    cylinder("Pole", S(0.12, 0.9, 0.12), "gold", root, E(0, 0, 0), segments=6)
    ball("Top", S(0.18, 0.18, 0.18), "gold", root, E(0, 0.48, 0), segments=6, rings=4)
    cylinder("Foot", S(0.34, 0.06, 0.34), "charcoal", root, E(0, -0.43, 0), segments=8)


def snack_kiosk():
    root = node("Root")
    box("Hut", S(3.0, 2.2, 1.6), "white", root, E(0, 1.1, 1.5))
    box("Hatch", S(2.2, 0.8, 0.06), "charcoal", root, E(0, 1.4, 0.68))
    box("Shelf", S(2.4, 0.1, 0.4), "wood", root, E(0, 0.95, 0.55))
    for i, x in enumerate((-1.2, -0.4, 0.4, 1.2)):
        wedge("Awning %d" % i, (0.8, 1.4, 0.16), "red" if i % 2 == 0 else "white", root, E(x, 2.35, 0.5), rot=(90, 0, 90))
    ball("Ice Cream", S(0.5, 0.5, 0.5), "pink", root, E(0, 2.9, 1.5), segments=8, rings=5)
    cone("Cone", S(0.4, 0.6, 0.4), "gold", root, E(0, 2.5, 1.5), rot=(180, 0, 0), segments=8)


def umbrella(colour="turquoise", stripe="white"):
    root = node("Root")
    cylinder("Pole", S(0.08, 2.3, 0.08), "white", root, E(0, 1.15, 0), segments=6)
    cone("Canopy", S(2.4, 0.5, 2.4), colour, root, E(0, 2.2, 0), segments=8)
    cone("Canopy Stripe", S(2.42, 0.2, 2.42), stripe, root, E(0, 2.05, 0), segments=8, top=0.6)
    ball("Tip", S(0.12, 0.12, 0.12), stripe, root, E(0, 2.48, 0), segments=6, rings=3)


def palm():
    root = node("Root")
    trunk = node("Trunk", root)
    for i in range(6):
        cylinder("Ring %d" % i, S(0.34 - i * 0.02, 0.56, 0.34 - i * 0.02), "trunk" if i % 2 == 0 else "wood", trunk,
                 E(0.04 * i, 0.28 + i * 0.54, 0), segments=6)
    crown = node("Crown", trunk, E(0.26, 3.3, 0))
    for i in range(6):
        leaf = node("Leaf %d" % i, crown, rot=(0, 0, i * 60))
        box("Frond %d" % i, (0.5, 1.6, 0.06), "leaf" if i % 2 == 0 else "green", leaf, (0, -0.8, -0.2), rot=(-20, 0, 0))
    ball("Coconuts", S(0.4, 0.3, 0.4), "hair_brown", crown, E(0, -0.15, 0), segments=6, rings=4)
    clip("Sway", 96, {crown: swing(96, 0, 4.0), trunk: swing(96, 0, 1.0, phase=0.1)})


def rock(seed=0):
    root = node("Root")
    gem("Boulder", S(1.2 + 0.2 * seed, 0.8, 1.0), "stone", root, E(0, 0.3, 0), rot=(0, 0, 20 * seed))
    gem("Stone", S(0.6, 0.45, 0.5), "grey", root, E(0.7, 0.15, 0.3 - 0.2 * seed), rot=(10, 0, 40))


def pier():
    """The pier over the sea, 3 x 14 m, its deck at the top of the object's 0.5 m slab."""
    root = node("Root")
    for i in range(14):
        box("Plank %d" % i, S(3.0, 0.12, 0.92), "wood" if i % 2 == 0 else "dark_wood", root, E(0, 0.19, -6.5 + i))
    for z in (-6.5, -3.5, -0.5, 2.5, 5.5):
        for x in (-1.35, 1.35):
            cylinder("Pile", S(0.24, 2.0, 0.24), "dark_wood", root, E(x, -0.8, z), segments=6)
    for x in (-1.45, 1.45):
        box("Rail", S(0.08, 0.08, 14.0), "wood", root, E(x, 0.85, 0))
        for z in (-6.5, -3.5, -0.5, 2.5, 5.5):
            box("Rail Post", S(0.1, 0.7, 0.1), "wood", root, E(x, 0.5, z))


def giant_shell():
    root = node("Root")
    for i in range(5):
        a = -60 + i * 30
        box("Rib %d" % i, S(0.36, 1.3 - abs(i - 2) * 0.2, 0.9), "coral" if i % 2 == 0 else "shell", root, E(0, 0, 0), rot=(0, a, 0))
    ball("Hinge", S(0.5, 0.4, 0.5), "shell", root, E(0, -0.5, -0.4), segments=6, rings=4)


MODELS = {
    "TankClassic": tank_classic, "TankCoral": tank_coral, "TankCrystal": tank_crystal, "TankKelp": tank_kelp,
    "TankShipwreck": tank_shipwreck, "Counter": counter, "EntranceArch": entrance_arch, "TankPad": tank_pad, "HallWall": hall_wall,
    "QueuePost": queue_post, "SnackKiosk": snack_kiosk, "Umbrella": umbrella, "Palm": palm, "Rock": rock,
    "RockPair": lambda: rock(1), "Pier": pier, "GiantShell": giant_shell,
}
