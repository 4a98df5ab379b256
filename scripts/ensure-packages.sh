# Sourced by ./play and ./test: installs the Debian packages that are missing.
# apt-get when we are root, sudo otherwise; a clear message and exit 1 when
# neither can install.

PLAY_PACKAGES=(g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-ipaexfont-gothic)
TEST_PACKAGES=("${PLAY_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool clang libclang-rt-14-dev)
# xwininfo: the end-to-end tests find the game's window and its size with it.
TEST_PACKAGES+=(x11-utils)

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
  if ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
     ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing; then
    echo "error: could not install:" $missing >&2
    exit 1
  fi
}
