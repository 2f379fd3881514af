#!/usr/bin/env bash
# End-to-end check of the too-small notice: while the window is smaller than
# 80 x 25, keys are refused with the bell instead of acting on a screen
# nobody can see; once it is large again the program goes on where it was.
#
# Usage: tmux_small_window.sh /path/to/kavelto
set -u
source "$(dirname "$0")/tmux_lib.sh"

notice="PLEASE ENLARGE THE WINDOW TO 80 X 25"
start_pane "exec $(kavelto_command xterm-256color "$workdir/root")"
to_introductory_menu

# A line prompt: what is typed while small is not part of the answer.
keys C
prompt="     ENTER THE NAME OF THE NEW ACCOUNT? "
wait_for_row "${prompt% }" || fail "the name was not asked" "a row \"${prompt% }\""
bell_rung && fail "the bell rang before the window was made small" "no bell yet"
t resize-window -t "$window" -x 60 -y 20
wait_for "$notice" || fail "the notice did not appear at 60 x 20" "\"$notice\""
keys X Y
for ((i = 0; i < 50; i++)); do bell_rung && break; sleep 0.1; done
bell_rung || fail "keys typed while small did not ring the bell" "the bell"
sleep 0.2
t resize-window -t "$window" -x 80 -y 25
wait_for_row "${prompt% }" || fail "keys typed while small reached the answer" "a row \"${prompt% }\""
keys A B Enter
wait_for "INTRODUCTORY MENU" || fail "the account was not created" "\"INTRODUCTORY MENU\""

# A menu: a choice pressed while small is not carried out.
keys W
wait_for "ENTER THE ACCOUNT NUMBER YOU WISH TO WORK WITH?" ||
  fail "the account list did not appear" "the account number question"
keys 1 Enter
wait_for "ACCOUNT MASTER MENU" "ACCOUNT NAME  -  AB" || fail "the master menu did not appear" "\"ACCOUNT MASTER MENU\""
t resize-window -t "$window" -x 79 -y 25
wait_for "$notice" || fail "the notice did not appear at 79 x 25" "\"$notice\""
keys 1
sleep 0.3
t resize-window -t "$window" -x 80 -y 24
wait_for "$notice" || fail "the notice did not appear at 80 x 24" "\"$notice\""
keys 1
sleep 0.3
t resize-window -t "$window" -x 80 -y 25
wait_for "ACCOUNT MASTER MENU" || fail "the master menu did not come back" "\"ACCOUNT MASTER MENU\""
sleep 0.3
pane=$(capture)
[[ "$pane" == *"ESTABLISH TYPE OF NEW INVESTMENT"* ]] &&
  fail "a key pressed while small was carried out" "the master menu, not the type menu"
[[ "$pane" == *"ACCOUNT MASTER MENU"* ]] || fail "the master menu did not stay" "\"ACCOUNT MASTER MENU\""

# At full size keys act again.
keys 1
wait_for "ESTABLISH TYPE OF NEW INVESTMENT" || fail "a key at full size was not carried out" "the type menu"

echo "PASS: keys are refused while the window is too small"
exit 0
