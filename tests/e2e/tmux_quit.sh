#!/usr/bin/env bash
# End-to-end check of Ctrl-\ (SIGQUIT), which ends the program from the
# terminal: the program restores the terminal before it dies, so the shell
# after it has its line editing and echo back (the modes are those from
# before the program) and is off the alternate screen.
#
# Usage: tmux_quit.sh /path/to/kavelto
set -u
source "$(dirname "$0")/tmux_lib.sh"

root="$workdir/root"
# The shell in the pane stands for the user's: it notes the terminal modes,
# runs the program, then reports how it ended and whether the modes are
# back, and stays so the pane can be read.
printf -v shell_line 'ulimit -c 0; modes=$(stty -g); %s; status=$?; if [ "$(stty -g)" = "$modes" ]; then echo "MODES RESTORED $status"; else echo "MODES CHANGED $status"; fi; exec sleep 600' \
  "$(kavelto_command xterm-256color "$root")"
start_pane "$shell_line"
to_introductory_menu
[[ $(t display-message -p -t "$window" '#{alternate_on}') == 1 ]] ||
  fail "the program is not on the alternate screen" "alternate_on 1 while the menu shows"

keys 'C-\'
wait_for "MODES " || fail "the program did not end on Ctrl-\\" "a line \"MODES ...\" from the shell"
[[ "$pane" == *"MODES RESTORED 131"* ]] ||
  fail "the terminal modes were not restored, or the status is not 131 (SIGQUIT)" "\"MODES RESTORED 131\""
[[ $(t display-message -p -t "$window" '#{alternate_on}') == 0 ]] ||
  fail "the terminal was left on the alternate screen" "alternate_on 0 after the program"

echo "PASS: Ctrl-\\ restores the terminal before the program ends"
exit 0
