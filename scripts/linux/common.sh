# Sourced by scripts/linux/build, test and release: how the Linux downloads
# are made (the .deb packages for amd64 and arm64, the portable folder) and
# tried (in fresh Debian 12 chroots, under Xvfb).

LDZ_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$LDZ_REPO/scripts/lib/source-libraries.sh"
source "$LDZ_REPO/scripts/lib/version.sh"
LDZ_VERSION=$(ldz_version)
LDZ_LINUX_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/lumen-drift-zero/linux

# One build folder a target: the .deb's amd64 and arm64 builds, the portable folder's.
linux_build_folder() {   # amd64 | arm64 | portable
  echo "$LDZ_REPO/build-linux-$1"
}
deb_file() {   # amd64 | arm64
  echo "$(linux_build_folder "$1")/lumen-drift-zero_${LDZ_VERSION}_$1.deb"
}
LDZ_PORTABLE_NAME=lumen-drift-zero-$LDZ_VERSION-linux-x86_64
portable_file() {
  echo "$(linux_build_folder portable)/$LDZ_PORTABLE_NAME.tar.gz"
}

# Debian's hardening flags (lintian looks for them): stack protector,
# fortified functions, read-only relocations bound at start.
LDZ_HARDENING_CXX="-fstack-protector-strong -D_FORTIFY_SOURCE=2"
LDZ_HARDENING_LD="-Wl,-z,relro -Wl,-z,now"

# The build for the .deb of an architecture, in Release under /usr, the
# launcher in /usr/games as Debian has games; further cmake options may follow.
configure_deb_build() {   # amd64 | arm64, options...
  local arch=$1; shift
  local cross=()
  [ "$arch" = arm64 ] && cross=(-DCMAKE_TOOLCHAIN_FILE="$LDZ_REPO/scripts/linux/aarch64.cmake")
  cmake -S "$LDZ_REPO" -B "$(linux_build_folder "$arch")" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    "${cross[@]}" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DLDZ_PACKAGE_DEB=ON \
    -DCMAKE_C_FLAGS="$LDZ_HARDENING_CXX" -DCMAKE_CXX_FLAGS="$LDZ_HARDENING_CXX" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDZ_HARDENING_LD" "$@" >/dev/null
}

# Builds the .deb of an architecture and checks it with lintian: an error fails.
build_deb() {   # amd64 | arm64
  local arch=$1 build
  build=$(linux_build_folder "$arch")
  # Tests off: the arm64 folder is also the tests' (test_arm64), and only what is installed is needed here.
  configure_deb_build "$arch" -DLDZ_BUILD_TESTS=OFF
  cmake --build "$build" -j2
  rm -f "$(deb_file "$arch")"
  # dpkg-shlibdeps looks up the libraries of the package's architecture, not the machine's.
  local cross_env=()
  [ "$arch" = arm64 ] && cross_env=(DEB_HOST_ARCH=arm64 CC=aarch64-linux-gnu-gcc)
  (cd "$build" && env "${cross_env[@]}" cpack -G DEB >/dev/null) ||
    { echo "error: cpack failed; see $build/_CPack_Packages" >&2; return 1; }
  [ -e "$(deb_file "$arch")" ] || { echo "error: cpack made no $(deb_file "$arch")" >&2; return 1; }
  echo "== lintian $(basename "$(deb_file "$arch")")"
  lintian --fail-on error "$(deb_file "$arch")"
}

# The portable folder's SDL2 and its libraries, shared, from Debian's sources.
ensure_portable_libraries() {
  LDZ_LIB_LABEL="the portable Linux folder"
  LDZ_LIB_CACHE=$LDZ_LINUX_CACHE/portable
  LDZ_LIB_LINKAGE=shared
  # FreeType goes into SDL2_ttf from the prefix, not the machine's shared one
  # (which would need libpng, brotli ... on the player's system): the prefix
  # is searched first, and the static FreeType is made fit for a shared library.
  LDZ_LIB_CMAKE_ARGS=(-DCMAKE_PREFIX_PATH="$LDZ_LINUX_CACHE/portable/prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
  ensure_source_libraries
}
LDZ_PORTABLE_PREFIX=$LDZ_LINUX_CACHE/portable/prefix
LDZ_PORTABLE_LIBRARIES=(libSDL2-2.0.so.0 libSDL2_image-2.0.so.0 libSDL2_mixer-2.0.so.0 libSDL2_ttf-2.0.so.0)

# The game for the portable folder, in Release against those libraries; the
# C++ runtime linked in, so that the player's system needs only glibc.
build_portable_game() {
  local build
  build=$(linux_build_folder portable)
  cmake -S "$LDZ_REPO" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DLDZ_PORTABLE=ON \
    -DCMAKE_PREFIX_PATH="$LDZ_PORTABLE_PREFIX" -DCMAKE_EXE_LINKER_FLAGS="-static-libstdc++ -static-libgcc" >/dev/null
  cmake --build "$build" -j2 --target lumen-drift-zero
}

# The newest glibc symbol version that the files need, as 2.NN.
needed_glibc() {
  objdump -T "$@" | sed -n 's/.*GLIBC_\([0-9][0-9.]*\).*/\1/p' | sort -V | tail -n1
}

# Fails when a file needs a library that is neither shipped in lib/ nor part of glibc.
check_portable_needs() {
  local folder=$1 file lib bad=0
  for file in "$folder/lumen-drift-zero" "$folder"/lib/*.so*; do
    while read -r lib; do
      case "$lib" in
        libc.so.6|libm.so.6|libdl.so.2|libpthread.so.0|librt.so.1|ld-linux-x86-64.so.2) ;;
        libSDL2-2.0.so.0|libSDL2_image-2.0.so.0|libSDL2_mixer-2.0.so.0|libSDL2_ttf-2.0.so.0) ;;
        *) echo "error: $(basename "$file") needs $lib, which is neither shipped nor part of glibc" >&2; bad=1 ;;
      esac
    done < <(objdump -p "$file" | awk '$1 == "NEEDED" { print $2 }')
  done
  return $bad
}

# The licence texts of what the portable folder ships, into folder.
copy_portable_licences() {
  local out=$1
  mkdir -p "$out"
  cp "$LDZ_PORTABLE_PREFIX"/licences/* "$out"/
  cp /usr/share/doc/fonts-ipaexfont-gothic/copyright "$out/IPAexGothic-copyright.txt"
  cp /usr/share/doc/newlib-source/copyright "$out/newlib-fdlibm-copyright.txt"
  cp /usr/share/doc/libsimpleini-dev/copyright "$out/SimpleIni-copyright.txt"
  cp /usr/share/doc/libstdc++6/copyright "$out/gcc-runtime-copyright.txt"
  cat >"$out/README.txt" <<'TEXT'
Licences of what ships with Lumen Drift Zero for Linux (portable folder)

lumen-drift-zero  the game: all rights reserved by its developers; inside it
                  the sine, cosine and arc tangent of newlib's libm (Sun's
                  fdlibm): newlib-fdlibm-copyright.txt (the notice of Sun
                  Microsystems); SimpleIni, which reads and writes the
                  settings: SimpleIni-copyright.txt (MIT licence); GCC's C++
                  runtime, linked in under the GCC Runtime Library Exception:
                  gcc-runtime-copyright.txt
lib/libSDL2-2.0.so.0        libsdl2-LICENSE.txt (zlib licence); libsdl2-debian-copyright.txt
lib/libSDL2_image-2.0.so.0  libsdl2-image-LICENSE.txt (zlib licence); stb_image, which
                  decodes PNG and JPEG inside it: libsdl2-image-debian-copyright.txt
lib/libSDL2_mixer-2.0.so.0  libsdl2-mixer-LICENSE.txt (zlib licence); stb_vorbis (Ogg),
                  dr_mp3 (MP3) and dr_flac (FLAC) built into it, public domain or
                  MIT-0: libsdl2-mixer-debian-copyright.txt
lib/libSDL2_ttf-2.0.so.0    libsdl2-ttf-LICENSE.txt (zlib licence); FreeType, linked
                  into it: freetype-FTL.TXT (the FreeType Project Licence, the one
                  chosen here) and freetype-debian-copyright.txt
fonts/ipaexg.ttf  IPAexGothic-copyright.txt (IPA Font License v1.0)
TEXT
}

# build-linux-portable/lumen-drift-zero-<version>-linux-x86_64.tar.gz: one
# folder, lumen-drift-zero/, that a player unpacks anywhere and starts with
# ./lumen-drift-zero.
pack_portable() {
  local build staging top part lib tarball
  build=$(linux_build_folder portable)
  staging=$build/tarball
  top=$staging/lumen-drift-zero
  tarball=$(portable_file)
  rm -rf "$staging" "$tarball"
  mkdir -p "$top/resource/config" "$top/fonts" "$top/lib"
  cp "$build/lumen-drift-zero" "$top/"
  strip "$top/lumen-drift-zero"
  for lib in "${LDZ_PORTABLE_LIBRARIES[@]}"; do
    cp -L "$LDZ_PORTABLE_PREFIX/lib/$lib" "$top/lib/$lib"
    strip --strip-unneeded "$top/lib/$lib"
  done
  check_portable_needs "$top"
  for part in image music stage icon; do
    cp -r "$LDZ_REPO/resource/$part" "$top/resource/"
  done
  cp /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf "$top/fonts/"
  cp "$LDZ_REPO/scripts/linux/README-linux.txt" "$top/"
  copy_portable_licences "$top/licences"
  echo "== the portable folder needs glibc $(needed_glibc "$top/lumen-drift-zero" "$top"/lib/*.so*) or newer"
  tar -C "$staging" --owner=0 --group=0 --numeric-owner -czf "$tarball" lumen-drift-zero
}

# The arm64 build's unit, platform and same-play tests, cross-built into the
# .deb's build folder and run by CTest through qemu-user (binfmt runs the
# programs the tests start too), under Xvfb. The end-to-end and soak programs
# are left to the native build: under emulation they would take most of an hour.
test_arm64() {
  local build
  build=$(linux_build_folder arm64)
  configure_deb_build arm64 -DLDZ_BUILD_TESTS=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$LDZ_REPO/scripts/linux/qemu-run"
  cmake --build "$build" -j2 --target platform_tests frame_tests game_tests stage_tests asset_tests same_play_tests
  mkdir -p "$LDZ_REPO/resource/config"
  xvfb-run -a -s "-screen 0 1600x900x24" ctest --test-dir "$build" --output-on-failure -j2 \
    -R '^(platform|frame|game|stage|asset|same_play)_tests$'
}
