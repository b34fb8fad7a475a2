# Sourced by the scripts that build libraries from Debian's source packages.
#   fetch_debian_source PKG SRC_DIR   unpacks PKG into SRC_DIR/PKG once; prints the source folder
fetch_debian_source() {
  local pkg=$1 src=$2
  if [ ! -f "$src/$pkg.stamp" ]; then
    rm -rf "${src:?}/$pkg"
    mkdir -p "$src/$pkg"
    # The newest version first; a mirror may lack one archive's sources (a security update's,
    # say), so each older version of the package is tried in turn.
    local version fetched=false
    : >"$src/$pkg.log"
    for version in $(apt-cache showsrc --only-source "$pkg" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -urV); do
      rm -rf "${src:?}/$pkg" && mkdir -p "$src/$pkg"
      if (cd "$src/$pkg" && apt-get source --only-source "$pkg=$version" >>"$src/$pkg.log" 2>&1); then
        fetched=true
        break
      fi
    done
    $fetched || {
      cat "$src/$pkg.log" >&2
      echo "cannot fetch Debian's source package $pkg (is a deb-src entry there? scripts/setup adds it)" >&2
      exit 1
    }
    touch "$src/$pkg.stamp"
  fi
  find "$src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1
}
