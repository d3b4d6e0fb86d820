# Bare Debian roots for trying the packages, sourced by the checks (root only). A root of a
# suite, with any extra packages, is made once with debootstrap and kept in a cache folder; each
# check works in a copy of it.
#   bare_root SUITE [PACKAGES...]   prints the cached root's folder, making it first if needed
#   scratch_root CACHED WORK        copies it to WORK/root, ready for in_root; undone by
#                                   scratch_root_cleanup WORK
#   in_root ROOT COMMAND...         runs COMMAND in ROOT with a plain environment
roots=${CHESS_DEBIAN_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/chess-packaging}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

in_root() {
  local root=$1
  shift
  chroot "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin:/usr/games HOME=/root \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

bare_root() {
  local suite=$1
  shift
  local name=$suite-minbase
  [[ $# -gt 0 ]] && name+=$(printf '+%s' "$@")
  local cache=$roots/$name
  if [[ ! -x "$cache/bin/sh" ]]; then
    echo "Making a bare Debian $suite root in $cache (once)" >&2
    rm -rf "$cache.partial"
    mkdir -p "$roots"
    if [[ $# -gt 0 ]]; then
      cp -a "$(bare_root "$suite")" "$cache.partial"
      cp /etc/resolv.conf "$cache.partial/etc/resolv.conf"
      { in_root "$cache.partial" apt-get update -qq &&
        in_root "$cache.partial" apt-get install -y -qq --no-install-recommends "$@"; } \
        >"$cache.log" 2>&1 ||
        { tail -20 "$cache.log" >&2; echo "error: could not install $* in Debian $suite" >&2; return 1; }
      in_root "$cache.partial" apt-get clean
    else
      debootstrap --variant=minbase "$suite" "$cache.partial" "$mirror" >"$cache.log" 2>&1 ||
        { tail -20 "$cache.log" >&2; echo "error: debootstrap $suite failed (log: $cache.log)" >&2; return 1; }
    fi
    mv "$cache.partial" "$cache"
  fi
  echo "$cache"
}

scratch_root() {
  local cached=$1 work=$2
  cp -a "$cached" "$work/root"
  cp /etc/resolv.conf "$work/root/etc/resolv.conf"
  mount -t proc proc "$work/root/proc"
}

scratch_root_cleanup() {
  umount "$1/root/proc" 2>/dev/null || true
  rm -rf "$1"
}
