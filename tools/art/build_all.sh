#!/usr/bin/env bash
# Rebuilds every model into assets/Models (or the folder given). Blender's Python hashes strings
# with a random seed, and its glTF exporter walks sets, so the seed is fixed: the same scripts
# then give the same bytes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../assets/Models}"
shift || true
PYTHONHASHSEED=0 exec blender -b --factory-startup -noaudio -P "$here/build.py" -- "$out" "$@"
