# Sourced by scripts/web/build, test and bench: where the browser's builds of
# SDL2 and its libraries are cached (static, built by
# scripts/lib/source-libraries.sh with Debian's Emscripten), and how the game
# is built and packed for a static web host.

LDZ_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$LDZ_REPO/scripts/lib/source-libraries.sh"
source "$LDZ_REPO/scripts/lib/version.sh"
LDZ_WEB_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/lumen-drift-zero/web
LDZ_WEB_PREFIX=$LDZ_WEB_CACHE/prefix
LDZ_WEB_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
LDZ_WEB_BUILD=$LDZ_REPO/build-web
LDZ_WEB_ZIP=$LDZ_WEB_BUILD/lumen-drift-zero-$(ldz_version)-web.zip

# Emscripten's JS tools need acorn, which Debian keeps in /usr/share/nodejs;
# a node that is not Debian's own does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten 3.1.6's output predates node's built-in fetch, which it would
# take for a browser's and then fail to read the .wasm from disk with.
ldz_node() {
  if node --no-experimental-fetch -e 0 >/dev/null 2>&1; then
    node --no-experimental-fetch "$@"
  else
    node "$@"
  fi
}

# The libraries as static archives linked into the .wasm. The sysroot's own
# sdl2-config.cmake would send find_package(SDL2) to Emscripten's SDL port,
# which downloads its sources: SDL2_DIR and the find root name ours instead.
web_library_target() {
  LDZ_LIB_LABEL="the browser"
  LDZ_LIB_CACHE=$LDZ_WEB_CACHE
  LDZ_LIB_LINKAGE=static
  LDZ_LIB_CMAKE_ARGS=(-DCMAKE_TOOLCHAIN_FILE="$LDZ_WEB_TOOLCHAIN" -DCMAKE_FIND_ROOT_PATH="$LDZ_WEB_PREFIX"
    -DSDL2_DIR="$LDZ_WEB_PREFIX/lib/cmake/SDL2" -DCMAKE_C_FLAGS=-Oz)
}

ensure_web_libraries() {
  web_library_target
  ensure_source_libraries
}

# build-web/, Release, for the browser; further cmake options may follow.
configure_web_build() {
  local folder=$1; shift
  cmake -S "$LDZ_REPO" -B "$folder" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$LDZ_WEB_TOOLCHAIN" -DCMAKE_FIND_ROOT_PATH="$LDZ_WEB_PREFIX" \
    -DSDL2_DIR="$LDZ_WEB_PREFIX/lib/cmake/SDL2" "$@" >/dev/null
}

# Every character the game can show: its own sources' text and the phase
# files, and printable ASCII for names and numbers.
shown_characters() {
  /usr/bin/python3 - "$LDZ_REPO" <<'PY'
import pathlib, sys
root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7f)}
for folder in ("game", "frame", "platform", "resource/stage"):
    for path in (root / folder).rglob("*"):
        if path.suffix in (".cpp", ".h", ".csv") and path.is_file():
            chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7e)
chars.add("\u3000")
print("".join(sorted(c for c in chars if c.isprintable() or c == "\u3000")))
PY
}

# The page's data: resource/ as the game reads it, with each WAV made Ogg
# Vorbis (the mixer decodes it built in; a tenth of the size), and IPAex
# Gothic cut down to the characters the game shows.
stage_web_data() {
  local data=$1 wav
  rm -rf "$data"
  mkdir -p "$data/resource/music" "$data/resource/config" "$data/fonts"
  cp -r "$LDZ_REPO/resource/image" "$LDZ_REPO/resource/stage" "$data/resource/"
  for wav in "$LDZ_REPO"/resource/music/*.wav; do
    oggenc -Q -q 3 -o "$data/resource/music/$(basename "${wav%.wav}").ogg" "$wav"
  done
  shown_characters >"$LDZ_WEB_BUILD/shown-characters.txt"
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf \
    --text-file="$LDZ_WEB_BUILD/shown-characters.txt" --output-file="$data/fonts/game.ttf" \
    --layout-features='*'
}

# The licence texts of what the page ships.
copy_web_licences() {
  local out=$1
  mkdir -p "$out"
  cp "$LDZ_WEB_PREFIX"/licences/* "$out"/
  cp /usr/share/doc/fonts-ipaexfont-gothic/copyright "$out/IPAexGothic-copyright.txt"
  cp /usr/share/doc/newlib-source/copyright "$out/newlib-fdlibm-copyright.txt"
}

# build-web/lumen-drift-zero-<version>-web.zip: index.html, the .js, .wasm
# and .data at its top, as a static host serves them.
pack_web_zip() {
  local staging=$LDZ_WEB_BUILD/zip
  rm -rf "$staging" "$LDZ_WEB_ZIP"
  mkdir -p "$staging"
  cp "$LDZ_WEB_BUILD/lumen-drift-zero.html" "$staging/index.html"
  cp "$LDZ_WEB_BUILD"/lumen-drift-zero.{js,wasm,data} "$staging/"
  copy_web_licences "$staging/licences"
  (cd "$staging" && zip -q -r -X "$LDZ_WEB_ZIP" .)
}

# The bytes a web server sends for the .wasm, .data and .js when it
# compresses them with gzip, one "name bytes" a line and the sum last.
served_sizes() {
  local folder=$1 f size total=0
  for f in lumen-drift-zero.wasm lumen-drift-zero.data lumen-drift-zero.js; do
    size=$(gzip -9 -c "$folder/$f" | wc -c)
    total=$((total + size))
    echo "$f $size"
  done
  echo "total $total"
}

# Build jobs: the machine's cores, at most 6 (a machine shared with other builds).
ldz_jobs() {
  local n
  n=$(nproc)
  echo $((n < 6 ? n : 6))
}
