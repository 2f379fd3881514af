#!/usr/bin/env bash
# End-to-end check of leaving the program: after "S" at the introductory
# menu the shell's next output stands at the top of an empty screen, on a
# terminal with an alternate screen (xterm) and on ones without (vt100,
# linux), whatever was on the screen before the program started.
#
# Usage: tmux_leaving.sh /path/to/kavelto
set -u
source "$(dirname "$0")/tmux_lib.sh"

for term in xterm-256color vt100 linux; do
  root="$workdir/root-$term"
  # The shell in the pane stands for the user's: it prints a line before the
  # program and its "prompt" after it, then stays so the pane can be read.
  printf -v shell_line 'echo BEFORE THE PROGRAM; %s; echo "PROMPT $?"; exec sleep 600' \
    "$(kavelto_command "$term" "$root")"
  start_pane "$shell_line"
  to_introductory_menu
  keys S
  wait_for "PROMPT 0" || fail "($term) the program did not end with status 0" "\"PROMPT 0\""
  first=$(head -n 1 <<<"$pane")
  [[ "$first" == "PROMPT 0" ]] || fail "($term) the first row is \"$first\"" "the prompt on the first row"
  rest=$(tail -n +2 <<<"$pane" | tr -d '\n')
  [[ -z "$rest" ]] || fail "($term) the screen was not cleared" "nothing below the prompt"
done

echo "PASS: leaving clears the screen and puts the prompt at the top"
exit 0
