#!/usr/bin/env bash
# The terminal checklist driven in tmux with real key presses (send-keys) and
# read back from the screen (capture-pane), on a copy of the sample install.
# Each step of the table gives keys, a text the screen must come to show, and
# what the command line does to a second copy of the install for the same
# result: after each step both copies must hold the same bytes. Every wait
# is for a screen that stays, bounded generously; none is for a time.
# $1: the Linux program; $2 (optional): where to write the screenshot (PNG).
set -euo pipefail
program=$(realpath "$1")
screenshot=${2:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
make_install="$root/build/native/tools/sample_install/make_sample_install"
work=$(mktemp -d)
socket="varnwick-checklist-$$"
tmux_() { tmux -L "$socket" "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

live="$work/live/Deus Ex - Invisible War"
reference="$work/reference/Deus Ex - Invisible War"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A name beyond ASCII, shown as --list shows it.
fresh_installs() {
  for game in "$live" "$reference"; do
    rm -rf "$(dirname "$game")"
    "$make_install" "$game" >/dev/null
    printf 'x' >"$game/Content/DX2/Bitmaps/Zoë.dds"
  done
}

screen() { tmux_ capture-pane -p -t checklist; }
# Polls the screen until it shows the fixed text $1 (a whole line when it
# begins with "="); false after a minute.
wait_for() {
  local i match=(-qF -- "$1")
  [[ "$1" != =* ]] || match=(-qxF -- "${1#=}")
  for ((i = 0; i < 1200; i++)); do
    if screen | grep "${match[@]}"; then
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# The checklist in a pane of 80 by 24, then what the shell saw afterwards:
# its exit code and the terminal's modes. $@: more of its environment.
# A session of its own for $@ (a shell command), once the last server is gone.
new_session() {
  local i
  tmux_ kill-server 2>/dev/null || true
  for ((i = 0; i < 1200; i++)); do
    tmux_ -f /dev/null new-session -d -s checklist -x 80 -y 24 -c "$live" "$@" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "tmux did not start"
}
start_checklist() {
  new_session \
    "env -i HOME='$work/home' PATH=/usr/bin:/bin TERM=${term:-tmux-256color} LANG=C.UTF-8 $* '$program' --game . --checklist;
     echo \"EXITED \$?\"; stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo MODES; sleep 600"
  tmux_ set-option -t checklist remain-on-exit on >/dev/null
  wait_for "Read 5 IBD files." || fail "the checklist did not start: $(screen)"
}
same_files() {
  diff -r "$live" "$reference" >/dev/null || fail "after \"$1\" the files differ from the command line's: $(diff -r "$live" "$reference" | head -5)"
}
on_reference() { (cd "$reference" && "$program" --game . "$@" >/dev/null); }

# keys (tmux key names) | the text to wait for | the command line's words on the reference, or -
steps=$(
  cat <<'STEPS'
Down Down Down Down Down Down Down|> [ ] Rock_Wall01.dds  (Content/DX2/Bitmaps)|-
Space|> [x] Rock_Wall01.dds  (Content/DX2/Bitmaps)|--tick Rock_Wall01.dds
Up|> [x] Neon_Sign_Bar.DDS|-
Space|Neon_Sign_Bar.DDS turned off: 1 name field in 1 IBD file|--untick Neon_Sign_Bar.DDS
Enter|Neon_Sign_Bar.DDS turned on: 2 name fields in 2 IBD files|--tick Neon_Sign_Bar.DDS
Home|> [ ] Cantina_Poster_ES.dds|-
h|> [ ] HUD_Font_Large.dds  (Content/DX2/Textures/DynamicallyLoaded/english)|-
h|> [ ] HUD_Font_Large.dds  (Content/DX2/Textures/DynamicallyLoaded/french)|-
Space|  [x] HUD_Font_Large.dds  (Content/DX2/Textures/DynamicallyLoaded/english)|--tick HUD_Font_Large.dds
M|> [ ] M1_Seattle_Hub.dds|-
End|> [ ] Zoë.dds  (Content/DX2/Bitmaps)|-
k|> [x] Sky_Cairo_Dusk.dds|-
Space|> [ ] Sky_Cairo_Dusk.dds|--untick Sky_Cairo_Dusk.dds
/ c a i|filter "cai": 1 shown|-
Enter|> [ ] Sky_Cairo_Dusk.dds|-
Space|> [x] Sky_Cairo_Dusk.dds|--tick Sky_Cairo_Dusk.dds
/ Escape|=10 custom textures, 6 ticked|-
p|Seattle Streets|-
Down Down Down Enter|Applied the preset "Seattle Streets".|seattle streets silent
p|city lights|-
Up d|Removed the preset "city lights"|city lights disable silent
p|no textures|-
Escape|Space tick/untick  / filter|-
PageDown|> [ ] Zoë.dds|-
PageUp|> [ ] Cantina_Poster_ES.dds|-
j j j j|> [x] M1_Seattle_Hub.dds|-
STEPS
)

fresh_installs
start_checklist
while IFS='|' read -r keys text words; do
  read -r -a key_list <<<"$keys"
  tmux_ send-keys -t checklist "${key_list[@]}"
  wait_for "$text" || fail "after \"$keys\" the screen does not show \"$text\": $(screen)"
  if [ "$words" != - ]; then
    read -r -a word_list <<<"$words"
    on_reference "${word_list[@]}"
  fi
  same_files "$keys"
done <<<"$steps"
[ -z "$screenshot" ] || screen >"$work/screen.txt"

# A mouse click on a box, as the terminal of tmux-256color reports it (a
# press and a release, each column and line plus 32): column 4 of the row of
# M1_Seattle_Hub.dds, the fifth entry, on the screen's eighth line.
tmux_ send-keys -t checklist -l $'\e[M $(\e[M#$('
wait_for "> [ ] M1_Seattle_Hub.dds" || fail "a click on the box did not untick it: $(screen)"
on_reference --untick M1_Seattle_Hub.dds
same_files "a click"

# Another program changes the files while the checklist is open: r shows
# them as they are, and so does the next tick, which acts on them.
(cd "$live" && "$program" --game . --tick Rock_Wall01.dds --untick Sky_Cairo_Dusk.dds >/dev/null)
on_reference --tick Rock_Wall01.dds --untick Sky_Cairo_Dusk.dds
tmux_ send-keys -t checklist r
wait_for "Read again (changed elsewhere)." || fail "r did not notice the changed files: $(screen)"
wait_for "  [x] Rock_Wall01.dds" || fail "r did not show Rock_Wall01.dds ticked: $(screen)"
wait_for "  [ ] Sky_Cairo_Dusk.dds" || fail "r did not show Sky_Cairo_Dusk.dds unticked: $(screen)"
# Ticked again elsewhere while the list shows it unticked: Space flips what
# the files hold, as a click in the window does, and so turns it off.
(cd "$live" && "$program" --game . --tick Sky_Cairo_Dusk.dds >/dev/null)
on_reference --tick Sky_Cairo_Dusk.dds
on_reference --untick Sky_Cairo_Dusk.dds
tmux_ send-keys -t checklist End k Space
wait_for "Read again (changed elsewhere). Sky_Cairo_Dusk.dds turned off:" ||
  fail "the tick after a change elsewhere did not act on the files: $(screen)"
same_files "a run of the other program"

# Another run holds the install's lock (held after its first name write by
# the test-only hook): Space waits for it and says so, then goes on.
mkdir -p "$work/other-hold"
(cd "$live" && VARNWICK_TEST_HOLD_AFTER_WRITE="$work/other-hold" "$program" --game . \
  --untick Metal_Grate_Floor.dds >/dev/null) &
other=$!
for ((i = 0; i < 1200; i++)); do
  [ -e "$work/other-hold/held" ] && break
  sleep 0.05
done
[ -e "$work/other-hold/held" ] || fail "the other run never wrote"
tmux_ send-keys -t checklist Space
wait_for "Another run of Varnwick is working on this game's files." ||
  fail "the checklist did not say that it waits for the other run: $(screen)"
touch "$work/other-hold/go"
wait "$other" || fail "the other run failed"
wait_for "Sky_Cairo_Dusk.dds turned on" || fail "the tick did not go on after the other run: $(screen)"
on_reference --untick Metal_Grate_Floor.dds
on_reference --tick Sky_Cairo_Dusk.dds
same_files "a tick that waited for another run"

# A failure: the one IBD that names HUD_Font_Large read-only. The message is
# the command line's, and the tick that no IBD followed is taken back.
chmod a-w "$live/Content/DX2/Maps/M1_Seattle_Club.ibd"
tmux_ send-keys -t checklist Home Down Down Space
wait_for "These IBD files could not be read or changed:" || fail "no failure shown: $(screen)"
wait_for "M1_Seattle_Club.ibd: the file is read-only" || fail "the failure does not name the file: $(screen)"
tmux_ send-keys -t checklist Space
wait_for "> [ ] HUD_Font_Large.dds" || fail "the tick no IBD followed was not taken back: $(screen)"
same_files "a failure"
chmod u+w "$live/Content/DX2/Maps/M1_Seattle_Club.ibd"

# A resize: the list follows the new height; below 80 by 24 it says so.
tmux_ resize-window -t checklist -x 100 -y 40
wait_for "Zoë.dds" || fail "after growing the list is not whole: $(screen)"
[ "$(screen | wc -l)" -eq 40 ] && screen | tail -n 1 | grep -qF "Space tick/untick" ||
  fail "the keys are not on the last of 40 lines: $(screen)"
tmux_ resize-window -t checklist -x 60 -y 20
wait_for "needs a terminal of 80 columns and 24 lines" || fail "a small terminal is not told: $(screen)"
tmux_ resize-window -t checklist -x 80 -y 24
wait_for "Space tick/untick" || fail "back at 80 by 24 the list is not shown: $(screen)"

# Leaving by each way: the exit code, the screen given back, the modes restored.
restored() {
  wait_for "EXITED $1" || fail "leaving by $2 did not end with $1: $(screen)"
  wait_for "icanon echo MODES" || fail "leaving by $2 did not restore the terminal's modes: $(screen)"
  screen | grep -qF "Space tick/untick" && fail "leaving by $2 left the checklist on the screen: $(screen)"
  same_files "leaving by $2"
}
checklist_pid() { pgrep -n -P "$(tmux_ display -p -t checklist '#{pane_pid}')" -f -- "--game . --checklist"; }
tmux_ send-keys -t checklist q
restored 0 q
for way in Escape C-c TERM HUP; do
  start_checklist
  case "$way" in
  Escape | C-c) tmux_ send-keys -t checklist "$way" ;;
  *) kill -s "$way" "$(checklist_pid)" ;;
  esac
  case "$way" in
  Escape) restored 0 Escape ;;
  C-c) restored 130 Ctrl-C ;;
  TERM) restored 143 SIGTERM ;;
  HUP) restored 129 SIGHUP ;;
  esac
done

# SIGTERM while a tick is between two of its name writes (held there by the
# test-only hook): the tick is finished in every IBD before the program ends.
mkdir -p "$work/hold"
start_checklist "VARNWICK_TEST_HOLD_AFTER_WRITE='$work/hold'"
tmux_ send-keys -t checklist Home Down Space
for ((i = 0; i < 1200; i++)); do
  [ -e "$work/hold/held" ] && break
  sleep 0.05
done
[ -e "$work/hold/held" ] || fail "the held tick never wrote"
kill -s TERM "$(checklist_pid)"
touch "$work/hold/go"
on_reference --untick CP_Concrete_Wall01.dds
restored 143 "SIGTERM in the middle of a tick"

# A click as xterm and Konsole report it (SGR, xterm-256color): the box of
# the second entry, on the screen's fifth line.
term=xterm-256color start_checklist
first=$(screen | sed -n 5p)
tmux_ send-keys -t checklist -l $'\e[<0;4;5M\e[<0;4;5m'
if [[ $first == *"[ ] CP_Concrete_Wall01.dds"* ]]; then
  wait_for "> [x] CP_Concrete_Wall01.dds" || fail "an SGR click did not tick: $(screen)"
  on_reference --tick CP_Concrete_Wall01.dds
else
  wait_for "> [ ] CP_Concrete_Wall01.dds" || fail "an SGR click did not untick: $(screen)"
  on_reference --untick CP_Concrete_Wall01.dds
fi
same_files "an SGR click"
tmux_ send-keys -t checklist q
restored 0 "q after an SGR click"

# The terminal closed under it: the program ends and leaves the files whole.
start_checklist
pid=$(checklist_pid)
tmux_ kill-server
for ((i = 0; i < 1200; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the checklist runs on after its terminal closed"
same_files "a closed terminal"

# No terminal, or one that is not known: said, and exit 1.
code=0
out=$(cd "$live" && TERM=xterm "$program" --game . --checklist </dev/null 2>&1) || code=$?
[ "$code" -eq 1 ] && [[ "$out" == *"standard input is none"* ]] || fail "no terminal: $code $out"
new_session \
  "TERM=no-such-terminal '$program' --game . --checklist; echo \"EXITED \$?\"; sleep 600"
wait_for "EXITED 1" || fail "an unknown TERM did not end with 1: $(screen)"
wait_for '"no-such-terminal" (TERM) is not known here' || fail "an unknown TERM is not told: $(screen)"

if [ -n "$screenshot" ]; then
  # The text itself, not @file, which ImageMagick's policy refuses; label:
  # reads "%" and "\" as escapes.
  text=$(sed -e 's/\\/\\\\/g' -e 's/%/%%/g' "$work/screen.txt")
  convert -background '#1d1f21' -fill '#e0e0e0' -font DejaVu-Sans-Mono -pointsize 15 \
    label:"$text" -bordercolor '#1d1f21' -border 12 "$screenshot"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures checks of the terminal checklist failed"
  exit 1
fi
echo "terminal checklist: every step gave its screen and the command line's bytes"
