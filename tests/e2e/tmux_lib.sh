# Shared by the tmux end-to-end scripts (sourced, not run): a private tmux
# server, a scratch directory, reading the pane back and reporting failures.
#
# The sourcing script is called with the kavelto binary as its argument.

binary=${1:-}
if [[ -z "$binary" || ! -x "$binary" ]]; then
  echo "usage: $0 /path/to/kavelto (got '${binary}', not an executable)" >&2
  exit 1
fi
# 77 is the status ctest counts as skipped (SKIP_RETURN_CODE).
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: install the Debian package tmux (apt-get install tmux)"
  exit 77
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset TMUX
socket="kavelto-e2e-$$-${RANDOM}"
workdir=$(mktemp -d)
# The backups made before an erase or a void stay in the scratch directory.
export XDG_STATE_HOME="$workdir/state"
errlog="$workdir/stderr.log"
window=""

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

# Runs the shell command line in a fresh 80 x 25 session, which replaces the
# one before on the same server (a server killed and started again at once
# may refuse the new client while it shuts down). remain-on-exit keeps the
# pane of a program that died, so its last screen can be shown.
sessions=0
start_pane() {
  : >"$errlog"
  local previous=$window
  sessions=$((sessions + 1))
  window="kavelto-$sessions"
  if [[ -z "$socket_path" ]]; then
    if ! t start-server \; set-option -g remain-on-exit on \; \
        new-session -d -s "$window" -x 80 -y 25 "$1"; then
      echo "FAIL: could not start tmux" >&2
      exit 1
    fi
    socket_path=$(t display-message -p '#{socket_path}' 2>/dev/null)
  else
    if ! t new-session -d -s "$window" -x 80 -y 25 "$1"; then
      echo "FAIL: could not start a tmux session" >&2
      exit 1
    fi
    t kill-session -t "$previous" >/dev/null 2>&1
  fi
}

# The command line that starts kavelto with TERM set to $1 on the data root
# $2, its standard error going to the log.
kavelto_command() {
  printf 'env LANG=C.UTF-8 TERM=%q %q --data-root %q --today 01-02-2026 2>>%q' \
    "$1" "$binary" "$2" "$errlog"
}

# Runs kavelto with the given arguments under TERM=xterm-256color in a
# fresh pane.
start_program() {
  local command
  printf -v command 'exec env LANG=C.UTF-8 TERM=xterm-256color %q' "$binary"
  local arg
  for arg in "$@"; do printf -v command '%s %q' "$command" "$arg"; done
  printf -v command '%s 2>>%q' "$command" "$errlog"
  start_pane "$command"
}

# The pane, trailing blanks removed (tmux may or may not keep them).
capture() { t capture-pane -p -t "$window" 2>/dev/null | sed 's/[[:space:]]*$//'; }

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

# Polls (up to 10 s) until a row of the pane is exactly the given text.
wait_for_row() {
  local i
  for ((i = 0; i < 100; i++)); do
    pane=$(capture)
    grep -qxF -- "$1" <<<"$pane" && return 0
    sleep 0.1
  done
  return 1
}

keys() { t send-keys -t "$window" "$@"; }

# Whether the program in the pane has rung the bell since the session began
# (tmux flags it on a window nobody is attached to).
bell_rung() { [[ $(t display-message -p -t "$window" '#{window_bell_flag}') == 1 ]]; }

# Builds an account on the data root $1 in the headless mode: the rest of
# the arguments are the lines typed after the title screens, each ended by
# Enter; the session then leaves the account and the program.
build_account() {
  local root=$1
  shift
  { printf '\n\n'; printf '%s\n' "$@"; printf '0S'; } >"$workdir/build-keys"
  if ! "$binary" --data-root "$root" --keys "$workdir/build-keys" --today 01-02-2026 --screens /dev/null \
      2>>"$errlog"; then
    echo "FAIL: building the account in the headless mode" >&2
    cat "$errlog" >&2
    exit 1
  fi
}

# From the title to the introductory menu.
to_introductory_menu() {
  wait_for "PRESS ENTER" || fail "the title did not appear" "a screen with \"PRESS ENTER\""
  keys Enter
  wait_for "STATEMENT" "TO CONTINUE PRESS ENTER." ||
    fail "the statement screen did not appear" "a screen with \"STATEMENT\""
  keys Enter
  wait_for "INTRODUCTORY MENU" || fail "the introductory menu did not appear" "\"INTRODUCTORY MENU\""
}
