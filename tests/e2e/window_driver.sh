# Sourced by the scripts that drive one window of varnwick.exe a line at a
# time through tests/e2e/window_driver (its commands are in
# window_driver.cpp). Needs root (the checkout), work (where the driver's
# errors go, window.err) and the caller's fail function.

# window_open LABEL FOLDER: the window of dist/varnwick.exe started in FOLDER
# on the game found there, as the coprocess WINDOW; the environment set by
# the caller (a hold) reaches the window. It answers "ready" once its
# reference scan has ended.
window_open() {
  local label=$1 folder=$2
  coproc WINDOW {
    cd "$folder" && exec wine "$root/build/win32/tests/e2e/window_driver.exe" \
      --varnwick="$root/dist/varnwick.exe" --folder="$folder" 2>"$work/window.err"
  }
  window_answers "$label" ready
}

# window_answers LABEL EXPECTED: the driver's next answer, in window_reply,
# must be EXPECTED. Its waits have bounds of their own; the read's is for a
# driver that is gone.
window_reply=""
window_answers() {
  local label=$1 expected=$2
  window_reply=""
  read -r -t 300 -u "${WINDOW[0]}" window_reply || true
  window_reply=${window_reply%$'\r'}
  [ "$window_reply" = "$expected" ] || fail "$label: the window answered '$window_reply', not '$expected'"
}

# window_do LABEL COMMAND EXPECTED
window_do() {
  echo "$2" >&"${WINDOW[1]}"
  window_answers "$1" "$3"
}

# window_close LABEL: the close spot, the program's end, and the driver's; a
# driver that did not say so is ended.
window_close() {
  local label=$1
  window_do "$label" close "ended 0"
  [ "$window_reply" = "ended 0" ] || kill "$WINDOW_PID" 2>/dev/null || true
  wait "$WINDOW_PID" 2>/dev/null || true
}
