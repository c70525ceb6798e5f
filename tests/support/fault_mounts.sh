# Real-disk conditions for the end-to-end fault tests: read-only folders and a full disk, made
# with mounts in a mount namespace of the test's own, so no mount outlives the test or shows
# outside it. Root ignores file permissions; a read-only mount holds for root too.
#
# Source this after tests/e2e/lib.sh, then:
#   fault_private_mounts "$@"   first thing: runs the script again in its own mount namespace,
#                               or skips (exit 77) where mounts cannot be made
#   fault_init                  e2e_init, and the mounts undone before the folder is removed
#   fault_read_only FOLDER      FOLDER and everything under it read-only
#   fault_bind FROM ONTO        FROM shown (writable) at the folder ONTO
#   fault_small_disk FOLDER     a 256 KiB file system at FOLDER (made when missing)
#   fault_fill_disk FOLDER [N]  the file system of FOLDER filled up by FOLDER/filler, all but
#                               N bytes (a whole number of 4 KiB pages; default 0)
#   fault_sums FOLDER           a checksum line per file under FOLDER, in name order

fault_private_mounts() {
  if [ -n "${RU_FAULT_NAMESPACE:-}" ]; then return 0; fi
  if [ "$(id -u)" != 0 ]; then
    echo "mounts need root: skipped"
    exit 77
  fi
  if ! command -v unshare >/dev/null 2>&1 ||
    ! unshare --mount --propagation private true 2>/dev/null; then
    echo "no mount namespace can be made here: skipped"
    exit 77
  fi
  RU_FAULT_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
}

fault_unmount_all() {
  [ -n "${E2E_DIR:-}" ] || return 0
  local target
  # Deepest first; lazily, in case a program still holds a file there.
  findmnt -rn -o TARGET | grep -F "$E2E_DIR" | sort -r | while read -r target; do
    umount -l "$target" 2>/dev/null
  done
}

fault_init() {
  e2e_init
  trap 'fault_unmount_all; e2e_cleanup' EXIT
  # One try tells whether mounts work here at all (a container may refuse them).
  mkdir -p "$E2E_DIR/probe"
  if ! mount -t tmpfs -o size=64k tmpfs "$E2E_DIR/probe" 2>/dev/null; then
    echo "tmpfs cannot be mounted here: skipped"
    exit 77
  fi
  umount "$E2E_DIR/probe"
}

fault_read_only() {
  mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" ||
    e2e_fail "could not make $1 read-only"
  touch "$1/.probe" 2>/dev/null && e2e_fail "$1 is still writable"
  return 0
}

fault_bind() {
  mkdir -p "$2" 2>/dev/null
  mount --bind "$1" "$2" || e2e_fail "could not show $1 at $2"
}

fault_small_disk() {
  mkdir -p "$1"
  mount -t tmpfs -o size=256k,mode=0755 tmpfs "$1" || e2e_fail "could not mount a small disk"
}

fault_fill_disk() {
  local room=${2:-0}
  cat /dev/zero >"$1/filler" 2>/dev/null
  # Full to the last page: not one more byte fits.
  if printf x >>"$1/filler" 2>/dev/null; then e2e_fail "the disk at $1 is not full"; fi
  [ "$room" = 0 ] || truncate -s "-$room" "$1/filler" || e2e_fail "could not make room on $1"
}

fault_sums() {
  (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r md5sum)
}
