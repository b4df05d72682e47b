#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs them side by side, each for SECONDS.
#   scripts/fuzz.sh [SECONDS] [TARGET...]        e.g. scripts/fuzz.sh 600 fuzz_scene fuzz_bag
# Needs: apt-get install clang libclang-rt-14-dev   (not part of the CI image)
# Seeds come from assets/ (every scene, template, data asset and sprite file) and fuzz/seeds/;
# what a target learns stays in build-fuzz/corpus/TARGET, what it finds in build-fuzz/findings/.
# AQUARIUM_FUZZ_JOBS (default 4) caps how many run at once. AQUARIUM_FUZZ_TIMEOUT (default 60 s)
# is how long one input may take before it counts as a hang: each stops its target, so on a
# machine shared with builds it must allow for the wait for a core (inputs take under 1 s alone).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
all=(fuzz_scene fuzz_template fuzz_data_asset fuzz_sprite fuzz_input_script fuzz_command_line
     fuzz_bag fuzz_requirements fuzz_date fuzz_pref_value)
targets=("${all[@]}")
[ $# -gt 0 ] && targets=("$@")

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DAQUARIUM_FUZZ=ON -DAQUARIUM_TESTS=OFF -DAQUARIUM_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"${AQUARIUM_FUZZ_JOBS:-4}" --target "${targets[@]}"

seed() {  # seed TARGET: the first run's corpus
  local dir=build-fuzz/corpus/$1
  mkdir -p "$dir"
  [ -n "$(ls -A "$dir")" ] && return
  case $1 in
    fuzz_scene) find assets -name '*.scene.json' -exec cp {} "$dir" \; ;;
    fuzz_template) find assets -name '*.template.json' -exec cp {} "$dir" \; ;;
    fuzz_data_asset) find assets -name '*.asset.json' -exec cp --backup=numbered {} "$dir" \; ;;
    fuzz_sprite) find assets -name '*.sprite.json' -exec cp {} "$dir" \; ;;
    *) cp fuzz/seeds/"${1#fuzz_}"/* "$dir" ;;
  esac
}

mkdir -p build-fuzz/logs
for t in "${targets[@]}"; do
  seed "$t"
  mkdir -p build-fuzz/findings/"$t"
done
printf '%s\n' "${targets[@]}" | xargs -P "${AQUARIUM_FUZZ_JOBS:-4}" -I{} sh -c \
  'build-fuzz/fuzz/{} -max_total_time='"$seconds"' -rss_limit_mb=2048 -timeout='"${AQUARIUM_FUZZ_TIMEOUT:-60}"' -print_final_stats=1 \
     -artifact_prefix=build-fuzz/findings/{}/ build-fuzz/corpus/{} >build-fuzz/logs/{}.log 2>&1;
   echo "{}: exit $? — $(grep -E "^stat::number_of_executed_units" build-fuzz/logs/{}.log | sed "s/.*: *//") runs"'
