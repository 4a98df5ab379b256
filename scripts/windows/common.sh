# Sourced by scripts/windows/build, test and bench: where the Windows builds of
# SDL2 and its libraries are cached, and how they are fetched and cross-built.
#
# The libraries come from Debian's own source packages (apt-get source), built
# once with MinGW-w64 into a prefix in the cache, outside the work tree, so
# that every clone shares them; a stamp of the source versions rebuilds them
# when Debian ships another version.

LDZ_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
LDZ_WINDOWS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/lumen-drift-zero/windows
LDZ_WINDOWS_PREFIX=$LDZ_WINDOWS_CACHE/prefix
LDZ_WINDOWS_TOOLCHAIN=$LDZ_REPO/scripts/windows/toolchain.cmake
export LDZ_WINDOWS_PREFIX
# Debian's source packages of the libraries, in the order they are built.
LDZ_WINDOWS_SOURCES=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf)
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
  if [ "$changed" -eq 1 ] || ! apt-get source --print-uris "${LDZ_WINDOWS_SOURCES[0]}" >/dev/null 2>&1; then
    # A third-party source without sources fails its part only; Debian's are what we need.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
      echo "warning: apt-get update reported errors; going on with the indexes it read" >&2
  fi
}

# One line a package: the .dsc that apt-get source would fetch, which names its version.
source_versions() {
  local p
  for p in "${LDZ_WINDOWS_SOURCES[@]}"; do
    apt-get source --print-uris "$p" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }' |
      grep . || { echo "error: apt-get source cannot find the source of $p" >&2; return 1; }
  done
}

# The unpacked source folder of a source package, in the cache.
source_folder() {
  local dsc=$1 name version
  name=${dsc%%_*}
  version=${dsc#*_}; version=${version%.dsc}; version=${version#*:}; version=${version%-*}
  version=${version%+dfsg*}; version=${version%+ds*}
  ls -d "$LDZ_WINDOWS_CACHE/src/$name"-[0-9]* 2>/dev/null | grep -F -- "-$version" | head -n1 | grep . ||
    { echo "error: apt-get source unpacked no folder for $dsc in $LDZ_WINDOWS_CACHE/src" >&2; return 1; }
}

# cmake for a library of the prefix: Release, static runtime, no tests or samples.
build_dependency() {
  local name=$1 source=$2; shift 2
  local build=$LDZ_WINDOWS_CACHE/build/$name log=$LDZ_WINDOWS_CACHE/build/$name.log
  echo "== building $name for Windows"
  if ! { cmake -S "$source" -B "$build" -G "Unix Makefiles" \
           -DCMAKE_TOOLCHAIN_FILE="$LDZ_WINDOWS_TOOLCHAIN" -DLDZ_WINDOWS_PREFIX="$LDZ_WINDOWS_PREFIX" \
           -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$LDZ_WINDOWS_PREFIX" \
           -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc" "$@" &&
         cmake --build "$build" -j2 && cmake --install "$build"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "error: building $name for Windows failed; the whole log is $log" >&2
    return 1
  fi
}

# SDL2_image 2.6.3 installs a CMake config that asks for the JPEG and PNG
# packages whenever those formats are on, though with the stb backend
# stb_image decodes them and nothing needs linking: the config is taught that.
patch_image_config() {
  local config=$LDZ_WINDOWS_PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
  sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$config"
  grep -q 'if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB' "$config" ||
    { echo "error: $config is not the one expected; look at its JPEG and PNG lookups" >&2; return 1; }
}

# Fetches and cross-builds SDL2, FreeType, SDL2_image, SDL2_mixer and SDL2_ttf
# into the prefix, unless it was built from these very versions.
ensure_windows_libraries() {
  add_source_entries
  local versions stamp=$LDZ_WINDOWS_PREFIX/built-from.txt
  versions=$(source_versions)
  if [ -e "$stamp" ] && [ "$(cat "$stamp")" = "$versions" ]; then
    return 0
  fi
  echo "== fetching and cross-building the Windows libraries into $LDZ_WINDOWS_CACHE"
  rm -rf "$LDZ_WINDOWS_CACHE/src" "$LDZ_WINDOWS_CACHE/build" "$LDZ_WINDOWS_PREFIX"
  mkdir -p "$LDZ_WINDOWS_CACHE/src" "$LDZ_WINDOWS_CACHE/build"
  (cd "$LDZ_WINDOWS_CACHE/src" && apt-get source -q "${LDZ_WINDOWS_SOURCES[@]}" >/dev/null)
  local dsc sdl freetype image mixer ttf
  for dsc in $versions; do
    case "$dsc" in
      libsdl2_*) sdl=$(source_folder "$dsc") ;;
      freetype_*) freetype=$(source_folder "$dsc") ;;
      libsdl2-image_*) image=$(source_folder "$dsc") ;;
      libsdl2-mixer_*) mixer=$(source_folder "$dsc") ;;
      libsdl2-ttf_*) ttf=$(source_folder "$dsc") ;;
    esac
  done
  build_dependency SDL2 "$sdl" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF
  build_dependency freetype "$freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_dependency SDL2_image "$image" -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  patch_image_config
  build_dependency SDL2_mixer "$mixer" -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=ON \
    -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  build_dependency SDL2_ttf "$ttf" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  copy_dependency_licences "$sdl" "$freetype" "$image" "$mixer" "$ttf"
  printf '%s\n' "$versions" >"$stamp"
}

# The licence texts shipped beside the DLLs: each package's own, and Debian's
# copyright file, which names the notices of the code bundled inside.
copy_dependency_licences() {
  local out=$LDZ_WINDOWS_PREFIX/licences folder name
  mkdir -p "$out"
  for folder in "$@"; do
    name=$(basename "$folder"); name=${name%-[0-9]*}
    for f in LICENSE.txt COPYING.txt docs/FTL.TXT docs/LICENSE.TXT; do
      [ -e "$folder/$f" ] && cp "$folder/$f" "$out/$name-$(basename "$f")"
    done
    cp "$folder/debian/copyright" "$out/$name-debian-copyright.txt"
  done
}

LDZ_WINDOWS_BUILD=$LDZ_REPO/build-windows
LDZ_WINDOWS_ZIP=$LDZ_WINDOWS_BUILD/lumen-drift-zero-windows-x86_64.zip

# build-windows/, Release, for Windows x86-64; further cmake options may follow.
configure_windows_build() {
  cmake -S "$LDZ_REPO" -B "$LDZ_WINDOWS_BUILD" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$LDZ_WINDOWS_TOOLCHAIN" -DLDZ_WINDOWS_PREFIX="$LDZ_WINDOWS_PREFIX" "$@" >/dev/null
}

LDZ_SHIPPED_DLLS=(SDL2.dll SDL2_image.dll SDL2_mixer.dll SDL2_ttf.dll)

# The DLLs a Windows program or DLL imports, one a line.
imported_dlls() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# Fails when the exe or a shipped DLL imports a DLL that is neither shipped
# nor part of Windows itself (the MinGW runtime above all: it is linked in).
check_imports() {
  local folder=$1 file dll bad=0
  for file in "$folder"/*.exe "$folder"/*.dll; do
    while read -r dll; do
      case "${dll,,}" in
        sdl2.dll|sdl2_image.dll|sdl2_mixer.dll|sdl2_ttf.dll) ;;
        kernel32.dll|user32.dll|gdi32.dll|msvcrt.dll|advapi32.dll|shell32.dll|ole32.dll|oleaut32.dll) ;;
        imm32.dll|version.dll|setupapi.dll|winmm.dll|shlwapi.dll|cfgmgr32.dll|hid.dll|dinput8.dll) ;;
        api-ms-win-*.dll) ;;
        *) echo "error: $(basename "$file") needs $dll, which is not shipped and not part of Windows" >&2; bad=1 ;;
      esac
    done < <(imported_dlls "$file")
  done
  return $bad
}

# The licence texts of what the zip ships, into folder.
copy_licences() {
  local out=$1
  mkdir -p "$out"
  cp "$LDZ_WINDOWS_PREFIX"/licences/* "$out"/
  cp /usr/share/doc/fonts-ipaexfont-gothic/copyright "$out/IPAexGothic-copyright.txt"
  cp /usr/share/doc/newlib-source/copyright "$out/newlib-fdlibm-copyright.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$out/mingw-w64-runtime-copyright.txt"
  cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$out/gcc-runtime-copyright.txt"
  cat >"$out/README.txt" <<'TEXT'
Licences of what ships with Lumen Drift Zero for Windows

SDL2.dll          libsdl2-LICENSE.txt (zlib licence); libsdl2-debian-copyright.txt
SDL2_image.dll    libsdl2-image-LICENSE.txt (zlib licence); stb_image, which decodes
                  PNG and JPEG inside it: libsdl2-image-debian-copyright.txt
SDL2_mixer.dll    libsdl2-mixer-LICENSE.txt (zlib licence); stb_vorbis (Ogg), dr_mp3
                  (MP3) and dr_flac (FLAC) built into it, public domain or MIT-0:
                  libsdl2-mixer-debian-copyright.txt
SDL2_ttf.dll      libsdl2-ttf-LICENSE.txt (zlib licence); FreeType, linked into it:
                  freetype-FTL.TXT (the FreeType Project Licence, the one chosen
                  here) and freetype-debian-copyright.txt
lumen-drift-zero.exe
                  the sine, cosine and arc tangent of newlib's libm (Sun's fdlibm):
                  newlib-fdlibm-copyright.txt (the notice of Sun Microsystems);
                  the MinGW-w64 runtime and winpthreads linked in:
                  mingw-w64-runtime-copyright.txt; GCC's runtime libraries under
                  the GCC Runtime Library Exception: gcc-runtime-copyright.txt
fonts/ipaexg.ttf  IPAexGothic-copyright.txt (IPA Font License v1.0)
TEXT
}

# build-windows/lumen-drift-zero-windows-x86_64.zip, from the built exe.
pack_windows_zip() {
  local staging=$LDZ_WINDOWS_BUILD/zip top part dll
  top=$staging/lumen-drift-zero
  rm -rf "$staging" "$LDZ_WINDOWS_ZIP"
  mkdir -p "$top/resource/config" "$top/fonts"
  cp "$LDZ_WINDOWS_BUILD/lumen-drift-zero.exe" "$top/"
  x86_64-w64-mingw32-strip "$top/lumen-drift-zero.exe"
  for dll in "${LDZ_SHIPPED_DLLS[@]}"; do
    cp "$LDZ_WINDOWS_PREFIX/bin/$dll" "$top/"
    x86_64-w64-mingw32-strip --strip-unneeded "$top/$dll"
  done
  check_imports "$top"
  # The resources the game reads; config/ stays empty: the game writes its lists there.
  for part in image music stage icon; do
    cp -r "$LDZ_REPO/resource/$part" "$top/resource/"
  done
  cp /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf "$top/fonts/"
  sed 's/$/\r/' "$LDZ_REPO/scripts/windows/README-windows.txt" >"$top/README-windows.txt"
  copy_licences "$top/licences"
  (cd "$staging" && zip -q -r -X "$LDZ_WINDOWS_ZIP" lumen-drift-zero)
}

# Wine for the tests: a prefix of our own in the cache, made once (about 17 s);
# no download of Mono or Gecko (mscoree, mshtml off); no debug chatter; the
# DLLs of the prefix on the program search path.
LDZ_WINEPREFIX=$LDZ_WINDOWS_CACHE/wine
export_wine_environment() {
  export WINEPREFIX=$LDZ_WINEPREFIX
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEDEBUG=-all
  # A Unix path as wine's Z: drive sees it.
  local bin=$LDZ_WINDOWS_PREFIX/bin
  export WINEPATH="Z:${bin//\//\\}"
}

ensure_wine_prefix() {
  export_wine_environment
  [ -e "$WINEPREFIX/system.reg" ] && return 0
  echo "== making the wine prefix $WINEPREFIX (once)"
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
}

# Google Benchmark for the Windows pacing benchmark (scripts/windows/bench
# only), from Debian's source package into the same prefix, stamped apart.
ensure_windows_benchmark() {
  ensure_windows_libraries
  local dsc stamp=$LDZ_WINDOWS_PREFIX/benchmark-built-from.txt
  dsc=$(apt-get source --print-uris benchmark 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }')
  [ -n "$dsc" ] || { echo "error: apt-get source cannot find the source of benchmark" >&2; return 1; }
  if [ -e "$stamp" ] && [ "$(cat "$stamp")" = "$dsc" ]; then
    return 0
  fi
  rm -rf "$LDZ_WINDOWS_CACHE/src/benchmark-"* "$LDZ_WINDOWS_CACHE/src/benchmark_"*
  (cd "$LDZ_WINDOWS_CACHE/src" && apt-get source -q benchmark >/dev/null)
  # Debian's source reads no version from git; GIT_VERSION 0.0.0 makes it take the project's own.
  build_dependency benchmark "$(source_folder "$dsc")" -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF \
    -DBENCHMARK_ENABLE_INSTALL=ON -DBENCHMARK_INSTALL_DOCS=OFF -DGIT_VERSION=0.0.0
  printf '%s\n' "$dsc" >"$stamp"
}
