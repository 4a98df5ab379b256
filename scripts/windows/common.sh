# Sourced by scripts/windows/build, test and bench: where the Windows builds of
# SDL2 and its libraries are cached (built by scripts/lib/source-libraries.sh
# with MinGW-w64), and how the game is built, packed and run under wine.

LDZ_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$LDZ_REPO/scripts/lib/source-libraries.sh"
source "$LDZ_REPO/scripts/lib/version.sh"
LDZ_WINDOWS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/lumen-drift-zero/windows
LDZ_WINDOWS_PREFIX=$LDZ_WINDOWS_CACHE/prefix
LDZ_WINDOWS_TOOLCHAIN=$LDZ_REPO/scripts/windows/toolchain.cmake
export LDZ_WINDOWS_PREFIX

# The libraries as DLLs beside the exe, with GCC's runtime linked into them.
windows_library_target() {
  LDZ_LIB_LABEL=Windows
  LDZ_LIB_CACHE=$LDZ_WINDOWS_CACHE
  LDZ_LIB_LINKAGE=shared
  LDZ_LIB_CMAKE_ARGS=(-DCMAKE_TOOLCHAIN_FILE="$LDZ_WINDOWS_TOOLCHAIN" -DLDZ_WINDOWS_PREFIX="$LDZ_WINDOWS_PREFIX"
    -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc)
}

ensure_windows_libraries() {
  windows_library_target
  ensure_source_libraries
}

LDZ_WINDOWS_BUILD=$LDZ_REPO/build-windows
LDZ_WINDOWS_ZIP=$LDZ_WINDOWS_BUILD/lumen-drift-zero-$(ldz_version)-windows-x86_64.zip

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

# build-windows/lumen-drift-zero-<version>-windows-x86_64.zip, from the built exe.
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

# The game's settings folder inside the prefix (%APPDATA%\lumen-drift-zero).
# Wine takes APPDATA from the prefix, not from the environment, so tests and
# benchmarks start from none instead of pointing APPDATA at a scratch folder:
# a settings.ini with fullscreen or other keys in it must not steer them.
clear_wine_settings() {
  rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/lumen-drift-zero
}

# Google Benchmark for the Windows pacing benchmark (scripts/windows/bench
# only), from Debian's source package into the same prefix, stamped apart.
ensure_windows_benchmark() {
  ensure_windows_libraries
  local dsc stamp=$LDZ_WINDOWS_PREFIX/benchmark-built-from.txt
  dsc=$(source_version benchmark)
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
