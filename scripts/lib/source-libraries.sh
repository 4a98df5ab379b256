# Sourced by the scripts that build the game for another system (Windows, the
# browser, a portable Linux folder): SDL2, FreeType, SDL2_image, SDL2_mixer
# and SDL2_ttf built from Debian's own source packages (apt-get source) into a
# prefix in a cache outside the work tree, so that every clone shares them.
# A stamp of the source versions rebuilds a prefix when Debian ships another
# version.
#
# A target names itself by setting, before ensure_source_libraries:
#   LDZ_LIB_LABEL      "Windows", "the browser" ... (for messages)
#   LDZ_LIB_CACHE      its cache folder: src/, build/ and prefix/ go there
#   LDZ_LIB_LINKAGE    shared or static: how SDL2 and its libraries are built
#                      (FreeType is always linked into SDL2_ttf)
#   LDZ_LIB_CMAKE_ARGS an array of further cmake options (toolchain, flags)

LDZ_SOURCE_LIBRARIES=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf)
LDZ_DEB_SRC_FILE=/etc/apt/sources.list.d/lumen-drift-zero-sources

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The machine's deb entries, each again as deb-src: deb822 stanzas from
# *.sources and one-line entries from *.list. Comments are left out.
mirrored_deb822_entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    [ "$f" = "$LDZ_DEB_SRC_FILE.sources" ] && continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        keep = 0; out = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^[ \t]*#/) continue
          if ($i ~ /^Types:/) {
            if ($i ~ /[ \t]deb([ \t]|$)/) keep = 1
            out = out "Types: deb-src\n"
          } else if ($i ~ /^Enabled:[ \t]*no/) {
            keep = 0; break
          } else {
            out = out $i "\n"
          }
        }
        if (keep) printf "%s\n", out
      }' "$f"
  done
}
mirrored_list_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    [ "$f" = "$LDZ_DEB_SRC_FILE.list" ] && continue
    sed -n 's/^[ \t]*deb[ \t]/deb-src /p' "$f"
  done
}

# Writes the deb-src entries (only when they changed) and reads the indexes.
add_source_entries() {
  local changed=0 content
  content=$(mirrored_deb822_entries)
  if [ -n "$content" ] && ! cmp -s <(printf '%s\n' "$content") "$LDZ_DEB_SRC_FILE.sources"; then
    printf '%s\n' "$content" | as_root tee "$LDZ_DEB_SRC_FILE.sources" >/dev/null
    changed=1
  fi
  content=$(mirrored_list_entries)
  if [ -n "$content" ] && ! cmp -s <(printf '%s\n' "$content") "$LDZ_DEB_SRC_FILE.list"; then
    printf '%s\n' "$content" | as_root tee "$LDZ_DEB_SRC_FILE.list" >/dev/null
    changed=1
  fi
  if [ "$changed" -eq 1 ] || ! apt-get source --print-uris "${LDZ_SOURCE_LIBRARIES[0]}" >/dev/null 2>&1; then
    # A third-party source without sources fails its part only; Debian's are what we need.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
      echo "warning: apt-get update reported errors; going on with the indexes it read" >&2
  fi
}

# The .dsc that apt-get source would fetch for a source package, which names its version.
source_version() {
  apt-get source --print-uris "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }' |
    grep . || { echo "error: apt-get source cannot find the source of $1" >&2; return 1; }
}

# One line a package of LDZ_SOURCE_LIBRARIES.
source_versions() {
  local p
  for p in "${LDZ_SOURCE_LIBRARIES[@]}"; do
    source_version "$p" || return 1
  done
}

# The unpacked source folder of a source package, in the cache.
source_folder() {
  local dsc=$1 name version
  name=${dsc%%_*}
  version=${dsc#*_}; version=${version%.dsc}; version=${version#*:}; version=${version%-*}
  version=${version%+dfsg*}; version=${version%+ds*}
  ls -d "$LDZ_LIB_CACHE/src/$name"-[0-9]* 2>/dev/null | grep -F -- "-$version" | head -n1 | grep . ||
    { echo "error: apt-get source unpacked no folder for $dsc in $LDZ_LIB_CACHE/src" >&2; return 1; }
}

# cmake for a library of the prefix: Release, no tests or samples; the
# target's own options first, then the library's.
build_dependency() {
  local name=$1 source=$2; shift 2
  local build=$LDZ_LIB_CACHE/build/$name log=$LDZ_LIB_CACHE/build/$name.log
  echo "== building $name for $LDZ_LIB_LABEL"
  if ! { cmake -S "$source" -B "$build" -G "Unix Makefiles" "${LDZ_LIB_CMAKE_ARGS[@]}" \
           -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$LDZ_LIB_CACHE/prefix" "$@" &&
         cmake --build "$build" -j"$(nproc)" && cmake --install "$build"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "error: building $name for $LDZ_LIB_LABEL failed; the whole log is $log" >&2
    return 1
  fi
}

# SDL2_image 2.6.3 installs a CMake config that asks for the JPEG and PNG
# packages whenever those formats are on, though with the stb backend
# stb_image decodes them and nothing needs linking: the config is taught that.
patch_image_config() {
  local config=$LDZ_LIB_CACHE/prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
  sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$config"
  grep -q 'if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB' "$config" ||
    { echo "error: $config is not the one expected; look at its JPEG and PNG lookups" >&2; return 1; }
}

# The licence texts shipped beside the libraries: each package's own, and
# Debian's copyright file, which names the notices of the code bundled inside.
copy_dependency_licences() {
  local out=$LDZ_LIB_CACHE/prefix/licences folder name f
  mkdir -p "$out"
  for folder in "$@"; do
    name=$(basename "$folder"); name=${name%-[0-9]*}
    for f in LICENSE.txt COPYING.txt docs/FTL.TXT docs/LICENSE.TXT; do
      [ -e "$folder/$f" ] && cp "$folder/$f" "$out/$name-$(basename "$f")"
    done
    cp "$folder/debian/copyright" "$out/$name-debian-copyright.txt"
  done
}

# Fetches and builds SDL2, FreeType, SDL2_image, SDL2_mixer and SDL2_ttf into
# $LDZ_LIB_CACHE/prefix, unless it was built from these very versions with
# these very options. PNG and JPEG are read by stb_image, Ogg Vorbis by
# stb_vorbis and MP3 by dr_mp3, all built in: nothing else to ship.
ensure_source_libraries() {
  # One build at a time per cache: a second script waits, then finds it done.
  mkdir -p "$LDZ_LIB_CACHE"
  (
    flock 9
    build_source_libraries_unlocked
  ) 9>"$LDZ_LIB_CACHE/.lock"
}

build_source_libraries_unlocked() {
  add_source_entries
  local prefix=$LDZ_LIB_CACHE/prefix versions stamp=$LDZ_LIB_CACHE/prefix/built-from.txt shared=OFF
  [ "$LDZ_LIB_LINKAGE" = shared ] && shared=ON
  versions=$(source_versions)
  # The options name files in the checkout (the toolchain file); the stamp
  # names them from the checkout's root, so every clone shares one build.
  local root options
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  options=${LDZ_LIB_CMAKE_ARGS[*]}
  versions+=$'\n'"linkage: $LDZ_LIB_LINKAGE; options: ${options//$root\//}"
  if [ -e "$stamp" ] && [ "$(cat "$stamp")" = "$versions" ]; then
    return 0
  fi
  echo "== fetching and building the libraries for $LDZ_LIB_LABEL into $LDZ_LIB_CACHE"
  rm -rf "$LDZ_LIB_CACHE/src" "$LDZ_LIB_CACHE/build" "$prefix"
  mkdir -p "$LDZ_LIB_CACHE/src" "$LDZ_LIB_CACHE/build"
  (cd "$LDZ_LIB_CACHE/src" && apt-get source -q "${LDZ_SOURCE_LIBRARIES[@]}" >/dev/null)
  local dsc sdl freetype image mixer ttf sdl_linkage=(-DSDL_SHARED=ON -DSDL_STATIC=OFF)
  [ "$shared" = OFF ] && sdl_linkage=(-DSDL_SHARED=OFF -DSDL_STATIC=ON)
  for dsc in $versions; do
    case "$dsc" in
      libsdl2_*) sdl=$(source_folder "$dsc") ;;
      freetype_*) freetype=$(source_folder "$dsc") ;;
      libsdl2-image_*) image=$(source_folder "$dsc") ;;
      libsdl2-mixer_*) mixer=$(source_folder "$dsc") ;;
      libsdl2-ttf_*) ttf=$(source_folder "$dsc") ;;
    esac
  done
  build_dependency SDL2 "$sdl" "${sdl_linkage[@]}" -DSDL_TEST=OFF -DSDL_TESTS=OFF
  build_dependency freetype "$freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_dependency SDL2_image "$image" -DBUILD_SHARED_LIBS=$shared -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF
  patch_image_config
  build_dependency SDL2_mixer "$mixer" -DBUILD_SHARED_LIBS=$shared -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=ON \
    -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  build_dependency SDL2_ttf "$ttf" -DBUILD_SHARED_LIBS=$shared -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  copy_dependency_licences "$sdl" "$freetype" "$image" "$mixer" "$ttf"
  printf '%s\n' "$versions" >"$stamp"
}
