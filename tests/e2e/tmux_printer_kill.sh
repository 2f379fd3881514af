#!/usr/bin/env bash
# A printout cut short by a crash: kavelto runs a printed report in tmux and
# is killed with SIGKILL at the paper-advance question, after the last line;
# the printer file must hold every byte the same printout gives when it ends
# normally (with no paper advance).
#
# Usage: tmux_printer_kill.sh /path/to/kavelto
set -u

source "$(dirname "$0")/tmux_lib.sh"
root="$workdir/root"

# One line per step, as typed in the headless mode after the title screens.
setup_keys=(
  "CMY ACCOUNT"               # new account 1
  "W1"                        # open it
  "11STEADY CO."              # create a stock
  "JOINT" "3" "" "" "N" ""    # owner, risk 3, comments, no reinvestment, confirmed
  "101/02/83" "75" "8" "" ""  # buy 75 at 8, no fee, confirmed
  "Y101/02/84" "25" "9" "" "" # more: buy 25 at 9
  "N10"                       # no more entries; market price 10
)
build_account "$root" "${setup_keys[@]}"
report_keys=(
  ""            # title
  ""            # statement
  "W1"          # open the account
  "51"          # printing menu: an investment file
  ""            # the printer is ready
  "S1"          # the file
  "10"          # the market price
)
printf '%s\n' "${report_keys[@]}" >"$workdir/report"
cp "$workdir/report" "$workdir/report-complete"
printf '20S' >>"$workdir/report-complete"  # no paper advance; leave

headless() {
  "$binary" --data-root "$root" --keys "$1" --printer "$2" --today 01-02-2026 --screens /dev/null 2>>"$errlog"
}
headless "$workdir/report-complete" "$workdir/expected" || fail "the printed report in the headless mode" "exit 0"
[[ -s "$workdir/expected" ]] || fail "the headless printout is empty" "the report's bytes"

start_program --data-root "$root" --printer "$workdir/printer" --today 01-02-2026
to_introductory_menu
keys W 1 Enter
wait_for "ACCOUNT MASTER MENU" || fail "the account did not open" "\"ACCOUNT MASTER MENU\""
keys 5 1
wait_for "PRESS ENTER WHEN READY" || fail "the printer set-up did not appear" "\"PRESS ENTER WHEN READY\""
keys Enter
wait_for "WHAT INVESTMENT FILE DO YOU WANT?" || fail "the file question did not appear" "the file question"
keys S 1 Enter
wait_for "WHAT IS THE PRESENT MARKET PRICE?" || fail "the price question did not appear" "the price question"
keys 1 0 Enter
wait_for "TO ADVANCE CONTINUOUS PAPER -- PRESS 1" || fail "the paper advance did not appear" "the paper advance"

pid=$(t display-message -p -t "$window" '#{pane_pid}')
kill -KILL "$pid"
for ((i = 0; i < 50; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done

if ! cmp -s "$workdir/expected" "$workdir/printer"; then
  echo "FAIL: the printer file after the kill is not the whole printout" >&2
  echo "expected $(wc -c <"$workdir/expected") bytes, found $(wc -c <"$workdir/printer" 2>/dev/null || echo 0)" >&2
  exit 1
fi
echo "PASS: every line printed before the kill is in the printer file"
exit 0
