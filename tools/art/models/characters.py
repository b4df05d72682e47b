"""The people: the player, the visitors, the buyer, the cashier and the worker. One body with
swapped colours and headwear; every one has the same clips, named like the states that play them."""
import kit
from kit import box, ball, gem, cone, cylinder, node, clip, swing, bob, hold

LOOP = 24       # frames of a looping clip (1 s)
WALK = 16       # a stride, quicker
SWIM = 20


def body(skin, shirt, pants, hair, shoes="charcoal", hat=None, apron=None):
    root = node("Root")
    hips = node("Hips", root, (0, 0, 0.92))
    torso = node("Torso", hips, (0, 0, 0.0))
    box("Chest", (0.52, 0.3, 0.56), shirt, torso, (0, 0, 0.3))
    box("Belly", (0.46, 0.28, 0.18), pants, torso, (0, 0, -0.02))
    if apron:
        box("Apron", (0.44, 0.04, 0.5), apron, torso, (0, -0.16, 0.14))
    head = node("Head", torso, (0, 0, 0.62))
    gem("Face", (0.36, 0.34, 0.4), skin, head, (0, 0, 0.17))
    box("Nose", (0.06, 0.06, 0.08), skin, head, (0, -0.18, 0.15))
    box("Eye L", (0.05, 0.02, 0.06), "black", head, (0.08, -0.165, 0.22))
    box("Eye R", (0.05, 0.02, 0.06), "black", head, (-0.08, -0.165, 0.22))
    if hat == "cap":
        box("Cap", (0.4, 0.38, 0.1), hair, head, (0, 0.01, 0.36))
        box("Peak", (0.32, 0.18, 0.04), hair, head, (0, -0.24, 0.32))
    elif hat == "straw":
        cylinder("Brim", (0.62, 0.62, 0.04), "hair_blond", head, (0, 0, 0.33), segments=10)
        cone("Crown", (0.36, 0.36, 0.16), "hair_blond", head, (0, 0, 0.42), segments=8, top=0.8)
    else:
        box("Hair", (0.38, 0.38, 0.14), hair, head, (0, 0.03, 0.34))
        box("Hair Back", (0.36, 0.08, 0.26), hair, head, (0, 0.17, 0.22))
    arms = []
    for side, x in (("L", 0.33), ("R", -0.33)):
        arm = node("Arm " + side, torso, (x, 0, 0.52))
        box("Sleeve " + side, (0.16, 0.18, 0.2), shirt, arm, (0, 0, -0.08))
        box("Forearm " + side, (0.13, 0.14, 0.34), skin, arm, (0, 0, -0.34))
        box("Hand " + side, (0.14, 0.14, 0.12), skin, arm, (0, 0, -0.56))
        arms.append(arm)
    legs = []
    for side, x in (("L", 0.12), ("R", -0.12)):
        leg = node("Leg " + side, hips, (x, 0, -0.08))
        box("Thigh " + side, (0.19, 0.22, 0.48), pants, leg, (0, 0, -0.26))
        box("Shin " + side, (0.16, 0.18, 0.3), skin, leg, (0, 0, -0.62))
        box("Shoe " + side, (0.18, 0.3, 0.1), shoes, leg, (0, -0.05, -0.8))
        legs.append(leg)
    animate(root, hips, torso, head, arms, legs)


def animate(root, hips, torso, head, arms, legs):
    (al, ar), (ll, lr) = arms, legs
    clip("Idle", LOOP, {
        torso: swing(LOOP, 0, 2.0),
        hips: bob(LOOP, 0.015, phase=0.25),
        al: swing(LOOP, 1, 3.0, base=(0, -4, 0)), ar: swing(LOOP, 1, -3.0, base=(0, 4, 0)),
        head: swing(LOOP, 2, 6.0),
    })
    for name, frames, stride in (("Walk", WALK, 32.0), ("Run", WALK - 4, 42.0)):
        clip(name, frames, {
            ll: swing(frames, 0, stride), lr: swing(frames, 0, -stride),
            al: swing(frames, 0, -stride * 0.8), ar: swing(frames, 0, stride * 0.8),
            hips: [(0, {"at": (0, 0, 0)}), (frames // 4, {"at": (0, 0, 0.05)}),
                                                                       (frames // 2, {"at": (0, 0, 0)}), (3 * frames // 4, {"at": (0, 0, 0.05)}),
                                                                       (frames, {"at": (0, 0, 0)})],
            torso: hold(frames, {"rot": (-6.0 if name == "Run" else -3.0, 0, 0)}),
        })
    clip("Carry", WALK, {
        ll: swing(WALK, 0, 26.0), lr: swing(WALK, 0, -26.0),
        al: hold(WALK, {"rot": (-75.0, 0, -6.0)}), ar: hold(WALK, {"rot": (-75.0, 0, 6.0)}),
        hips: [(0, {"at": (0, 0, 0)}), (WALK // 4, {"at": (0, 0, 0.04)}), (WALK // 2, {"at": (0, 0, 0)}),
               (3 * WALK // 4, {"at": (0, 0, 0.04)}), (WALK, {"at": (0, 0, 0)})],
    })
    # Swimming: lying on the water, a crawl with the arms and a flutter of the legs.
    clip("Swim", SWIM, {
        hips: hold(SWIM, {"rot": (-80.0, 0, 0), "at": (0, 0, -0.55)}),
        head: hold(SWIM, {"rot": (55.0, 0, 0)}),
        al: [(0, {"rot": (-170.0, 0, 0)}), (SWIM // 2, {"rot": (-10.0, 0, 0)}), (SWIM, {"rot": (-170.0, 0, 0)})],
        ar: [(0, {"rot": (-10.0, 0, 0)}), (SWIM // 2, {"rot": (-170.0, 0, 0)}), (SWIM, {"rot": (-10.0, 0, 0)})],
        ll: swing(SWIM, 0, 14.0), lr: swing(SWIM, 0, -14.0),
    })
    # Diving: head first, arms stretched past the head, legs together with a kick.
    clip("Dive", LOOP, {
        hips: hold(LOOP, {"rot": (-160.0, 0, 0), "at": (0, 0, 0.2)}),
        al: hold(LOOP, {"rot": (-175.0, 0, -8.0)}), ar: hold(LOOP, {"rot": (-175.0, 0, 8.0)}),
        ll: swing(LOOP, 0, 8.0), lr: swing(LOOP, 0, -8.0),
    })
    # Watching a tank: pointing at it, or holding a camera up to the face.
    clip("Watch Point", LOOP, {
        ar: [(0, {"rot": (-60.0, 0, 0)}), (LOOP // 2, {"rot": (-120.0, 0, -10.0)}), (LOOP, {"rot": (-60.0, 0, 0)})],
        head: swing(LOOP, 2, 10.0),
        hips: bob(LOOP, 0.03),
    })
    clip("Watch Photo", LOOP, {
        al: hold(LOOP, {"rot": (-110.0, 0, 35.0)}), ar: hold(LOOP, {"rot": (-110.0, 0, -35.0)}),
        head: hold(LOOP, {"rot": (-8.0, 0, 0)}),
        hips: bob(LOOP, 0.01),
    })


MODELS = {
    "Player": lambda: body("skin", "orange", "navy", "hair_brown", shoes="yellow"),
    "Worker": lambda: body("skin_tan", "teal", "charcoal", "yellow", hat="cap"),
    "Cashier": lambda: body("skin", "white", "navy", "hair_black", apron="red"),
    "Buyer": lambda: body("skin_dark", "purple", "grey", "hair_black", hat="straw"),
    "VisitorA": lambda: body("skin", "blue", "light_grey", "hair_blond"),
    "VisitorB": lambda: body("skin_tan", "red", "navy", "charcoal", hat="cap"),
    "VisitorC": lambda: body("skin_dark", "lime", "charcoal", "hair_black"),
    "VisitorD": lambda: body("skin", "pink", "teal", "hair_red", hat="straw"),
}
