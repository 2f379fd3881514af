#!/usr/bin/env bash
# An install into a temporary DESTDIR holds exactly the programs, their
# manual pages and the README, and the manual pages render without a
# warning.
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

for page in "$source"/doc/*.1; do
  warnings=$(groff -ww -z -man "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    exit 1
  fi
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "$page: $warnings"
      exit 1
    fi
  fi
done
echo "install tree and manual pages: ok"
