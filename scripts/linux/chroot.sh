# Sourced by scripts/linux/test and release: fresh Debian 12 systems to try
# the downloads in, as a player's machine would be. debootstrap's minbase
# (the essential and required packages, nothing else) is made once an
# architecture and kept as a tarball in the cache; every try unpacks a fresh
# copy of it, which takes seconds. An arm64 one runs its programs through
# qemu-user-static's binfmt handler.

LDZ_CHROOTS=()

# The Debian mirror this machine's apt uses (its first address that is not
# the security archive), for debootstrap; no host is written down here.
machine_debian_mirror() {
  {
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '$1 == "URIs:" { for (i = 2; i <= NF; i++) print $i }'
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }'
  } | awk '!/security/ { print; exit }' || true   # a folder without files is no error
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Programs of another architecture run through qemu, in a chroot too: the
# handler is registered with the F flag, so qemu need not be inside it.
ensure_binfmt() {   # arm64
  [ "$1" = arm64 ] || return 0
  if [ ! -e /proc/sys/fs/binfmt_misc/status ]; then
    as_root mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  fi
  if [ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]; then
    as_root update-binfmts --enable qemu-aarch64 || as_root update-binfmts --import qemu-aarch64
  fi
  grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-aarch64 ||
    { echo "error: the qemu-aarch64 binfmt handler is not enabled" >&2; return 1; }
}

# The cached tarball of a fresh minbase Debian 12 of the architecture, with
# its package lists read; made when missing (about a minute for amd64, several
# under qemu for arm64).
chroot_tarball() {   # amd64 | arm64
  local arch=$1 tarball=$LDZ_LINUX_CACHE/bookworm-minbase-$1.tar.gz root
  if [ ! -e "$tarball" ]; then
    ensure_binfmt "$arch"
    echo "== making a fresh Debian 12 ($arch, minbase) with debootstrap, once, into $tarball" >&2
    mkdir -p "$LDZ_LINUX_CACHE"
    root=$(mktemp -d "$LDZ_LINUX_CACHE/debootstrap.XXXXXX")
    # No mirror found: debootstrap's own default.
    local mirror
    mirror=$(machine_debian_mirror)
    if ! as_root debootstrap --arch="$arch" --variant=minbase bookworm "$root" ${mirror:+"$mirror"} \
         >"$root.log" 2>&1; then
      tail -n 20 "$root.log" >&2
      as_root rm -rf "$root"
      echo "error: debootstrap failed; the log is $root.log" >&2
      return 1
    fi
    # The build machine's own apt sources (security updates and all), so
    # that the package finds the library versions it was built against.
    as_root rm -f "$root/etc/apt/sources.list"
    as_root cp /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list "$root/etc/apt/sources.list.d/" 2>/dev/null || true
    [ ! -e /etc/apt/sources.list ] || as_root cp /etc/apt/sources.list "$root/etc/apt/sources.list"
    as_root cp /etc/resolv.conf "$root/etc/resolv.conf"
    as_root chroot "$root" apt-get update -q >"$root.log" 2>&1 ||
      { tail -n 20 "$root.log" >&2; as_root rm -rf "$root"; return 1; }
    as_root tar -C "$root" -czf "$tarball.part" .
    as_root mv "$tarball.part" "$tarball"
    as_root rm -rf "$root" "$root.log"
  fi
  echo "$tarball"
}

# A fresh system unpacked into a new folder, with /proc, /sys, /dev and the X
# server's sockets (/tmp/.X11-unix) of this machine; the folder's name is
# printed. remove_chroots takes them all down again.
make_chroot() {   # amd64 | arm64
  local tarball root
  tarball=$(chroot_tarball "$1")
  ensure_binfmt "$1"
  root=$(mktemp -d "$LDZ_LINUX_CACHE/chroot-$1.XXXXXX")
  LDZ_CHROOTS+=("$root")
  as_root tar -C "$root" -xzf "$tarball"
  as_root cp /etc/resolv.conf "$root/etc/resolv.conf"
  as_root mount -t proc proc "$root/proc"
  as_root mount --bind /sys "$root/sys"
  as_root mount --bind /dev "$root/dev"
  as_root mount --bind /dev/pts "$root/dev/pts"
  as_root mkdir -p "$root/tmp/.X11-unix"
  as_root mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  # Downloaded packages are kept between tries.
  mkdir -p "$LDZ_LINUX_CACHE/apt-archives-$1/partial"
  as_root mount --bind "$LDZ_LINUX_CACHE/apt-archives-$1" "$root/var/cache/apt/archives"
  CHROOT=$root
}

remove_chroots() {
  local root mount
  for root in "${LDZ_CHROOTS[@]}"; do
    # Innermost first.
    for mount in var/cache/apt/archives tmp/.X11-unix dev/pts dev sys proc; do
      mountpoint -q "$root/$mount" && as_root umount -l "$root/$mount"
    done
    # Nothing is removed while something is still mounted under it.
    if grep -q " $root/" /proc/mounts; then
      echo "warning: $root still has mounts; left in place" >&2
    else
      as_root rm -rf "$root"
    fi
  done
  LDZ_CHROOTS=()
}

in_chroot() {   # root command...
  local root=$1; shift
  as_root chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# An X server of our own for the games in the chroots, which reach it through
# the bound /tmp/.X11-unix; -ac, as a chroot has no copy of the cookie.
start_xvfb() {
  local n
  for n in $(seq 70 99); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1600x900x24 -ac -nolisten tcp >/dev/null 2>&1 &
    LDZ_XVFB_PID=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      sleep 0.1
    done
    kill "$LDZ_XVFB_PID" 2>/dev/null || true
  done
  echo "error: could not start Xvfb" >&2
  return 1
}
stop_xvfb() {
  [ -n "${LDZ_XVFB_PID:-}" ] && kill "$LDZ_XVFB_PID" 2>/dev/null || true
  LDZ_XVFB_PID=""
}

# The .deb in a fresh Debian 12 of its architecture: apt-get installs it with
# what it depends on, the game reaches the title and ends with END, and
# apt-get purge leaves none of its files.
check_deb_in_chroot() {   # amd64 | arm64
  local arch=$1 deb root log slow=()
  deb=$(deb_file "$arch")
  [ "$arch" = arm64 ] && slow=(--slow)
  make_chroot "$arch"; root=$CHROOT
  log=$LDZ_LINUX_CACHE/check-deb-$arch.log
  echo "== the $arch .deb in a fresh Debian 12: apt-get install"
  as_root cp "$deb" "$root/tmp/"
  in_chroot "$root" apt-get install -y -q "/tmp/$(basename "$deb")" >"$log" 2>&1 ||
    { tail -n 30 "$log" >&2; echo "error: apt-get install of the .deb failed" >&2; return 1; }
  in_chroot "$root" dpkg-query -W libsdl2-2.0-0 libsdl2-ttf-2.0-0 >/dev/null ||
    { echo "error: installing the .deb did not bring in SDL2" >&2; return 1; }
  "$LDZ_REPO/scripts/linux/title-check" "${slow[@]}" --images "$root/usr/share/lumen-drift-zero/image" \
    "$root/root/.local/share/lumen-drift-zero" in_chroot_display "$root" lumen-drift-zero || return 1
  echo "== the $arch .deb: apt-get purge"
  local files
  files=$(in_chroot "$root" dpkg-query -L lumen-drift-zero)
  in_chroot "$root" apt-get purge -y -q lumen-drift-zero >>"$log" 2>&1 ||
    { tail -n 30 "$log" >&2; echo "error: apt-get purge failed" >&2; return 1; }
  local path left=()
  while read -r path; do
    [ -n "$path" ] && [ "$path" != /. ] || continue
    # Folders shared with other packages (/usr/games, the icon theme ...) stay.
    if [ -L "$root$path" ] || [ -f "$root$path" ] || { [ -d "$root$path" ] && [[ $path == *lumen-drift-zero* ]]; }; then
      left+=("$path")
    fi
  done <<<"$files"
  [ ${#left[@]} -eq 0 ] || { printf 'error: left after apt-get purge: %s\n' "${left[@]}" >&2; return 1; }
  echo "== the $arch .deb: installed, played to END, purged without a trace"
  remove_chroots
}

# The portable folder in a fresh Debian 12 without SDL: only the X11
# libraries any desktop has are added. Started from another folder, the game
# must find its own.
check_portable_in_chroot() {
  local root log
  make_chroot amd64; root=$CHROOT
  log=$LDZ_LINUX_CACHE/check-portable.log
  echo "== the portable folder in a fresh Debian 12 without SDL"
  in_chroot "$root" apt-get install -y -q --no-install-recommends libx11-6 libxext6 libxcursor1 libxi6 \
    libxrandr2 libxfixes3 libxss1 >"$log" 2>&1 ||
    { tail -n 30 "$log" >&2; echo "error: apt-get install of the X11 libraries failed" >&2; return 1; }
  if in_chroot "$root" sh -c 'ls /usr/lib/*/libSDL2* /lib/*/libSDL2*' >/dev/null 2>&1; then
    echo "error: the chroot has SDL2 of its own" >&2; return 1
  fi
  as_root mkdir -p "$root/root/Games"
  as_root tar -C "$root/root/Games" -xzf "$(portable_file)"
  # Settings go to the player's XDG_CONFIG_HOME, never into the folder.
  "$LDZ_REPO/scripts/linux/title-check" --settings "$root/root/config" "$root/root/Games/lumen-drift-zero" \
    in_chroot_display "$root" sh -c 'cd /tmp && XDG_CONFIG_HOME=/root/config exec /root/Games/lumen-drift-zero/lumen-drift-zero' ||
    return 1
  echo "== the portable folder: reached the title and ended with END"
  remove_chroots
}

# in_chroot with the X display of start_xvfb.
in_chroot_display() {   # root command...
  local root=$1; shift
  in_chroot "$root" env DISPLAY="$DISPLAY" "$@"
}
# title-check starts the game through these.
export -f as_root in_chroot in_chroot_display
