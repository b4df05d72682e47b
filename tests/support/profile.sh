# Profile helpers for the shell tests, sourced after the test has set $exe to the aquarium
# executable: read a stored value, or store what an earlier launch would have left.

# The int value of KEY in PROFILE's dump, empty when the key is absent.
int_of() {  # key, profile
  "$exe" prefs dump --profile "$2" | tr -d ' \n' |
    sed -n "s/.*\"$1\":{\"type\":\"int\",\"value\":\(-*[0-9]*\)}.*/\1/p"
}

# The float value of KEY in PROFILE's dump, empty when the key is absent.
float_of() {  # key, profile
  "$exe" prefs dump --profile "$2" | tr -d ' \n' |
    sed -n "s/.*\"$1\":{\"type\":\"float\",\"value\":\([-0-9.e+]*\)}.*/\1/p"
}

# The player answered the consent popup (with no consent) on an earlier launch, so that no popup
# holds a headless boot; the profile is made when missing.
answer_consent() {  # profile
  "$exe" prefs set showGDPR int 1 --profile "$1" >/dev/null
}

# Holds when every python expression over `v` (the dumped values by key) holds; otherwise says
# which did not and shows the day's keys of the dump.
check_dump() {  # dump file, then the expressions
  dump="$1"
  shift
  python3 - "$dump" "$@" <<'PY'
import json, sys
v = {k: e["value"] for k, e in json.load(open(sys.argv[1])).items()}
failed = [c for c in sys.argv[2:] if not eval(c, {"v": v})]
for c in failed:
    print("does not hold:", c)
if failed:
    print({k: x for k, x in v.items()
           if "DAILY" in k or "CLAIM" in k or k in ("COIN", "TOTAL_COIN_EARN", "LEVEL", "LAST_TIME_LOGIN")})
sys.exit(1 if failed else 0)
PY
}
