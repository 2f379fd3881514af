#!/usr/bin/env bash
# End-to-end check of the real terminal backend: runs kavelto at 80 x 25 in a
# private tmux server, gets past the title and reads the statement screen back
# as tmux rendered it.
#
# Usage: tmux_statement.sh /path/to/kavelto
set -u

source "$(dirname "$0")/tmux_lib.sh"
root="$workdir/root"

start_program --data-root "$root" --today 01-02-2026

wait_for "MANAGE YOUR INVESTMENT PYRAMID" "PRESS ENTER" ||
  fail "the text title did not appear" "a screen with \"PRESS ENTER\""

keys Enter

prompt="      TO CONTINUE PRESS ENTER."
wait_for "STATEMENT" "TO CONTINUE PRESS ENTER." ||
  fail "the statement screen did not appear" "a screen with \"STATEMENT\" and \"TO CONTINUE PRESS ENTER.\""

title_line=$(grep -m1 -E '^ *STATEMENT$' <<<"$pane")
[[ -n "$title_line" ]] || fail "no row holds the statement title alone" "a row \"STATEMENT\" at column 32"
lead=${title_line%%STATEMENT*}
column=$((${#lead} + 1))
((column == 32)) || fail "\"STATEMENT\" starts at column $column" "\"STATEMENT\" at column 32"

grep -qxF -- "$prompt" <<<"$pane" || fail "the prompt line is not as shown" "a row \"$prompt\""

keys Enter
echo "PASS: statement screen rendered at 80 x 25"
exit 0
