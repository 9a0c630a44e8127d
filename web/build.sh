#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site (a static folder:
# index.html, the wasm module, its data and the navigation library's modules).
#   web/build.sh            install what is missing, then build
#   web/build.sh --deps     only what the build needs first (packages, sources, npm modules)
# Everything comes from Debian packages, Debian source packages (apt-get source)
# and the npm registry (web/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${ROADSIDE_WEB_BUILD:-$ROOT/build-web}
SRC=$OUT/src   # unpacked source packages
DEPS=$OUT/deps # what is generated from the sources (sqlite3.c)
JOBS=$(nproc 2>/dev/null || echo 2)
[ "$JOBS" -gt 6 ] && JOBS=6

# The last four are header-only libraries the game includes.
WEB_PACKAGES=(emscripten chromium dpkg-dev tcl cmake ninja-build fonts-dejavu-core
  libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev)
SOURCE_PACKAGES=(libsdl2 bullet sqlite3 imgui)

# emcc runs its JavaScript tools with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
export DEBIAN_FRONTEND=noninteractive

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=()
  for p in "${WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq || true
  as_root apt-get install -y -qq "${missing[@]}" >/dev/null
}

# apt-get source needs a deb-src entry for the suite the machine runs.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return 0; fi
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "Adding the Debian source entry for $suite"
  as_root tee /etc/apt/sources.list.d/roadside-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root apt-get update -qq
}

fetch_sources() {
  mkdir -p "$SRC"
  local need=0
  for p in "${SOURCE_PACKAGES[@]}"; do
    ls "$SRC"/"${p}"_*.dsc >/dev/null 2>&1 || need=1
  done
  if [ $need -eq 1 ]; then
    ensure_deb_src
    (cd "$SRC" && apt-get source -qq --download-only "${SOURCE_PACKAGES[@]}" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  fi
  # The upstream trees are enough: Debian's patches are for its own packaging.
  for tarball in "$SRC"/*.orig.tar.*; do
    case "$tarball" in *-www.tar.* | *.unpacked) continue ;; esac
    local stamp="$tarball.unpacked"
    [ -f "$stamp" ] || { tar -C "$SRC" -xf "$tarball" && touch "$stamp"; }
  done
}

src_dir() { # the unpacked folder of a source package, by its name's start
  find "$SRC" -maxdepth 1 -mindepth 1 -type d -iname "$1*" | head -n1
}

# SQLite's source package is its full tree: the single-file form is generated (with tclsh).
build_sqlite_amalgamation() {
  [ -f "$DEPS/sqlite/sqlite3.c" ] && return 0
  local dir
  dir=$(src_dir sqlite3)
  echo "Generating sqlite3.c ($dir)"
  mkdir -p "$OUT/sqlite-gen" "$DEPS/sqlite"
  (cd "$OUT/sqlite-gen" && "$dir/configure" --disable-tcl >/dev/null 2>&1 && make -j "$JOBS" sqlite3.c >/dev/null 2>&1)
  cp "$OUT/sqlite-gen/sqlite3.c" "$OUT/sqlite-gen/sqlite3.h" "$DEPS/sqlite/"
}

npm_packages() {
  if [ ! -d web/node_modules/@recast-navigation/wasm ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

deps() {
  ensure_packages
  fetch_sources
  build_sqlite_amalgamation
  npm_packages
}

game() {
  emcmake cmake -S web -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DROADSIDE_WEB_DEPS="$DEPS" \
    -DSDL_SOURCE="$(src_dir SDL2)" -DBULLET_SOURCE="$(src_dir bullet3)" -DIMGUI_SOURCE="$(src_dir imgui)" >/dev/null
  cmake --build "$OUT/game" -j "$JOBS"
  # The static folder: the page, its scripts, the module and the navigation library.
  local site=$OUT/site
  rm -rf "$site"
  mkdir -p "$site/lib/core" "$site/lib/wasm"
  cp web/index.html web/main.js web/nav_port.js "$site/"
  cp "$OUT/game/roadside.js" "$OUT/game/roadside.wasm" "$OUT/game/roadside.data" "$site/"
  local nav=web/node_modules/@recast-navigation
  cp "$nav/core/dist/index.mjs" "$nav/core/LICENSE" "$site/lib/core/"
  cp "$nav/wasm/dist/recast-navigation.wasm.js" "$nav/wasm/dist/recast-navigation.wasm.wasm" "$nav/wasm/LICENSE" "$site/lib/wasm/"
  echo "Built $site"
}

case "${1:-}" in
  --deps) deps ;;
  "") deps; game ;;
  *) echo "usage: web/build.sh [--deps]" >&2; exit 2 ;;
esac
