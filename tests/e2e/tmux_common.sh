# Shared by the terminal end-to-end scripts: a private tmux server at
# 80 x 25 running one program, polling for texts in its pane, and a failure
# report with the pane and the program's standard error. Sourced, not run.
#
# The sourcing script sets `binary` and calls `require_binary`, then
# `start_program ARGS...`.

export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset TMUX
socket="kavelto-e2e-$$-${RANDOM}"
workdir=$(mktemp -d)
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

require_binary() {
  if [[ -z "$binary" || ! -x "$binary" ]]; then
    echo "usage: $0 /path/to/kavelto (got '${binary}', not an executable)" >&2
    exit 1
  fi
  if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed; it is needed for the terminal end-to-end test" >&2
    exit 1
  fi
}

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

# Runs the binary with the given arguments in the private server.
start_program() {
  local command
  printf -v command 'exec env LANG=C.UTF-8 TERM=xterm-256color %q' "$binary"
  local arg
  for arg in "$@"; do printf -v command '%s %q' "$command" "$arg"; done
  printf -v command '%s 2>>%q' "$command" "$errlog"
  # remain-on-exit keeps the pane of a program that died, so its last
  # screen can be shown.
  if ! t start-server \; set-option -g remain-on-exit on \; \
      new-session -d -s kavelto -x 80 -y 25 "$command"; then
    echo "FAIL: could not start tmux" >&2
    exit 1
  fi
  socket_path=$(t display-message -p '#{socket_path}' 2>/dev/null)
}
