"""Building blocks for the game's models: flat-shaded primitives in the palette of docs/art.md,
nodes to hang them on, clips of node keys, and a deterministic glTF binary export.

Blender's axes: +Z up, models face -Y (the exporter turns that into glTF's +Y up, +Z forward).
Sizes are full extents in metres; angles are degrees.
"""
import math

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector

FPS = 24

# Colours by name; see docs/art.md. Linear 0..1 is what Blender's base colour takes, so the hex
# values are turned into linear the way the game's files read them (hex / 255, no curve).
PALETTE = {
    "sand": "#F2D9A1", "wet_sand": "#E0BF85", "wood": "#99693D", "dark_wood": "#6B4526",
    "white": "#FFFFFF", "foam": "#F4FBFF", "black": "#22242A", "charcoal": "#3A3D46",
    "skin": "#F2C29B", "skin_tan": "#C98E62", "skin_dark": "#8A5A3C",
    "hair_brown": "#5A3A22", "hair_black": "#2A2220", "hair_blond": "#E8C468", "hair_red": "#B5502E",
    "red": "#E0483C", "coral": "#FF7F66", "orange": "#FF7A1A", "yellow": "#FFD133", "lime": "#9BD64B",
    "green": "#3FAE5A", "kelp": "#42BEA6", "teal": "#1FA3A3", "turquoise": "#5CDED6", "sky": "#4CC9FF",
    "blue": "#2E6FD8", "navy": "#1F3A6B", "purple": "#8A5AC8", "pink": "#F28AB8", "grey": "#8C96A3",
    "light_grey": "#D9DEE5", "steel": "#B8C4CF", "gold": "#E8B83A", "shell": "#F5E6D3",
    "glass": "#CCEDFF", "water": "#4CC9FF", "leaf": "#4FA64A", "trunk": "#8A6440", "stone": "#9A9A92",
}


def rgba(colour, alpha=1.0):
    h = PALETTE.get(colour, colour).lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, alpha)


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    scene.frame_end = FPS


_materials = {}


def material(colour, alpha=1.0):
    key = (colour, round(alpha, 3))
    m = bpy.data.materials.get("%s_%s" % key)
    if m is None:
        m = bpy.data.materials.new("%s_%s" % key)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = rgba(colour, 1.0)
        bsdf.inputs["Roughness"].default_value = 1.0
        if alpha < 1.0:
            bsdf.inputs["Alpha"].default_value = alpha
            m.blend_method = "BLEND"
    return m


def _link(obj, parent, at, rot):
    bpy.context.scene.collection.objects.link(obj)
    obj.parent = parent
    obj.location = Vector(at)
    obj.rotation_mode = "XYZ"
    obj.rotation_euler = Euler([math.radians(a) for a in rot], "XYZ")
    return obj


def node(name, parent=None, at=(0, 0, 0), rot=(0, 0, 0)):
    """An empty: a joint that clips move and parts hang on."""
    return _link(bpy.data.objects.new(name, None), parent, at, rot)


def _mesh_object(name, build, size, colour, parent, at, rot, alpha):
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    build(bm)
    bmesh.ops.scale(bm, vec=Vector(size), verts=bm.verts)
    # Triangles chosen here, with a fixed diagonal: left to the exporter, the split of a quad
    # changes from run to run.
    bmesh.ops.triangulate(bm, faces=bm.faces[:], quad_method="FIXED", ngon_method="EAR_CLIP")
    # Some of bmesh's shapes come out in an order that changes from run to run: put them in one.
    # (bmesh sorts by a number: the rank in a sort by a tuple.)
    rank = {v: i for i, v in enumerate(sorted(bm.verts, key=lambda v: tuple(round(c, 5) for c in v.co)))}
    bm.verts.sort(key=lambda v: rank[v])
    bm.verts.index_update()
    rank = {f: i for i, f in enumerate(sorted(bm.faces, key=lambda f: sorted(v.index for v in f.verts)))}
    bm.faces.sort(key=lambda f: rank[f])
    for f in bm.faces:
        f.smooth = False
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.append(material(colour, alpha))
    return _link(bpy.data.objects.new(name, mesh), parent, at, rot)


def box(name, size, colour, parent=None, at=(0, 0, 0), rot=(0, 0, 0), alpha=1.0):
    return _mesh_object(name, lambda bm: bmesh.ops.create_cube(bm, size=1.0), size, colour, parent, at, rot, alpha)


def ball(name, size, colour, parent=None, at=(0, 0, 0), rot=(0, 0, 0), segments=8, rings=5, alpha=1.0):
    return _mesh_object(name, lambda bm: bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=0.5),
                        size, colour, parent, at, rot, alpha)


def gem(name, size, colour, parent=None, at=(0, 0, 0), rot=(0, 0, 0), alpha=1.0):
    """An icosahedron: rocks, spikes of coral, chunky heads."""
    return _mesh_object(name, lambda bm: bmesh.ops.create_icosphere(bm, subdivisions=1, radius=0.5), size, colour,
                        parent, at, rot, alpha)


def cone(name, size, colour, parent=None, at=(0, 0, 0), rot=(0, 0, 0), segments=6, top=0.0, alpha=1.0):
    """Along +Z, base at -size.z/2; `top` is the top's radius as a share of the base's (1: a cylinder)."""
    return _mesh_object(name, lambda bm: bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=0.5,
                                                                radius2=0.5 * top, depth=1.0),
                        size, colour, parent, at, rot, alpha)


def cylinder(name, size, colour, parent=None, at=(0, 0, 0), rot=(0, 0, 0), segments=8, alpha=1.0):
    return cone(name, size, colour, parent, at, rot, segments, 1.0, alpha)


def wedge(name, size, colour, parent=None, at=(0, 0, 0), rot=(0, 0, 0), alpha=1.0):
    """A triangular prism, flat in X: fins and tails. The point is at +Y, the base along -Y."""
    def build(bm):
        pts = [(-0.5, 0.5, 0.0), (-0.5, -0.5, 0.5), (-0.5, -0.5, -0.5), (0.5, 0.5, 0.0), (0.5, -0.5, 0.5), (0.5, -0.5, -0.5)]
        v = [bm.verts.new(p) for p in pts]
        for f in [(0, 2, 1), (3, 4, 5), (0, 1, 4, 3), (1, 2, 5, 4), (2, 0, 3, 5)]:
            bm.faces.new([v[i] for i in f])
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _mesh_object(name, build, size, colour, parent, at, rot, alpha)


def clip(name, frames, keys):
    """A clip `frames` long (24 a second): keys maps an object to [(frame, {"rot": .., "at": .., "scale": ..}), ..].
    Loops should end as they start. Every object goes back to its rest pose afterwards."""
    for obj, track in keys.items():
        rest = (obj.location.copy(), obj.rotation_euler.copy(), obj.scale.copy())
        obj.animation_data_create()
        action = bpy.data.actions.new("%s|%s" % (name, obj.name))
        obj.animation_data.action = action
        for frame, pose in track:
            obj.location, obj.rotation_euler, obj.scale = rest[0].copy(), rest[1].copy(), rest[2].copy()
            if "at" in pose:
                obj.location = rest[0] + Vector(pose["at"])
                obj.keyframe_insert("location", frame=frame)
            if "rot" in pose:
                obj.rotation_euler = Euler([r + math.radians(a) for r, a in zip(rest[1], pose["rot"])], "XYZ")
                obj.keyframe_insert("rotation_euler", frame=frame)
            if "scale" in pose:
                obj.scale = Vector(pose["scale"])
                obj.keyframe_insert("scale", frame=frame)
        for fc in action.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = "LINEAR"
        nla = obj.animation_data.nla_tracks.new()
        nla.name = name
        strip = nla.strips.new(name, 0, action)
        strip.name = name
        # Muted, the strips leave the rest pose alone; the exporter still takes them as clips.
        nla.mute = True
        obj.animation_data.action = None
        obj.location, obj.rotation_euler, obj.scale = rest
    bpy.context.scene.frame_end = max(bpy.context.scene.frame_end, frames)


def swing(frames, axis, amount, phase=0.0, steps=4, base=(0, 0, 0)):
    """Keys of a to-and-fro rotation about one axis (0 x, 1 y, 2 z), `amount` degrees each way."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        a = list(base)
        a[axis] += amount * math.sin(2 * math.pi * (t + phase))
        out.append((round(t * frames), {"rot": tuple(round(x, 4) for x in a)}))
    return out


def bob(frames, amount, axis=2, phase=0.0, steps=4):
    out = []
    for i in range(steps + 1):
        t = i / steps
        d = [0.0, 0.0, 0.0]
        d[axis] = amount * math.sin(2 * math.pi * (t + phase))
        out.append((round(t * frames), {"at": tuple(round(x, 5) for x in d)}))
    return out


def hold(frames, pose):
    return [(0, pose), (frames, pose)]


def export(path):
    bpy.context.scene.frame_set(0)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=False, export_yup=True, export_apply=False,
        export_texcoords=False, export_normals=True, export_colors=False, export_materials="EXPORT",
        export_cameras=False, export_lights=False, export_extras=False, export_skins=False, export_morph=False,
        export_animations=True, export_nla_strips=True, export_force_sampling=False, export_frame_range=False,
        export_current_frame=False, export_def_bones=False)


def E(x, y, z):
    """A point written in the game's axes (+Y up, +Z forward, +X right) as Blender's."""
    return (-x, -z, y)


def S(x, y, z):
    """A size written in the game's axes as Blender's."""
    return (x, z, y)
