#!/usr/bin/env bash
# The manual pages render without a warning, through groff and through man.
set -euo pipefail
source=$1

# 77 is the status ctest counts as skipped (SKIP_RETURN_CODE).
for tool in groff:groff-base man:man-db; do
  if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
    echo "${tool%%:*} is not installed: install the Debian package ${tool#*:} (apt-get install ${tool#*:})"
    exit 77
  fi
done

for page in "$source"/doc/*.1; do
  warnings=$(groff -ww -z -man "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    exit 1
  fi
  warnings=$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    exit 1
  fi
done
echo "manual pages: ok"
