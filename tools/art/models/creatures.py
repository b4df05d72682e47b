"""Every creature kind of the catalog, each with its own silhouette and a swim cycle ("Swim").
Models are centred on the body, face -Y (forward in the game) and are sized like the kind's
collider: `L` long, `H` high, `W` wide, in metres."""
import kit
from kit import box, ball, gem, cone, cylinder, wedge, node, clip, swing, bob, hold

SWIM = 24


def fish_body(L, H, W, colour, belly=None, segments=8):
    root = node("Root")
    body = node("Body", root)
    ball("Trunk", (W, L * 0.78, H), colour, body, (0, -L * 0.06, 0), segments=segments, rings=6)
    if belly:
        ball("Belly", (W * 0.82, L * 0.6, H * 0.5), belly, body, (0, -L * 0.08, -H * 0.2), segments=segments, rings=4)
    for x in (W * 0.36, -W * 0.36):
        box("Eye %s" % ("L" if x > 0 else "R"), (0.03 + W * 0.05, H * 0.1, H * 0.1), "black", body, (x, -L * 0.32, H * 0.1))
    tail = node("Tail", body, (0, L * 0.3, 0))
    return root, body, tail


def tail_fan(tail, L, H, colour, spread=1.0):
    wedge("Fin Top", (0.03, L * 0.26, H * 0.45 * spread), colour, tail, (0, L * 0.12, H * 0.16), rot=(35, 0, 0))
    wedge("Fin Bottom", (0.03, L * 0.26, H * 0.45 * spread), colour, tail, (0, L * 0.12, -H * 0.16), rot=(-35, 0, 0))


def side_fins(body, L, H, W, colour):
    fins = []
    for side, x in (("L", W * 0.45), ("R", -W * 0.45)):
        f = node("Pectoral " + side, body, (x, -L * 0.12, -H * 0.12))
        wedge("Pectoral Fin " + side, (0.03, L * 0.16, H * 0.22), colour, f, (0, L * 0.06, 0), rot=(0, 0, 25 if x > 0 else -25))
        fins.append(f)
    return fins


def swim_fish(body, tail, fins=(), tail_amount=28.0, body_amount=5.0, axis=2, frames=SWIM):
    keys = {tail: swing(frames, axis, tail_amount, phase=0.15), body: swing(frames, axis, -body_amount)}
    for i, f in enumerate(fins):
        keys[f] = swing(frames, 1, 20.0 if i % 2 == 0 else -20.0)
    clip("Swim", frames, keys)


def reef_fish(L, H, W, colour, fin, stripes=None, belly=None, dorsal=0.35):
    root, body, tail = fish_body(L, H, W, colour, belly)
    tail_fan(tail, L, H, fin)
    wedge("Dorsal", (0.03, L * 0.4, H * dorsal), fin, body, (0, L * 0.02, H * 0.45), rot=(-90 + 70, 0, 0))
    for i, (y, colour2) in enumerate(stripes or []):
        box("Stripe %d" % i, (W * 1.02, L * 0.07, H * 0.86), colour2, body, (0, y * L, 0))
    swim_fish(body, tail, side_fins(body, L, H, W, fin))


def clownfish():
    reef_fish(1.08, 0.54, 0.5, "orange", "black", stripes=[(-0.2, "white"), (0.05, "white"), (0.26, "white")])


def blue_tang():
    reef_fish(1.17, 0.63, 0.42, "blue", "yellow", belly="navy", dorsal=0.5)


def generic():
    reef_fish(1.08, 0.54, 0.5, "light_grey", "white")


def angelfish():
    L, H, W = 1.08, 1.26, 0.3
    root, body, tail = fish_body(L, H * 0.6, W, "yellow")
    for i, y in enumerate((-0.12, 0.08)):
        box("Band %d" % i, (W * 1.05, L * 0.06, H * 0.5), "charcoal", body, (0, y, 0))
    wedge("Sail Top", (0.03, L * 0.5, H * 0.5), "yellow", body, (0, L * 0.12, H * 0.42), rot=(40, 0, 0))
    wedge("Sail Bottom", (0.03, L * 0.5, H * 0.5), "yellow", body, (0, L * 0.12, -H * 0.42), rot=(-40, 0, 0))
    tail_fan(tail, L, H * 0.6, "charcoal")
    swim_fish(body, tail, tail_amount=18.0)


def pufferfish():
    L, H, W = 1.08, 0.9, 0.99
    root = node("Root")
    body = node("Body", root)
    gem("Puff", (W, L * 0.9, H), "yellow", body)
    ball("Belly", (W * 0.8, L * 0.7, H * 0.45), "shell", body, (0, 0, -H * 0.24))
    spikes = [(0.5, 0, 0), (-0.5, 0, 0), (0, 0, 0.5), (0.35, 0, 0.35), (-0.35, 0, 0.35), (0.35, 0.3, -0.2), (-0.35, 0.3, -0.2),
              (0, 0.4, 0.3), (0.3, -0.3, 0.25), (-0.3, -0.3, 0.25)]
    for i, (x, y, z) in enumerate(spikes):
        cone("Spike %d" % i, (0.08, 0.08, 0.16), "hair_brown", body, (x * W, y * L, z * H),
             rot=(-y * 90 + (0 if z >= 0 else 180), x * 90, 0), segments=4)
    for x in (W * 0.3, -W * 0.3):
        box("Eye", (0.1, 0.08, 0.14), "black", body, (x, -L * 0.4, H * 0.15))
    tail = node("Tail", body, (0, L * 0.45, 0))
    wedge("Tail Fin", (0.04, 0.2, 0.26), "gold", tail, (0, 0.1, 0), rot=(180, 0, 0))
    fins = side_fins(body, L, H, W, "gold")
    clip("Swim", SWIM, {tail: swing(SWIM, 2, 35.0), body: [(0, {"scale": (1, 1, 1)}), (SWIM // 2, {"scale": (1.06, 1.04, 1.06)}),
                                                              (SWIM, {"scale": (1, 1, 1)})],
                        fins[0]: swing(SWIM * 1, 1, 30.0), fins[1]: swing(SWIM, 1, -30.0)})


def seahorse():
    H, W = 1.26, 0.45
    root = node("Root")
    body = node("Body", root)
    for i, (z, y, s) in enumerate(((0.3, -0.02, 0.34), (0.1, 0.02, 0.4), (-0.1, 0.04, 0.36), (-0.28, 0.0, 0.26))):
        ball("Ring %d" % i, (W * s / 0.4, W * s / 0.4, H * 0.24), "orange", body, (0, y, z * H), segments=6, rings=4)
    head = node("Head", body, (0, -0.02, H * 0.44))
    gem("Skull", (W * 0.7, W * 0.9, H * 0.2), "orange", head)
    cylinder("Snout", (0.1, 0.1, 0.3), "orange", head, (0, -0.28, -0.04), rot=(80, 0, 0), segments=6)
    box("Eye L", (0.04, 0.08, 0.08), "black", head, (W * 0.3, -0.08, 0.02))
    box("Eye R", (0.04, 0.08, 0.08), "black", head, (-W * 0.3, -0.08, 0.02))
    wedge("Crest", (0.03, 0.2, 0.16), "coral", head, (0, 0.12, 0.1), rot=(-30, 0, 0))
    tail = node("Tail", body, (0, 0.0, -H * 0.38))
    cone("Tail Tip", (0.18, 0.18, 0.3), "orange", tail, (0, 0.06, -0.12), rot=(200, 0, 0), segments=6)
    fin = node("Fin", body, (0, W * 0.45, H * 0.05))
    wedge("Back Fin", (0.03, 0.24, 0.26), "coral", fin, (0, 0.1, 0), rot=(0, 0, 0))
    clip("Swim", SWIM, {fin: swing(SWIM // 2, 2, 40.0) + [(SWIM, {"rot": (0, 0, 0)})], tail: swing(SWIM, 0, 12.0),
                        body: bob(SWIM, 0.06), head: swing(SWIM, 0, 5.0)})


def moon_jelly():
    D, H = 1.26, 0.9
    root = node("Root")
    bell = node("Body", root, (0, 0, H * 0.15))
    ball("Dome", (D, D, H * 0.7), "glass", bell, segments=10, rings=6, alpha=0.7)
    for i, a in enumerate((0, 90, 180, 270)):
        import math
        x, y = 0.18 * math.cos(math.radians(a)), 0.18 * math.sin(math.radians(a))
        ball("Ring %d" % i, (0.2, 0.2, 0.08), "pink", bell, (x, y, 0.02), segments=6, rings=3)
    arms = []
    import math
    for i in range(6):
        a = math.radians(i * 60)
        arm = node("Tentacle %d" % i, bell, (0.3 * math.cos(a), 0.3 * math.sin(a), -H * 0.2))
        cylinder("Strand %d" % i, (0.05, 0.05, 0.6), "pink", arm, (0, 0, -0.3), segments=4, alpha=0.8)
        arms.append(arm)
    keys = {bell: [(0, {"scale": (1, 1, 1)}), (SWIM // 3, {"scale": (0.82, 0.82, 1.15)}), (SWIM, {"scale": (1, 1, 1)})],
            root: bob(SWIM, 0.1, phase=0.5)}
    for i, arm in enumerate(arms):
        keys[arm] = swing(SWIM, i % 2, 14.0, phase=i / 6.0)
    clip("Swim", SWIM, keys)


def octopus():
    import math
    H = 1.26
    root = node("Root")
    body = node("Body", root, (0, 0, H * 0.2))
    ball("Mantle", (0.78, 0.86, 0.72), "red", body, (0, 0.12, 0.2), segments=8, rings=6)
    ball("Head", (0.62, 0.56, 0.42), "red", body, (0, -0.04, -0.12), segments=8, rings=5)
    for x in (0.16, -0.16):
        ball("Eye White", (0.16, 0.1, 0.16), "white", body, (x, -0.3, -0.08), segments=6, rings=4)
        box("Pupil", (0.06, 0.04, 0.09), "black", body, (x, -0.35, -0.08))
    for i, (x, z) in enumerate(((0.1, 0.35), (-0.14, 0.28), (0.2, 0.05))):
        ball("Spot %d" % i, (0.1, 0.1, 0.1), "coral", body, (x, 0.3, z), segments=6, rings=3)
    arms = []
    for i in range(8):
        a = i * 45 + 22.5
        arm = node("Arm %d" % i, body, (0.22 * math.cos(math.radians(a)), 0.22 * math.sin(math.radians(a)), -0.22),
                   rot=(0, 0, a - 90))
        # Down and out, then curling further out: an arm that narrows to its tip.
        cone("Arm Base %d" % i, (0.17, 0.17, 0.5), "red", arm, (0, 0.14, -0.2), rot=(-145, 0, 0), segments=5, top=0.6)
        cone("Arm Tip %d" % i, (0.1, 0.1, 0.35), "coral", arm, (0, 0.45, -0.47), rot=(-110, 0, 0), segments=5, top=0.2)
        arms.append(arm)
    keys = {body: bob(SWIM, 0.06)}
    for i, arm in enumerate(arms):
        keys[arm] = swing(SWIM, 0, 16.0, phase=i / 8.0, base=(0, 0, i * 45 + 22.5 - 90))
    clip("Swim", SWIM, keys)


def sea_turtle():
    L, H, W = 2.16, 0.72, 1.8
    root = node("Root")
    body = node("Body", root)
    gem("Shell", (W * 0.72, L * 0.62, H * 0.7), "green", body, (0, 0.05, 0.05))
    ball("Plastron", (W * 0.62, L * 0.55, H * 0.3), "lime", body, (0, 0.05, -0.16), segments=8, rings=4)
    for i, (x, y) in enumerate(((0, -0.2), (0.2, 0.1), (-0.2, 0.1), (0, 0.35))):
        box("Scute %d" % i, (0.3, 0.3, 0.08), "leaf", body, (x, y, H * 0.36))
    head = node("Head", body, (0, -L * 0.36, 0.02))
    ball("Skull", (0.32, 0.42, 0.28), "lime", head, (0, -0.12, 0), segments=6, rings=4)
    box("Eye L", (0.04, 0.06, 0.06), "black", head, (0.14, -0.2, 0.06))
    box("Eye R", (0.04, 0.06, 0.06), "black", head, (-0.14, -0.2, 0.06))
    flippers = []
    for name, x, y, s in (("Front L", 0.5, -0.35, 1.0), ("Front R", -0.5, -0.35, 1.0), ("Back L", 0.4, 0.55, 0.6), ("Back R", -0.4, 0.55, 0.6)):
        f = node("Flipper " + name, body, (x * W * 0.7, y * L * 0.6, -0.05))
        gem("Flipper Blade " + name, (0.55 * s, 0.26 * s, 0.07), "lime", f, (0.26 * s * (1 if x > 0 else -1), 0.06, 0),
            rot=(0, 0, -25 if x > 0 else 25))
        flippers.append(f)
    keys = {head: swing(SWIM, 0, 4.0), body: bob(SWIM, 0.04)}
    for i, f in enumerate(flippers):
        keys[f] = swing(SWIM, 1, (28.0 if i < 2 else 14.0) * (1 if i % 2 == 0 else -1))
    clip("Swim", SWIM, keys)


def stingray():
    L, H, W = 2.16, 0.36, 2.52
    root = node("Root")
    body = node("Body", root)
    gem("Disc", (W * 0.36, L * 0.55, H * 0.7), "grey", body, (0, -0.1, 0))
    ball("Underside", (W * 0.3, L * 0.45, H * 0.3), "light_grey", body, (0, -0.1, -0.1), segments=6, rings=3)
    box("Eye L", (0.06, 0.08, 0.06), "black", body, (0.18, -0.55, H * 0.3))
    box("Eye R", (0.06, 0.08, 0.06), "black", body, (-0.18, -0.55, H * 0.3))
    wings = []
    for side, s in (("L", 1), ("R", -1)):
        w = node("Wing " + side, body, (s * W * 0.15, -0.1, 0))
        wedge("Wing Blade " + side, (0.06, L * 0.6, W * 0.4), "grey", w, (s * W * 0.18, 0, 0), rot=(0, 90 * s, 90))
        wings.append(w)
    tail = node("Tail", body, (0, L * 0.2, 0))
    cone("Whip", (0.08, 0.08, L * 0.6), "charcoal", tail, (0, L * 0.3, 0), rot=(-90, 0, 0), segments=4)
    clip("Swim", SWIM, {wings[0]: swing(SWIM, 1, 22.0), wings[1]: swing(SWIM, 1, -22.0), tail: swing(SWIM, 2, 15.0, phase=0.2),
                        body: bob(SWIM, 0.05, phase=0.25)})


def long_fish(L, H, W, colour, belly, fin, bill=0.0, hammer=False, flukes=False, dorsal=0.5, patch=None):
    root = node("Root")
    body = node("Body", root)
    ball("Trunk", (W, L * 0.62, H * 0.8), colour, body, (0, -L * 0.08, 0), segments=8, rings=6)
    ball("Belly", (W * 0.8, L * 0.5, H * 0.4), belly, body, (0, -L * 0.1, -H * 0.2), segments=8, rings=4)
    if patch:
        ball("Patch L", (0.05, L * 0.1, H * 0.2), patch, body, (W * 0.45, -L * 0.24, H * 0.12), segments=6, rings=3)
        ball("Patch R", (0.05, L * 0.1, H * 0.2), patch, body, (-W * 0.45, -L * 0.24, H * 0.12), segments=6, rings=3)
    for x in (W * 0.4, -W * 0.4):
        box("Eye", (0.06, 0.1, 0.08), "black", body, (x, -L * 0.3, H * 0.08))
    if bill:
        cone("Bill", (0.1, 0.1, bill), colour, body, (0, -L * 0.38 - bill * 0.5, 0), rot=(90, 0, 0), segments=5)
    if hammer:
        box("Hammer", (W * 1.8, L * 0.08, H * 0.2), colour, body, (0, -L * 0.38, H * 0.05))
        for x in (W * 0.9, -W * 0.9):
            box("Eye Tip", (0.08, 0.1, 0.1), "black", body, (x, -L * 0.38, H * 0.1))
    wedge("Dorsal", (0.06, L * 0.22, H * dorsal), fin, body, (0, 0.0, H * 0.5), rot=(-70, 0, 0))
    fins = side_fins(body, L * 0.8, H, W, fin)
    tail = node("Tail", body, (0, L * 0.22, 0))
    cone("Stock", (W * 0.5, W * 0.5, L * 0.22), colour, tail, (0, L * 0.1, 0), rot=(-90, 0, 0), segments=6, top=0.3)
    if flukes:
        box("Flukes", (W * 1.4, L * 0.1, 0.05), fin, tail, (0, L * 0.22, 0))
        swim_fish(body, tail, fins, tail_amount=18.0, body_amount=3.0, axis=0)
    else:
        tail_fan(tail, L * 0.9, H * 1.3, fin)
        swim_fish(body, tail, fins, tail_amount=20.0, body_amount=3.0)


def swordfish():
    long_fish(3.6 * 0.75, 0.9, 0.72, "navy", "steel", "blue", bill=0.9, dorsal=0.8)


def hammerhead():
    long_fish(4.32, 1.08, 1.0, "grey", "light_grey", "charcoal", hammer=True, dorsal=0.9)


def dolphin():
    long_fish(3.6, 1.0, 1.0, "steel", "white", "grey", bill=0.3, flukes=True, dorsal=0.6)


def orca():
    long_fish(5.4, 1.62, 1.5, "black", "white", "black", flukes=True, dorsal=1.2, patch="white")


def conch_shell():
    root = node("Root")
    body = node("Body", root)
    for i in range(4):
        s = 1.0 - i * 0.22
        cone("Whorl %d" % i, (0.7 * s, 0.7 * s, 0.3), "shell" if i % 2 == 0 else "coral", body, (0, 0.08 * i, 0.16 * i - 0.1),
             segments=7, top=0.7)
    cone("Spire", (0.2, 0.2, 0.3), "shell", body, (0, 0.32, 0.55), segments=6)
    ball("Lip", (0.5, 0.3, 0.26), "pink", body, (0, -0.28, -0.1), segments=6, rings=4)
    clip("Swim", SWIM * 2, {body: swing(SWIM * 2, 1, 6.0)})


def pearl():
    root = node("Root")
    body = node("Body", root)
    lower = node("Shell Lower", body)
    ball("Valve Lower", (0.9, 0.8, 0.25), "light_grey", lower, (0, 0, -0.08), segments=8, rings=4)
    ball("Gem", (0.32, 0.32, 0.32), "white", body, (0, 0, 0.1), segments=8, rings=6)
    upper = node("Shell Upper", body, (0, 0.36, 0.0))
    ball("Valve Upper", (0.9, 0.8, 0.25), "steel", upper, (0, -0.36, 0.08), segments=8, rings=4)
    clip("Swim", SWIM * 2, {upper: [(0, {"rot": (0, 0, 0)}), (SWIM, {"rot": (-35.0, 0, 0)}), (SWIM * 2, {"rot": (0, 0, 0)})]})


def starfish():
    import math
    root = node("Root")
    body = node("Body", root)
    cylinder("Core", (0.34, 0.34, 0.16), "coral", body, segments=5)
    arms = []
    for i in range(5):
        a = i * 72
        arm = node("Arm %d" % i, body, rot=(0, 0, a))
        cone("Ray %d" % i, (0.22, 0.12, 0.5), "red", arm, (0, -0.3, 0), rot=(90, 0, 0), segments=4)
        arms.append(arm)
    keys = {}
    for i, arm in enumerate(arms):
        keys[arm] = swing(SWIM * 2, 0, 8.0, phase=i / 5.0, base=(0, 0, i * 72))
    clip("Swim", SWIM * 2, keys)


def pipe_piece():
    root = node("Root")
    body = node("Body", root)
    cylinder("Pipe", (0.4, 0.4, 0.9), "steel", body, rot=(90, 0, 0), segments=8)
    for y in (-0.45, 0.45):
        cylinder("Flange", (0.52, 0.52, 0.08), "grey", body, (0, y, 0), rot=(90, 0, 0), segments=8)
    clip("Swim", SWIM * 2, {body: swing(SWIM * 2, 1, 10.0)})


def sea_urchin():
    import math
    root = node("Root")
    body = node("Body", root)
    ball("Test", (0.6, 0.6, 0.5), "purple", body, (0, 0, 0.22), segments=8, rings=5)
    spines = node("Spines", body)
    for ring, (tilt, count) in enumerate(((20, 5), (55, 8), (85, 8))):
        for i in range(count):
            a = i * 360.0 / count + ring * 20
            x, y = math.sin(math.radians(a)), math.cos(math.radians(a))
            r = math.sin(math.radians(tilt))
            z = math.cos(math.radians(tilt))
            cone("Spine %d %d" % (ring, i), (0.07, 0.07, 0.42), "navy", spines,
                 (0.3 * r * x, 0.3 * r * y, 0.22 + 0.25 * z), rot=(-tilt * y, tilt * x, 0), segments=4)
    clip("Swim", SWIM * 2, {spines: swing(SWIM * 2, 2, 10.0)})


def giant_clam():
    root = node("Root")
    body = node("Body", root)
    lower = node("Shell Lower", body)
    ball("Valve Lower", (1.0, 0.7, 0.3), "teal", lower, (0, 0, 0.1), segments=10, rings=4)
    for i in range(-2, 3):
        box("Rib Lower %d" % i, (0.08, 0.66, 0.12), "turquoise", lower, (0.18 * i, 0, 0.2))
    ball("Mantle", (0.8, 0.55, 0.12), "blue", body, (0, 0, 0.26), segments=10, rings=4)
    upper = node("Shell Upper", body, (0, 0.32, 0.24))
    ball("Valve Upper", (1.0, 0.7, 0.28), "teal", upper, (0, -0.32, 0.08), segments=10, rings=4)
    for i in range(-2, 3):
        box("Rib Upper %d" % i, (0.08, 0.62, 0.12), "turquoise", upper, (0.18 * i, -0.32, 0.16))
    clip("Swim", SWIM * 4, {upper: [(0, {"rot": (0, 0, 0)}), (SWIM * 2, {"rot": (-25.0, 0, 0)}), (SWIM * 4, {"rot": (0, 0, 0)})]})


MODELS = {
    "Clownfish": clownfish, "BlueTang": blue_tang, "FishGeneric": generic, "Angelfish": angelfish,
    "Pufferfish": pufferfish, "Seahorse": seahorse, "MoonJelly": moon_jelly, "Octopus": octopus,
    "SeaTurtle": sea_turtle, "Stingray": stingray, "Swordfish": swordfish, "Hammerhead": hammerhead,
    "Dolphin": dolphin, "Orca": orca, "ConchShell": conch_shell, "Pearl": pearl, "Starfish": starfish,
    "PipePiece": pipe_piece, "SeaUrchin": sea_urchin, "GiantClam": giant_clam,
}
