# Sourced by the scripts that name artifacts: the game's version, read from
# CMake's project(VERSION) in the top CMakeLists.txt, the one place it lives.
ldz_version() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  sed -n 's/^project(lumen-drift-zero VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt" | grep . ||
    { echo "error: no project(lumen-drift-zero VERSION x.y.z) in $root/CMakeLists.txt" >&2; return 1; }
}
