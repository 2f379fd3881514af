#!/usr/bin/env bash
# End-to-end check of the risk chart's pixel bars in the real terminal: an
# account with a stock of risk 3 worth 750 and a bond of risk 6 worth 250 is
# built through the headless mode, then kavelto runs at 80 x 25 in tmux with
# graphics on, and the bars are read back as tmux rendered them: full blocks
# and one eighth block per pixel at their ends.
#
# Usage: tmux_risk_chart.sh /path/to/kavelto
set -u

source "$(dirname "$0")/tmux_lib.sh"
root="$workdir/root"

# One line per step, as typed in the headless mode after the title screens.
setup_keys=(
  "CMY ACCOUNT"                   # new account 1
  "W1"                            # open it
  "11STEADY CO."                  # create a stock
  "JOINT" "3" "" "" "N" ""        # owner, risk 3, comments, no reinvestment, confirmed
  "101/02/83" "75" "8" "" ""      # buy 75 at 8, no fee, confirmed
  "N10"                           # no more entries; market price 10
  "12JUNK BOND"                   # create a bond
  "JOINT" "6" "" "" "N" ""        # owner, risk 6, ...
  "101/02/83" "25" "8" "" ""      # buy 25 at 8
  "N10"                           # market price 10
)
build_account "$root" "${setup_keys[@]}"
printf '1' >"$root/SETIT"  # graphics on, printer codes 0

start_program --data-root "$root" --today 01-02-2026

# The graphics title: its 40 columns take two cells each.
wait_for "P R E S S   E N T E R" || fail "the graphics title did not appear" "\"P R E S S   E N T E R\""
keys Enter
wait_for "TO CONTINUE PRESS ENTER." || fail "the statement screen did not appear" "\"TO CONTINUE PRESS ENTER.\""
keys Enter
wait_for "PRESS W" || fail "the introductory menu did not appear" "a menu with \"PRESS W\""
keys W 1 Enter
wait_for "ACCOUNT MASTER MENU" || fail "the account did not open" "\"ACCOUNT MASTER MENU\""
keys 4 2 0
wait_for "FOR CHART OF RISKS" || fail "the portfolio report did not appear" "\"FOR CHART OF RISKS\""
keys 1
wait_for "CHART OF RISK PERCENTAGES" "TO RETURN TO THE MASTER MENU PRESS ENTER." ||
  fail "the chart did not appear" "the chart with its graphics prompt"

blocks() { local s="" i; for ((i = 0; i < $1; i++)); do s+="█"; done; printf '%s' "$s"; }

# 25 %: x 150 to 213, so 7 full cells (x 152 to 207) and 6 pixels (▊).
grade6="6 VERY HIGH       │$(blocks 7)▊"
# 75 %: x 150 to 338, so 23 full cells and 3 pixels (▍).
grade3="3 LOW             │$(blocks 23)▍"
grep -qF -- "$grade6" <<<"$pane" || fail "the bar of grade 6 is not 7 cells and 6 eighths" "a row \"$grade6 ...\""
grep -qF -- "$grade3" <<<"$pane" || fail "the bar of grade 3 is not 23 cells and 3 eighths" "a row \"$grade3 ...\""
grep -qF -- "THE WEIGHTED AVERAGE RISK OF THE PORTFOLIO IS   3.8" <<<"$pane" ||
  fail "the weighted average is not shown" "\"... IS   3.8\""

# Back in the text mode afterwards.
keys Enter
# Its last line too: the terminal may show the menu's top rows before the
# rest of the redraw has reached it.
wait_for "ACCOUNT MASTER MENU" "FOR NET WORTH MENU (CREATE,EDIT,PRINT ETC.) - PRESS 7" ||
  fail "the master menu did not come back" "\"ACCOUNT MASTER MENU\" down to its last line"
[[ "$pane" != *"█"* ]] || fail "pixels were left on the master menu" "no block characters"

keys 0 S
echo "PASS: risk chart bars rendered to the pixel at 80 x 25"
exit 0
