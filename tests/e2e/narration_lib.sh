# What the narration's end-to-end tests share (sourced after e2e_lib.sh): keys typed as a tour
# writes them, the replay's words for the same keys, and the end by "+".

# A tour's key as xdotool names it.
xdotool_key() {
  case $1 in
    +) echo plus ;;
    R) echo F3 ;;
    W) echo F4 ;;
    *) echo "$1" ;;
  esac
}

# Types the keys of a tour one at a time (a blank is only for reading), a moment apart.
type_keys() {
  local keys=${1// /} i key
  for ((i = 0; i < ${#keys}; i++)); do
    key=${keys:i:1}
    [ "$key" = "+" ] && key=plus
    xdotool key "$key"
    sleep 0.25
  done
}

# The replay's transcript of the keys, its words only, as $work/NAME.txt; R and W are F3 and F4,
# 0 and a scan code to the replay.
expected_words() {
  local name=$1 keys=${2// /}
  shift 2
  (cd "$work" && printf '%s' "$keys" | sed 's/R/\x00=/g; s/W/\x00>/g' |
    "$replay" --window-keys --narration "$work/$name.tsv" "$@" "$work/$name.png" \
      >/dev/null 2>>"$work/replay.log") ||
    fail "fieldmenu-replay failed for keys '$keys'"
  cut -f2- "$work/$name.tsv" >"$work/$name.txt"
}

quit_with_status_0() {
  xdotool key plus
  expect_end_status 0
  expect_no_stdout
}
