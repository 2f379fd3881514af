#!/usr/bin/env bash
# An install into a temporary DESTDIR holds exactly the programs, their
# manual pages and the README.
set -euo pipefail
build=$1
source=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr/local >/dev/null
actual=$(cd "$dest" && find . -type f | sort)
expected=$(printf '%s\n' \
  ./usr/local/bin/kavelto \
  ./usr/local/bin/primup \
  ./usr/local/share/doc/kavelto/README.md \
  ./usr/local/share/man/man1/kavelto.1 \
  ./usr/local/share/man/man1/primup.1 | sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
[ -x "$dest/usr/local/bin/kavelto" ] && [ -x "$dest/usr/local/bin/primup" ]
"$dest/usr/local/bin/kavelto" --version | grep -q '^kavelto '

echo "install tree: ok"
