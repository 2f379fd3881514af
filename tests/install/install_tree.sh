#!/usr/bin/env bash
# An install into a temporary DESTDIR, as make install does it, holds
# exactly the programs, stripped, their compressed manual pages, and the
# README, the copyright and the changelog.
set -euo pipefail
build=$1
source=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr/local --strip >/dev/null
actual=$(cd "$dest" && find . -type f | sort)
expected=$(printf '%s\n' \
  ./usr/local/bin/kavelto \
  ./usr/local/bin/primup \
  ./usr/local/share/doc/kavelto/README.md \
  ./usr/local/share/doc/kavelto/changelog.gz \
  ./usr/local/share/doc/kavelto/copyright \
  ./usr/local/share/man/man1/kavelto.1.gz \
  ./usr/local/share/man/man1/primup.1.gz | sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
[ -x "$dest/usr/local/bin/kavelto" ] && [ -x "$dest/usr/local/bin/primup" ]
"$dest/usr/local/bin/kavelto" --version | grep -q '^kavelto '
for program in kavelto primup; do
  sections=$(readelf -S -W "$dest/usr/local/bin/$program")
  if grep -qE '\.(symtab|debug_info) ' <<<"$sections"; then
    echo "$program is installed with its symbols or debug information"
    exit 1
  fi
done
# A start maps the C library alone; every other library is loaded when a
# session first needs it. (The sanitizers' build links their runtimes.)
if ! grep -q '^KAVELTO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  for program in kavelto primup; do
    others=$(readelf -d "$dest/usr/local/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' |
      grep -vE '^(libc\.so\.6|ld-linux.*)$' || true)
    if [ -n "$others" ]; then
      echo "$program needs more than the C library at its start:" $others
      exit 1
    fi
  done
fi
for page in kavelto primup; do
  if ! zcmp -s "$dest/usr/local/share/man/man1/$page.1.gz" "$source/doc/$page.1"; then
    echo "the installed $page.1.gz is not doc/$page.1"
    exit 1
  fi
done

echo "install tree: ok"
