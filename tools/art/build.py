"""Builds every model under tools/art/models into assets/Models as glTF binaries.

    blender -b --factory-startup -P tools/art/build.py -- [OUT_DIR] [NAME ...]

Each module in models/ has MODELS, a dict of model name -> function that builds it into an
empty scene. The scene is emptied between models, so each file depends only on its own script.
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kit  # noqa: E402


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = os.path.abspath(args[0]) if args else os.path.join(HERE, "..", "..", "assets", "Models")
    only = set(args[1:])
    os.makedirs(out, exist_ok=True)
    built = 0
    for file in sorted(os.listdir(os.path.join(HERE, "models"))):
        if not file.endswith(".py") or file.startswith("_"):
            continue
        module = importlib.import_module("models." + file[:-3])
        for name in sorted(module.MODELS):
            if only and name not in only:
                continue
            kit.reset()
            module.MODELS[name]()
            path = os.path.join(out, name + ".glb")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            kit.export(path)
            built += 1
    print("built %d models into %s" % (built, out))


main()
