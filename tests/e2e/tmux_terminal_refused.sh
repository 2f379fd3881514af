#!/usr/bin/env bash
# End-to-end check of the terminals the program refuses at start-up: one
# that cannot place the cursor (TERM=dumb) and a TERM that names no known
# type. Each ends at once with status 1 and one line on standard error
# that names TERM, without drawing anything; a usable TERM still starts.
#
# Usage: tmux_terminal_refused.sh /path/to/kavelto
set -u
source "$(dirname "$0")/tmux_lib.sh"

declare -A expected=(
  [dumb]='kavelto: the terminal type TERM="dumb" cannot place the cursor; run the program in a full-screen terminal'
  [no-such-terminal]='kavelto: the terminal type TERM="no-such-terminal" is not known here; set TERM to the terminal'"'"'s type'
)
for term in dumb no-such-terminal; do
  root="$workdir/root-$term"
  # The shell in the pane stands for the user's: it shows the status.
  printf -v shell_line '%s; echo "STATUS $?"; exec sleep 600' "$(kavelto_command "$term" "$root")"
  start_pane "$shell_line"
  wait_for "STATUS" || fail "($term) the program did not end" "\"STATUS\" after it"
  [[ "$pane" == *"STATUS 1"* ]] || fail "($term) the program did not end with status 1" "\"STATUS 1\""
  [[ "$pane" != *"MENU"* && "$pane" != *"PRESS ENTER"* ]] || fail "($term) the program drew a screen" "nothing drawn"
  message=$(cat "$errlog")
  [[ "$message" == "${expected[$term]}" ]] ||
    fail "($term) standard error was \"$message\"" "the one line \"${expected[$term]}\""
done

# The same data root with a terminal that can be used.
start_pane "exec $(kavelto_command xterm-256color "$workdir/root-dumb")"
to_introductory_menu
keys S
echo "PASS: terminals that cannot be drawn on are refused with status 1"
exit 0
