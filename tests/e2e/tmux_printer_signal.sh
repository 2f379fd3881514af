#!/usr/bin/env bash
# A print command still running when the program is ended by a signal: the
# program shows that it waits for the command, is sent SIGTERM, restores
# the terminal and takes the command's whole process group with it (the
# shell and what it started in the background).
#
# Usage: tmux_printer_signal.sh /path/to/kavelto
set -u
source "$(dirname "$0")/tmux_lib.sh"
root="$workdir/root"

setup_keys=(
  "CMY ACCOUNT"               # new account 1
  "W1"                        # open it
  "11STEADY CO."              # create a stock
  "JOINT" "3" "" "" "N" ""    # owner, risk 3, comments, no reinvestment, confirmed
  "101/02/83" "75" "8" "" ""  # buy 75 at 8, no fee, confirmed
  "N10"                       # no more entries; market price 10
)
build_account "$root" "${setup_keys[@]}"

started="$workdir/started"
printer="|cat >/dev/null; sleep 60 & echo \$\$ \$! > $started; wait"
printf -v program '%q --data-root %q --today 01-02-2026 --printer %q 2>>%q' "$binary" "$root" "$printer" "$errlog"
printf -v shell_line 'modes=$(stty -g); env LANG=C.UTF-8 TERM=xterm-256color %s; status=$?; if [ "$(stty -g)" = "$modes" ]; then echo "MODES RESTORED $status"; else echo "MODES CHANGED $status"; fi; exec sleep 600' \
  "$program"
start_pane "$shell_line"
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
keys 2  # no advance: the printout ends, and the program waits for the command
wait_for "PLEASE WAIT - THE PRINTER COMMAND IS TAKING THE PRINTOUT" ||
  fail "the wait for the command is not on the screen" "the printer-command notice"
[[ -s "$started" ]] || fail "the print command did not start" "its process ids in $started"
read -r shell_pid sleep_pid <"$started"

program_pid=$(pgrep -P "$(t display-message -p -t "$window" '#{pane_pid}')" -x kavelto)
[[ -n "$program_pid" ]] || fail "the program's process was not found" "a kavelto child of the pane's shell"
kill -TERM "$program_pid"
wait_for "MODES " || fail "the program did not end on SIGTERM" "a line \"MODES ...\" from the shell"
[[ "$pane" == *"MODES RESTORED 143"* ]] ||
  fail "the terminal was not restored, or the status is not 143 (SIGTERM)" "\"MODES RESTORED 143\""

ended() { local state; state=$(ps -o stat= -p "$1" 2>/dev/null); [[ -z "$state" || "$state" == Z* ]]; }
for ((i = 0; i < 50; i++)); do
  ended "$shell_pid" && ended "$sleep_pid" && break
  sleep 0.1
done
if ! ended "$shell_pid" || ! ended "$sleep_pid"; then
  kill -KILL "$shell_pid" "$sleep_pid" 2>/dev/null
  fail "the print command ran on after the program" "shell $shell_pid and sleep $sleep_pid ended"
fi
echo "PASS: the print command ended with the program, after the terminal was restored"
exit 0
