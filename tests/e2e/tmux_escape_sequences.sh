#!/usr/bin/env bash
# End-to-end check of key decoding on a TERM that does not match the
# terminal: tmux sends its own sequences for F5, F6 and Home, which the
# vt100 and linux descriptions do not know. Typed into an account name, they
# must leave nothing behind, and a lone Esc must still clear the answer.
#
# Usage: tmux_escape_sequences.sh /path/to/kavelto
set -u
source "$(dirname "$0")/tmux_lib.sh"

for term in vt100 linux; do
  root="$workdir/root-$term"
  start_pane "exec $(kavelto_command "$term" "$root")"
  to_introductory_menu
  keys C
  prompt="     ENTER THE NAME OF THE NEW ACCOUNT? "
  wait_for "${prompt% }" || fail "($term) the name was not asked" "\"${prompt% }\""

  keys X Y
  wait_for_row "${prompt}XY" || fail "($term) typing did not show" "a row \"${prompt}XY\""
  # A lone Esc waits out the Esc + digit window, then clears the answer.
  keys Escape
  wait_for_row "${prompt% }" || fail "($term) Esc did not clear the answer" "a row \"${prompt% }\""
  keys F5
  keys A
  keys F6
  keys B
  keys Home
  keys C
  wait_for_row "${prompt}ABC" || fail "($term) escape sequences reached the answer" "a row \"${prompt}ABC\""

  keys Enter
  wait_for "INTRODUCTORY MENU" || fail "($term) the account was not created" "\"INTRODUCTORY MENU\""
  stored=$(head -c 29 "$root/STORE" | sed 's/ *$//')
  [[ "$stored" == "ABC" ]] || fail "($term) the stored name is \"$stored\"" "the name \"ABC\""
  keys S
done

echo "PASS: undecoded escape sequences are dropped, Esc still clears"
exit 0
