# Sourced by the scripts: the project's own Wine prefix and a display.
# Never touches the user's default prefix.
root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export VARNWICK_ROOT="$root_dir"
# The kind of prefix, named by every script that makes one, so that it never
# depends on which Wine packages are installed: 64-bit (win64) as Proton's,
# the launchers' and today's Windows are, where the 32-bit programs run under
# WoW64; or 32-bit (win32). Wine refuses to run in a prefix of the other kind
# while WINEARCH is set.
export VARNWICK_WINEARCH="${VARNWICK_WINEARCH:-win64}"
export WINEARCH="$VARNWICK_WINEARCH"
export WINEPREFIX="${VARNWICK_WINEPREFIX:-$root_dir/build/wine/$VARNWICK_WINEARCH/prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"

# The kind a prefix was made as, from its registry's header (#arch=win64).
wine_prefix_arch() {
  sed -n 's/^#arch=\(win[0-9]*\)\r\?$/\1/p;/^\[/q' "$1/system.reg" 2>/dev/null
}

# Creates the prefix once, of the kind VARNWICK_WINEARCH names; later calls
# return at once.
wine_prepare() {
  [ -f "$WINEPREFIX/.varnwick-ready" ] && return 0
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  env -u DISPLAY wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  local made
  made=$(wine_prefix_arch "$WINEPREFIX")
  if [ "$made" != "$WINEARCH" ]; then
    echo "could not make a $WINEARCH Wine prefix at $WINEPREFIX (made: ${made:-nothing}); a 64-bit one needs Debian's wine64 (scripts/deps.sh)" >&2
    return 1
  fi
  # Without a window manager, destroying a managed window stalls; keep windows unmanaged.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.varnwick-ready"
}

# The quiet prefix of kind $1 that copies are made from: no program ever
# runs in it, since copying a prefix in use can catch files mid-change.
wine_template_of() {
  echo "$root_dir/build/wine/$1/template"
}

# True when the template of kind $1 is made.
wine_has_template() {
  [ -f "$(wine_template_of "$1")/.varnwick-ready" ]
}

# Makes the templates of both kinds, side by side (a 64-bit one takes about
# 14 s to boot).
wine_templates() {
  local arch pids=() status=0
  for arch in win64 win32; do
    (
      export VARNWICK_WINEARCH=$arch WINEARCH=$arch WINEPREFIX
      WINEPREFIX=$(wine_template_of "$arch")
      wine_prepare
    ) &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
  return $status
}

# Makes a fresh copy at $1 of the template of kind $2 (VARNWICK_WINEARCH when
# not given) the prefix of what follows: a test that runs beside others, or
# changes the game's registry value, has a prefix of its own. The prefix's
# DLLs (about 1.3 GB in a 64-bit prefix) are hard links to the template's,
# which Wine only reads; its registry files are copies, since Wine rewrites
# one that has more than one link in place.
wine_use_copy() {
  local copy=$1 arch=${2:-$VARNWICK_WINEARCH} template
  template=$(wine_template_of "$arch")
  wine_has_template "$arch" || {
    echo "no $arch template prefix at $template: run wine_templates of scripts/wine-env.sh first" >&2
    return 1
  }
  rm -rf "$copy"
  mkdir -p "$(dirname "$copy")"
  cp -al "$template" "$copy"
  local file
  for file in "$copy"/*.reg; do
    rm -f "$file" && cp -a "$template/${file##*/}" "$file"
  done
  export WINEPREFIX="$copy" VARNWICK_WINEPREFIX="$copy"
  export VARNWICK_WINEARCH="$arch" WINEARCH="$arch"
}

# Sets the game's folder in the prefix's registry as the game's 32-bit
# installer writes it, as a Windows path ($1): in the 32-bit view, which a
# 64-bit prefix keeps below Software\Wow6432Node.
wine_set_game_folder() {
  wine reg add 'HKLM\SOFTWARE\Ion Storm\Deus Ex - Invisible War' \
    /v ION_ROOT_PC /t REG_SZ /d "$1" /f /reg:32 >/dev/null 2>&1
}

# A fresh $1 holding a fresh copy of the template prefix ($1/prefix), whose
# registry names the game at C:\Games\Deus Ex - Invisible War, where the
# tests that compare the two programs lay the sample install, with its Wine
# server up for the whole test (wine_server_start), ended when the script
# ends (its EXIT trap): sets work, prefix, game and tools (the sample
# install's tools).
wine_game_work() {
  work=$1
  prefix="$work/prefix"
  rm -rf "$work"
  wine_use_copy "$prefix"
  trap 'wineserver -k 2>/dev/null || true' EXIT
  tools="$VARNWICK_ROOT/build/native/tools/sample_install"
  game="$prefix/drive_c/Games/Deus Ex - Invisible War"
  # A server that stays up writes the registry to system.reg, where the
  # Linux program reads it, only now and then: the value is set, and
  # written by a server that ends, first.
  wine_set_game_folder 'C:\Games\Deus Ex - Invisible War'
  wineserver -w
  wine_server_start
}

# Starts the prefix's Wine server for good, with the services and the desktop
# process that the first Wine program of a prefix would start, each in a
# session of its own and writing to nowhere. Otherwise they would inherit the
# output of whichever test happened to start first, and CTest would wait for
# them to close it until the server ended, charging that test with the wait.
# Needs DISPLAY (the desktop); xvfb_stop ends it all (wineserver -k).
# Then checks that the prefix is of the kind VARNWICK_WINEARCH names, as a
# 32-bit program sees it (under WoW64 or not), so that no suite runs in the
# other kind unnoticed.
wine_server_start() {
  setsid -w wineserver -p </dev/null >/dev/null 2>&1
  # Any program with a window starts the desktop process; this one ends at once.
  setsid -w wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
  wine_expect_kind
}

# Fails, saying so, unless a 32-bit program in the prefix finds itself in a
# prefix of the kind VARNWICK_WINEARCH names. $@: the command that runs the
# check program (build/win32/tests/e2e/prefix_kind.exe) there, for a test that
# runs Wine as another user; this prefix, as this user, when not given.
wine_expect_kind() {
  local seen
  [ $# -gt 0 ] || set -- env WINEPREFIX="$WINEPREFIX" wine "$root_dir/build/win32/tests/e2e/prefix_kind.exe"
  seen=$("$@" </dev/null 2>/dev/null | tr -d '\r') || true
  if [ "$seen" != "$VARNWICK_WINEARCH" ]; then
    echo "the Wine prefix should be $VARNWICK_WINEARCH, but a 32-bit program in it finds ${seen:-nothing (is build/win32 built?)}: $*" >&2
    return 1
  fi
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

# Ends the prefix's Wine server, then the Xvfb that xvfb_start started.
xvfb_stop() {
  wineserver -k 2>/dev/null || true
  xvfb_end
}

# Ends the Xvfb alone, for a caller whose Wine servers end on their own.
xvfb_end() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
