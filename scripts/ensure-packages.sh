# Sourced by ./play, ./test, bench/run and fuzz/run: installs the Debian
# packages that are missing.
# apt-get when we are root, sudo otherwise; a clear message and exit 1 when
# neither can install.

# xfonts-base: the X core fonts SDL's X11 message box asks for (misc-fixed,
# iso10646-1); without them the game shows its messages in its own window.
# gcc and newlib-source: the game compiles newlib's sine, cosine and arc
# tangent (C, from the tarball that package installs) for every system it is
# built for, so a Windows build needs newlib-source as much as this one.
PLAY_PACKAGES=(g++ gcc cmake make pkg-config newlib-source
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev libsimpleini-dev fonts-ipaexfont-gothic xfonts-base)
# x11-utils: xwininfo and xprop, which the end-to-end tests find windows and
# read the window icon with; procps: uptime, which bench/run reports the
# machine's load with; desktop-file-utils and appstream: the install test
# validates the desktop entry and the AppStream metainfo. libvorbis-dev: the
# platform tests encode a long silent Ogg Vorbis sound to see it refused.
# libgl1-mesa-dri and libglx-mesa0: Mesa's OpenGL (llvmpipe), which the
# present tests and benchmarks force the GPU present onto under Xvfb.
# The Windows build (scripts/windows/build and test): MinGW-w64's -posix
# compilers (the win32-thread flavour has no std::mutex), dpkg-dev for
# apt-get source to unpack Debian's sources of SDL2 and its libraries,
# googletest's sources to cross-build, wine to run the result, zip for the
# player's archive, IPAex Gothic to ship in it; libwine holds the wineserver
# the scripts wait on and stop (wine only pulls it in).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake make dpkg-dev googletest newlib-source libsimpleini-dev fonts-ipaexfont-gothic
  wine wine64 libwine xvfb xauth xdotool zip unzip procps)
# The Linux downloads (scripts/linux/build, test and release): dpkg-dev and
# file for CPack's DEB generator and dpkg-shlibdeps, lintian to check the
# package, debootstrap to make the fresh Debian 12 the packages are tried in;
# the portable folder's libraries from Debian's sources as for Windows, with
# IPAex Gothic shipped. The arm64 build: Debian's cross compilers, qemu-user
# (with binfmt, so programs the tests start run too) and the arm64 packages of
# SDL2 and its libraries (LINUX_ARM64_PACKAGES, after dpkg --add-architecture
# arm64). libsdl2-mixer-dev:arm64 pulls in JACK, whose flavours for the two
# architectures clash unless libjack-jackd2-dev is installed for both.
LINUX_PACKAGES=("${PLAY_PACKAGES[@]}" dpkg-dev file fakeroot lintian debootstrap xvfb xauth xdotool procps
  googletest g++-aarch64-linux-gnu gcc-aarch64-linux-gnu qemu-user-static binfmt-support)
LINUX_ARM64_PACKAGES=(libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-ttf-dev:arm64
  libfontconfig-dev:arm64 libjack-jackd2-dev:arm64 libjack-jackd2-dev)
# The browser build (scripts/web/build, test and bench): Debian's Emscripten
# (its own clang and lld, with binaryen's wasm-opt and node's acorn) builds
# SDL2 and its libraries from Debian's sources (dpkg-dev for apt-get source)
# and the game; vorbis-tools' oggenc makes the page's sounds Ogg Vorbis and
# fonttools cuts the font down to the characters the game shows; nodejs runs
# the tests compiled for node, npm fetches puppeteer-core (pinned in
# tests/web/package-lock.json), which drives Debian's chromium headless (npm
# comes inside a nodejs that is not Debian's: WEB_NPM_PACKAGES only where it is missing);
# python3 serves the page on 127.0.0.1; googletest's sources are cross-built.
WEB_PACKAGES=(emscripten binaryen nodejs node-acorn chromium vorbis-tools python3-fonttools python3
  cmake make dpkg-dev googletest newlib-source libsimpleini-dev fonts-ipaexfont-gothic zip unzip gzip)
WEB_NPM_PACKAGES=()
command -v npm >/dev/null 2>&1 || WEB_NPM_PACKAGES=(npm)
TEST_PACKAGES=("${PLAY_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils procps clang libclang-rt-14-dev
  desktop-file-utils appstream libvorbis-dev libgl1-mesa-dri libglx-mesa0 "${WINDOWS_PACKAGES[@]}" "${LINUX_PACKAGES[@]}"
  "${WEB_PACKAGES[@]}" "${WEB_NPM_PACKAGES[@]}")

# Every outside program that ./test, bench/run and fuzz/run start, as
# command:package, checked before anything is built. The rest (sh, env, awk,
# sed, mktemp, getconf, lscpu, mcookie ...) comes with Debian's required
# packages, on every installation down to debootstrap's minbase.
TEST_COMMANDS=(cmake:cmake ctest:cmake make:make gcc:gcc g++:g++ clang:clang clang++:clang pkg-config:pkg-config
  Xvfb:xvfb xvfb-run:xvfb xauth:xauth xdotool:xdotool xwininfo:x11-utils xprop:x11-utils uptime:procps
  desktop-file-validate:desktop-file-utils appstreamcli:appstream)
WINDOWS_COMMANDS=(cmake:cmake ctest:cmake make:make x86_64-w64-mingw32-gcc-posix:gcc-mingw-w64-x86-64-posix
  x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64
  x86_64-w64-mingw32-objdump:binutils-mingw-w64-x86-64 dpkg-source:dpkg-dev wine:wine wineboot:wine
  wineserver:wine Xvfb:xvfb xvfb-run:xvfb xdotool:xdotool zip:zip unzip:unzip uptime:procps)
LINUX_COMMANDS=(cmake:cmake cpack:cmake ctest:cmake dpkg-shlibdeps:dpkg-dev file:file fakeroot:fakeroot
  lintian:lintian debootstrap:debootstrap aarch64-linux-gnu-g++:g++-aarch64-linux-gnu
  qemu-aarch64-static:qemu-user-static update-binfmts:binfmt-support Xvfb:xvfb xdotool:xdotool)
WEB_COMMANDS=(cmake:cmake ctest:cmake make:make emcc:emscripten emcmake:emscripten wasm-opt:binaryen node:nodejs
  oggenc:vorbis-tools dpkg-source:dpkg-dev zip:zip unzip:unzip gzip:gzip)
TEST_COMMANDS+=("${WINDOWS_COMMANDS[@]}" "${LINUX_COMMANDS[@]}" "${WEB_COMMANDS[@]}")

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing missing packages:" $missing
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      run=(sudo)
    else
      echo "error: these packages are missing and I cannot install them (not root, no sudo):" >&2
      echo "  $missing" >&2
      echo "install them with your package manager, then run this again" >&2
      exit 1
    fi
  fi
  # Another apt-get (a second build, the machine's own updates) holding
  # dpkg's or the lists' lock is waited for rather than taken as a failure.
  local wait=(-o DPkg::Lock::Timeout=600) try
  for try in 1 2 3; do
    if "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -q &&
       "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -q --no-install-recommends \
         $missing; then
      return 0
    fi
    [ "$try" -lt 3 ] && sleep 20
  done
  echo "error: could not install:" $missing >&2
  exit 1
}

# Lets dpkg install packages of another architecture (arm64) beside the
# machine's own; ensure_packages reads their lists (apt-get update) before installing.
ensure_foreign_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  echo "Adding the $1 architecture to dpkg"
  if [ "$(id -u)" -eq 0 ]; then
    dpkg --add-architecture "$1"
  else
    sudo dpkg --add-architecture "$1"
  fi
}

# Stops with the list of the commands (command:package ...) not on the PATH.
check_commands() {
  local entry missing=()
  for entry in "$@"; do
    command -v "${entry%%:*}" >/dev/null 2>&1 || missing+=("${entry%%:*} (package ${entry#*:})")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "error: these commands are needed but not on the PATH:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
}
