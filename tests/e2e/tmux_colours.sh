#!/usr/bin/env bash
# End-to-end check of the colours as the terminal shows them: at the
# risk-factor prompt of a new investment the hint "PRESS F2 & ENTER FOR
# GUIDANCE" (15 on 14 in the program) is bright white on brown, readable on
# the usual palettes, and the prompt around it is bright white on light
# blue. The colours are read back from tmux's own record of the cells.
#
# Usage: tmux_colours.sh /path/to/kavelto
set -u
source "$(dirname "$0")/tmux_lib.sh"
root="$workdir/root"

build_account "$root" "CMY ACCOUNT" "W1"  # account 1, opened once
start_pane "exec $(kavelto_command xterm-256color "$root")"
to_introductory_menu
keys W 1 Enter
wait_for "ACCOUNT MASTER MENU" || fail "the account did not open" "\"ACCOUNT MASTER MENU\""
keys 1 1  # create an investment: a stock
wait_for "NAME" || fail "the creation did not start" "a question for the name"
keys "STEADY CO." Enter
wait_for "STEADY CO." || fail "the name was not taken" "\"STEADY CO.\""
keys "JOINT" Enter
hint="PRESS F2 & ENTER FOR GUIDANCE"
wait_for "$hint" || fail "the risk-factor prompt did not appear" "\"$hint\""

# The foreground and background in effect after the SGR sequences of the
# text on standard input, as ANSI colour numbers (0-15) or "default".
colours_at_end() {
  local text fg=default bg=default i p
  text=$(cat)
  local sgr=$'\e\\[([0-9;]*)m'
  while [[ $text =~ $sgr ]]; do
    local -a ps=()
    IFS=';' read -ra ps <<<"${BASH_REMATCH[1]}"
    ((${#ps[@]} == 0)) && ps=(0)
    for ((i = 0; i < ${#ps[@]}; i++)); do
      p=${ps[i]:-0}
      if ((p == 0)); then fg=default bg=default
      elif ((p >= 30 && p <= 37)); then fg=$((p - 30))
      elif ((p >= 90 && p <= 97)); then fg=$((p - 90 + 8))
      elif ((p == 39)); then fg=default
      elif ((p >= 40 && p <= 47)); then bg=$((p - 40))
      elif ((p >= 100 && p <= 107)); then bg=$((p - 100 + 8))
      elif ((p == 49)); then bg=default
      elif ((p == 38 || p == 48)) && [[ ${ps[i + 1]:-} == 5 ]]; then
        if ((p == 38)); then fg=${ps[i + 2]}; else bg=${ps[i + 2]}; fi
        i=$((i + 2))
      fi
    done
    text=${text#*"${BASH_REMATCH[0]}"}
  done
  echo "$fg $bg"
}

styled=$(t capture-pane -e -p -t "$window")
pane=$(capture)
before_hint=${styled%%"$hint"*}
[[ "$before_hint" != "$styled" ]] || fail "the hint is not in the styled pane" "\"$hint\""
after_hint=${styled%%" ? - "*}

# ANSI numbers: 15 bright white, 3 yellow (the PC's brown), 12 bright blue.
got=$(colours_at_end <<<"$before_hint")
[[ "$got" == "15 3" ]] ||
  fail "the hint is shown in colours \"$got\"" "bright white on brown (ANSI \"15 3\"), not on bright yellow (11)"
got=$(colours_at_end <<<"$after_hint")
[[ "$got" == "15 12" ]] ||
  fail "the prompt after the hint is shown in colours \"$got\"" "bright white on light blue (ANSI \"15 12\")"

keys F1 Enter  # F1 acts when Enter ends the line
wait_for "ACCOUNT MASTER MENU" || fail "F1 did not abandon the creation" "\"ACCOUNT MASTER MENU\""
echo "PASS: the guidance hint is bright white on brown"
exit 0
