#!/usr/bin/env bash
# Configuring where the libraries cannot be found fails, naming the Debian
# package of each one: CMake is told to find neither ncursesw nor
# GoogleTest, and not to look in /usr/include, where hpdf.h is.
set -euo pipefail
source=$1
scratch=$(mktemp -d "$2/missing-libraries.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if cmake -S "$source" -B "$scratch" -DCMAKE_DISABLE_FIND_PACKAGE_Curses=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_IGNORE_PATH=/usr/include >"$scratch/output" 2>&1; then
  echo "configuring succeeded without the libraries"
  exit 1
fi
for line in "ncursesw was not found: install the Debian package libncurses-dev (apt-get install libncurses-dev)" \
    "GoogleTest was not found: install the Debian package libgtest-dev (apt-get install libgtest-dev)" \
    "libharu was not found: install the Debian package libhpdf-dev (apt-get install libhpdf-dev)"; do
  if ! grep -qF -- "$line" "$scratch/output"; then
    echo "the configuration does not say: $line"
    cat "$scratch/output"
    exit 1
  fi
done
echo "missing libraries: named"
