#!/usr/bin/env bash
# End-to-end check of the real terminal backend: runs kavelto at 80 x 25 in a
# private tmux server, gets past the title and reads the statement screen back
# as tmux rendered it.
#
# Usage: tmux_statement.sh /path/to/kavelto
set -u

binary=${1:-}
if [[ -z "$binary" || ! -x "$binary" ]]; then
  echo "usage: $0 /path/to/kavelto (got '${binary}', not an executable)" >&2
  exit 1
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed; it is needed for the terminal end-to-end test" >&2
  exit 1
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset TMUX
socket="kavelto-e2e-$$-${RANDOM}"
workdir=$(mktemp -d)
root="$workdir/root"
errlog="$workdir/stderr.log"

t() { tmux -u -L "$socket" -f /dev/null "$@"; }

socket_path=""
cleanup() {
  t kill-server >/dev/null 2>&1
  # tmux leaves its socket file behind.
  [[ -n "$socket_path" ]] && rm -f "$socket_path"
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The pane, trailing blanks removed (tmux may or may not keep them).
capture() { t capture-pane -p -t kavelto 2>/dev/null | sed 's/[[:space:]]*$//'; }

pane=""
fail() {
  echo "FAIL: $1" >&2
  echo "expected: $2" >&2
  echo "captured pane:" >&2
  echo "----------------------------------------------------------------------------------" >&2
  printf '%s\n' "$pane" >&2
  echo "----------------------------------------------------------------------------------" >&2
  if [[ -s "$errlog" ]]; then
    echo "program stderr:" >&2
    cat "$errlog" >&2
  fi
  exit 1
}

# Polls (up to 10 s) until every given text appears in the pane.
wait_for() {
  local i text missing
  for ((i = 0; i < 100; i++)); do
    pane=$(capture)
    missing=0
    for text in "$@"; do
      [[ "$pane" == *"$text"* ]] || { missing=1; break; }
    done
    ((missing == 0)) && return 0
    sleep 0.1
  done
  return 1
}

printf -v command 'exec env LANG=C.UTF-8 TERM=xterm-256color %q --data-root %q --today 01-02-2026 2>>%q' \
  "$binary" "$root" "$errlog"

# remain-on-exit keeps the pane of a program that died, so its last screen
# can be shown.
if ! t start-server \; set-option -g remain-on-exit on \; \
    new-session -d -s kavelto -x 80 -y 25 "$command"; then
  echo "FAIL: could not start tmux" >&2
  exit 1
fi
socket_path=$(t display-message -p '#{socket_path}' 2>/dev/null)

wait_for "MANAGE YOUR INVESTMENT PYRAMID" "PRESS ENTER" ||
  fail "the text title did not appear" "a screen with \"PRESS ENTER\""

t send-keys -t kavelto Enter

prompt="      TO CONTINUE PRESS ENTER."
wait_for "STATEMENT" "TO CONTINUE PRESS ENTER." ||
  fail "the statement screen did not appear" "a screen with \"STATEMENT\" and \"TO CONTINUE PRESS ENTER.\""

title_line=$(grep -m1 -E '^ *STATEMENT$' <<<"$pane")
[[ -n "$title_line" ]] || fail "no row holds the statement title alone" "a row \"STATEMENT\" at column 32"
lead=${title_line%%STATEMENT*}
column=$((${#lead} + 1))
((column == 32)) || fail "\"STATEMENT\" starts at column $column" "\"STATEMENT\" at column 32"

grep -qxF -- "$prompt" <<<"$pane" || fail "the prompt line is not as shown" "a row \"$prompt\""

t send-keys -t kavelto Enter
echo "PASS: statement screen rendered at 80 x 25"
exit 0
