"""Stand-ins for what the catalogs name and the game does not show yet: vehicles and the boat,
pets, hats, bags and statues. Each is a recognisable silhouette in the palette, so that the
pipeline carries them from the start; a later model replaces one by keeping its name."""
import math

import kit
from kit import E, S, box, ball, gem, cone, cylinder, wedge, node, clip, swing, bob

# --- vehicles: about the rider's feet, facing forward ---


def flip_flops():
    root = node("Root")
    for x in (-0.14, 0.14):
        box("Sole", S(0.12, 0.03, 0.3), "pink", root, E(x, 0.015, 0))
        box("Strap", S(0.1, 0.05, 0.03), "yellow", root, E(x, 0.05, 0.05))


def hoverboard():
    root = node("Root")
    board = node("Board", root, E(0, 0.3, 0))
    box("Deck", S(0.5, 0.06, 1.1), "navy", board)
    box("Glow", S(0.42, 0.03, 1.0), "turquoise", board, E(0, -0.045, 0))
    clip("Idle", 48, {board: bob(48, 0.04)})


def jet_ski():
    root = node("Root")
    box("Hull", S(0.8, 0.35, 2.0), "red", root, E(0, 0.18, 0))
    wedge("Bow", (0.8, 0.6, 0.35), "red", root, E(0, 0.18, 1.3), rot=(0, 0, 180))
    box("Seat", S(0.4, 0.2, 0.8), "charcoal", root, E(0, 0.45, -0.3))
    cylinder("Column", S(0.1, 0.5, 0.1), "light_grey", root, E(0, 0.6, 0.45), rot=(20, 0, 0))
    box("Handlebar", S(0.7, 0.06, 0.06), "charcoal", root, E(0, 0.85, 0.5))


def kick_scooter():
    root = node("Root")
    box("Deck", S(0.18, 0.05, 0.8), "sky", root, E(0, 0.1, 0))
    for z in (-0.4, 0.4):
        cylinder("Wheel", S(0.16, 0.05, 0.16), "black", root, E(0, 0.08, z), rot=(0, 90, 0))
    cylinder("Stem", S(0.05, 0.9, 0.05), "light_grey", root, E(0, 0.55, 0.4))
    box("Bar", S(0.5, 0.05, 0.05), "black", root, E(0, 1.0, 0.4))


def paddle_board():
    root = node("Root")
    box("Board", S(0.7, 0.08, 2.6), "yellow", root, E(0, 0.04, 0))
    box("Stripe", S(0.72, 0.085, 0.2), "white", root, E(0, 0.04, 0.4))
    cylinder("Paddle", S(0.05, 1.8, 0.05), "wood", root, E(0.3, 0.9, 0.2))
    box("Blade", S(0.2, 0.4, 0.03), "charcoal", root, E(0.3, 0.1, 0.2))


def swim_ring():
    root = node("Root")
    for i in range(10):
        a = i * 2 * math.pi / 10
        ball("Ring %d" % i, S(0.3, 0.24, 0.3), "red" if i % 2 == 0 else "white", root,
             E(0.45 * math.cos(a), 0.5, 0.45 * math.sin(a)), segments=6, rings=4)


def boat():
    root = node("Root")
    hull = node("Hull", root)
    box("Keel", S(2.2, 0.8, 5.0), "white", hull, E(0, 0.4, 0))
    wedge("Bow", (2.2, 1.6, 0.8), "white", hull, E(0, 0.4, 3.3), rot=(0, 0, 180))
    box("Stripe", S(2.24, 0.16, 5.02), "blue", hull, E(0, 0.6, 0))
    box("Cabin", S(1.6, 1.0, 1.8), "light_grey", hull, E(0, 1.3, -0.6))
    box("Window", S(1.62, 0.4, 1.0), "sky", hull, E(0, 1.45, -0.4))
    cylinder("Funnel", S(0.3, 0.6, 0.3), "red", hull, E(0, 2.1, -1.0), segments=6)
    clip("Idle", 72, {hull: swing(72, 1, 2.5)})


# --- pets: small companions standing on the ground ---


def critter(body_colour, belly, build_head, height=0.5):
    root = node("Root")
    body = node("Body", root, E(0, height * 0.5, 0))
    ball("Torso", S(height * 0.8, height, height * 0.9), body_colour, body, segments=8, rings=5)
    ball("Belly", S(height * 0.6, height * 0.7, height * 0.5), belly, body, E(0, -0.02, height * 0.22), segments=6, rings=4)
    head = node("Head", body, E(0, height * 0.55, height * 0.15))
    build_head(head, height)
    clip("Idle", 48, {body: bob(48, 0.02), head: swing(48, 2, 8.0)})
    clip("Walk", 24, {body: swing(24, 1, 6.0), head: swing(24, 0, 4.0)})


def eyes(head, h, y=0.05, z=0.16):
    for x in (-0.07 * h / 0.5, 0.07 * h / 0.5):
        box("Eye", S(0.05, 0.05, 0.03), "black", head, E(x, y, z * h / 0.5))


def penguin():
    def head(h, s):
        ball("Skull", S(0.3, 0.28, 0.3), "black", h, segments=8, rings=5)
        eyes(h, s)
        cone("Beak", S(0.08, 0.08, 0.14), "orange", h, E(0, 0, 0.2), rot=(-90, 0, 0), segments=4)
    critter("black", "white", head, 0.55)


def baby_seal():
    def head(h, s):
        ball("Skull", S(0.3, 0.26, 0.3), "light_grey", h, segments=8, rings=5)
        eyes(h, s)
        ball("Nose", S(0.06, 0.05, 0.04), "black", h, E(0, -0.02, 0.15), segments=6, rings=3)
    critter("light_grey", "white", head, 0.4)


def sea_otter():
    def head(h, s):
        ball("Skull", S(0.28, 0.26, 0.26), "hair_brown", h, segments=8, rings=5)
        ball("Muzzle", S(0.16, 0.1, 0.1), "shell", h, E(0, -0.04, 0.12), segments=6, rings=3)
        eyes(h, s)
    critter("hair_brown", "shell", head, 0.5)


def pelican():
    def head(h, s):
        ball("Skull", S(0.22, 0.22, 0.24), "white", h, segments=8, rings=5)
        eyes(h, s, z=0.1)
        box("Beak", S(0.08, 0.06, 0.4), "gold", h, E(0, -0.03, 0.28))
        wedge("Pouch", (0.08, 0.3, 0.12), "orange", h, E(0, -0.1, 0.26), rot=(0, 0, 180))
    critter("white", "light_grey", head, 0.6)


def hermit_crab():
    root = node("Root")
    body = node("Body", root, E(0, 0.15, 0))
    cone("Shell", S(0.4, 0.45, 0.4), "shell", body, E(0, 0.15, -0.05), segments=6, top=0.2)
    ball("Crab", S(0.26, 0.14, 0.2), "coral", body, E(0, -0.02, 0.12), segments=6, rings=4)
    claws = []
    for x in (-0.14, 0.14):
        c = node("Claw", body, E(x, 0, 0.22))
        box("Pincer", S(0.1, 0.08, 0.12), "red", c, E(0, 0, 0.05))
        claws.append(c)
    clip("Idle", 48, {claws[0]: swing(48, 0, 15.0), claws[1]: swing(48, 0, -15.0)})


# --- hats: worn on the head, their base at the top of the skull ---


def hat_captain():
    root = node("Root")
    cylinder("Crown", S(0.36, 0.14, 0.36), "white", root, E(0, 0.07, 0), segments=10)
    cylinder("Band", S(0.37, 0.05, 0.37), "navy", root, E(0, 0.02, 0), segments=10)
    box("Peak", S(0.28, 0.03, 0.14), "black", root, E(0, 0.02, 0.22))
    box("Badge", S(0.08, 0.06, 0.02), "gold", root, E(0, 0.08, 0.18))


def hat_diving():
    root = node("Root")
    ball("Dome", S(0.5, 0.5, 0.5), "gold", root, E(0, 0.05, 0), segments=10, rings=6)
    cylinder("Window", S(0.24, 0.24, 0.05), "sky", root, E(0, 0.02, 0.24), rot=(90, 0, 0), segments=10)
    cylinder("Collar", S(0.52, 0.08, 0.52), "steel", root, E(0, -0.2, 0), segments=10)


def hat_crown():
    root = node("Root")
    cylinder("Band", S(0.34, 0.1, 0.34), "gold", root, E(0, 0.05, 0), segments=10)
    for i in range(6):
        a = i * math.pi / 3
        cone("Point %d" % i, S(0.08, 0.14, 0.08), "gold", root, E(0.15 * math.cos(a), 0.17, 0.15 * math.sin(a)), segments=4)
        ball("Pearl %d" % i, S(0.05, 0.05, 0.05), "white", root, E(0.15 * math.cos(a), 0.26, 0.15 * math.sin(a)), segments=6, rings=3)


def hat_pirate():
    root = node("Root")
    cylinder("Crown", S(0.32, 0.16, 0.32), "black", root, E(0, 0.08, 0), segments=8)
    for i, a in enumerate((0, 120, 240)):
        wedge("Brim %d" % i, (0.06, 0.36, 0.16), "black", root, E(0.14 * math.sin(math.radians(a)), 0.06, 0.14 * math.cos(math.radians(a))),
              rot=(0, 0, a))
    box("Skull Mark", S(0.08, 0.08, 0.02), "white", root, E(0, 0.1, 0.17))


def hat_straw():
    root = node("Root")
    cylinder("Brim", S(0.62, 0.03, 0.62), "hair_blond", root, E(0, 0.0, 0), segments=12)
    cone("Crown", S(0.34, 0.16, 0.34), "hair_blond", root, E(0, 0.09, 0), segments=10, top=0.8)
    cylinder("Ribbon", S(0.33, 0.04, 0.33), "red", root, E(0, 0.04, 0), segments=10)


# --- bags: worn on the back, their centre at the bag's centre ---


def bag_sack():
    root = node("Root")
    ball("Sack", S(0.5, 0.6, 0.32), "sand", root, segments=8, rings=5)
    cylinder("Tie", S(0.14, 0.06, 0.14), "wood", root, E(0, 0.3, 0), segments=6)


def bag_net():
    root = node("Root")
    for i in range(4):
        box("Strand H %d" % i, S(0.5, 0.03, 0.3), "green", root, E(0, -0.22 + i * 0.15, 0))
    for i in range(4):
        box("Strand V %d" % i, S(0.03, 0.6, 0.3), "green", root, E(-0.22 + i * 0.15, 0, 0))
    cylinder("Hoop", S(0.5, 0.04, 0.3), "wood", root, E(0, 0.3, 0), segments=8)


def bag_trap():
    root = node("Root")
    box("Base", S(0.5, 0.04, 0.32), "wood", root, E(0, -0.28, 0))
    for x in (-0.23, 0.23):
        for z in (-0.14, 0.14):
            box("Post", S(0.04, 0.56, 0.04), "wood", root, E(x, 0, z))
    for y in (-0.1, 0.1, 0.28):
        box("Slat", S(0.5, 0.03, 0.34), "dark_wood", root, E(0, y, 0))


def bag_chest():
    root = node("Root")
    box("Box", S(0.5, 0.36, 0.32), "wood", root, E(0, -0.08, 0))
    box("Lid", S(0.52, 0.16, 0.34), "dark_wood", root, E(0, 0.18, 0))
    for x in (-0.2, 0.2):
        box("Strap", S(0.05, 0.54, 0.35), "gold", root, E(x, 0, 0))
    box("Lock", S(0.08, 0.1, 0.04), "gold", root, E(0, 0.06, 0.17))


def bag_basket():
    root = node("Root")
    cone("Basket", S(0.5, 0.5, 0.34), "hair_blond", root, E(0, -0.05, 0), rot=(180, 0, 0), segments=8, top=0.7)
    for y in (-0.15, 0.0, 0.15):
        cylinder("Weave", S(0.5 - 0.1 * (0.15 - y), 0.03, 0.34), "wood", root, E(0, y, 0), segments=8)


# --- statues: on a plinth, their base on the ground ---


def plinth(root, colour="stone"):
    box("Plinth", S(1.2, 0.5, 1.2), colour, root, E(0, 0.25, 0))
    box("Plinth Top", S(1.0, 0.1, 1.0), "light_grey", root, E(0, 0.55, 0))


def statue_anchor():
    root = node("Root")
    plinth(root)
    box("Shank", S(0.16, 1.4, 0.16), "charcoal", root, E(0, 1.35, 0))
    box("Stock", S(0.8, 0.12, 0.16), "charcoal", root, E(0, 1.9, 0))
    cylinder("Ring", S(0.26, 0.08, 0.26), "charcoal", root, E(0, 2.15, 0), rot=(90, 0, 0), segments=8)
    for s in (-1, 1):
        box("Arm", S(0.5, 0.14, 0.16), "charcoal", root, E(0.25 * s, 0.78, 0))
        cone("Fluke", S(0.2, 0.3, 0.16), "charcoal", root, E(0.5 * s, 0.95, 0), segments=4)


def statue_whale():
    root = node("Root")
    plinth(root, "navy")
    ball("Body", S(0.7, 0.7, 1.6), "gold", root, E(0, 1.1, 0), segments=8, rings=6)
    box("Flukes", S(0.9, 0.06, 0.3), "gold", root, E(0, 1.3, -0.85), rot=(20, 0, 0))
    cone("Spout", S(0.2, 0.4, 0.2), "sky", root, E(0, 1.6, 0.4), segments=6, alpha=0.7)


def statue_lighthouse():
    root = node("Root")
    plinth(root)
    for i in range(4):
        cylinder("Band %d" % i, S(0.6 - i * 0.06, 0.4, 0.6 - i * 0.06), "red" if i % 2 == 0 else "white", root,
                 E(0, 0.8 + i * 0.4, 0), segments=8)
    cylinder("Lamp", S(0.4, 0.3, 0.4), "yellow", root, E(0, 2.5, 0), segments=8)
    cone("Roof", S(0.5, 0.3, 0.5), "red", root, E(0, 2.8, 0), segments=8)


def statue_mermaid():
    root = node("Root")
    plinth(root, "kelp")
    cone("Tail", S(0.4, 1.0, 0.4), "teal", root, E(0, 1.1, 0), rot=(180, 0, 0), segments=6, top=0.3)
    wedge("Fin", (0.06, 0.4, 0.4), "teal", root, E(0, 0.62, -0.1), rot=(90, 0, 0))
    box("Torso", S(0.34, 0.4, 0.24), "skin", root, E(0, 1.8, 0))
    gem("Head", S(0.26, 0.28, 0.26), "skin", root, E(0, 2.15, 0))
    box("Hair", S(0.3, 0.4, 0.1), "hair_red", root, E(0, 2.05, -0.14))


def statue_neptune():
    root = node("Root")
    plinth(root, "navy")
    cylinder("Shaft", S(0.08, 2.0, 0.08), "gold", root, E(0, 1.6, 0), segments=6)
    box("Cross", S(0.6, 0.08, 0.08), "gold", root, E(0, 2.5, 0))
    for x in (-0.26, 0, 0.26):
        cone("Prong", S(0.1, 0.4, 0.1), "gold", root, E(x, 2.75, 0), segments=4)


MODELS = {
    "Vehicles/FlipFlops": flip_flops, "Vehicles/Hoverboard": hoverboard, "Vehicles/JetSki": jet_ski,
    "Vehicles/KickScooter": kick_scooter, "Vehicles/PaddleBoard": paddle_board, "Vehicles/SwimRing": swim_ring,
    "Vehicles/Boat": boat,
    "Pets/Penguin": penguin, "Pets/BabySeal": baby_seal, "Pets/SeaOtter": sea_otter, "Pets/Pelican": pelican,
    "Pets/HermitCrab": hermit_crab,
    "Hats/Captain": hat_captain, "Hats/DivingHelmet": hat_diving, "Hats/PearlCrown": hat_crown, "Hats/Pirate": hat_pirate,
    "Hats/Straw": hat_straw,
    "Bags/CanvasSack": bag_sack, "Bags/FishingNet": bag_net, "Bags/LobsterTrap": bag_trap, "Bags/TreasureChest": bag_chest,
    "Bags/WickerBasket": bag_basket,
    "Statues/Anchor": statue_anchor, "Statues/GoldenWhale": statue_whale, "Statues/Lighthouse": statue_lighthouse,
    "Statues/Mermaid": statue_mermaid, "Statues/Trident": statue_neptune,
}
