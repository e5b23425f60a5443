# Sourced by the scripts: the project's own Wine prefix and a display.
# Never touches the user's default prefix.
root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export VARNWICK_ROOT="$root_dir"
export WINEPREFIX="${VARNWICK_WINEPREFIX:-$root_dir/build/wine/prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"

# Creates the prefix once; later calls return at once.
wine_prepare() {
  [ -f "$WINEPREFIX/.varnwick-ready" ] && return 0
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  env -u DISPLAY wineboot -i >/dev/null 2>&1
  wineserver -w
  # Without a window manager, destroying a managed window stalls; keep windows unmanaged.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.varnwick-ready"
}

# A quiet copy of the prepared prefix, for tests that need a prefix of their
# own while others run: copying a prefix in use can catch files mid-change.
wine_template() {
  export VARNWICK_WINE_TEMPLATE="$WINEPREFIX-template"
  [ -f "$VARNWICK_WINE_TEMPLATE/.varnwick-ready" ] && return 0
  wineserver -w
  rm -rf "$VARNWICK_WINE_TEMPLATE"
  cp -a "$WINEPREFIX" "$VARNWICK_WINE_TEMPLATE"
}

# Makes a fresh copy of the quiet template at $1 the prefix of what follows:
# a test that runs beside others, or changes the game's registry value, has a
# prefix of its own.
wine_use_copy() {
  local copy=$1
  rm -rf "$copy"
  mkdir -p "$(dirname "$copy")"
  cp -a "${VARNWICK_WINE_TEMPLATE:?run wine_template of scripts/wine-env.sh first}" "$copy"
  export WINEPREFIX="$copy" VARNWICK_WINEPREFIX="$copy"
}

# Sets the game's folder in the prefix's registry, where the game's installer
# writes it, as a Windows path ($1).
wine_set_game_folder() {
  wine reg add 'HKLM\SOFTWARE\Ion Storm\Deus Ex - Invisible War' \
    /v ION_ROOT_PC /t REG_SZ /d "$1" /f >/dev/null 2>&1
}

# A fresh $1 holding a fresh copy of the prepared prefix ($1/prefix), whose
# registry names the game at C:\Games\Deus Ex - Invisible War, where the
# tests that compare the two programs lay the sample install: sets work,
# prefix, game and tools (the sample install's tools).
wine_game_work() {
  work=$1
  prefix="$work/prefix"
  rm -rf "$work"
  wine_use_copy "$prefix"
  tools="$VARNWICK_ROOT/build/native/tools/sample_install"
  game="$prefix/drive_c/Games/Deus Ex - Invisible War"
  wine_set_game_folder 'C:\Games\Deus Ex - Invisible War'
  wineserver -w
}

# Starts the prefix's Wine server for good, with the services and the desktop
# process that the first Wine program of a prefix would start, each in a
# session of its own and writing to nowhere. Otherwise they would inherit the
# output of whichever test happened to start first, and CTest would wait for
# them to close it until the server ended, charging that test with the wait.
# Needs DISPLAY (the desktop); xvfb_stop ends it all (wineserver -k).
wine_server_start() {
  setsid -w wineserver -p </dev/null >/dev/null 2>&1
  # Any program with a window starts the desktop process; this one ends at once.
  setsid -w wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

# Starts Xvfb where no display is set. Sets DISPLAY; the caller stops it with xvfb_stop.
xvfb_pid=""
xvfb_start() {
  [ -n "${DISPLAY:-}" ] && return 0
  local depth="${1:-24}" ready n=""
  # The server picks a free display itself and names it once it takes
  # connections: runs started side by side never end up on one display.
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 300); do
    n=$(head -n 1 "$ready")
    [ -n "$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  if [ -n "$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    export DISPLAY=":$n"
    return 0
  fi
  echo "could not start Xvfb" >&2
  return 1
}

xvfb_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
