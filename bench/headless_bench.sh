#!/usr/bin/env bash
# Times each operation of KAVELTO, run headless on a generated account (by
# default the largest: 99 investments of each type, 360 transactions each),
# and the export of that account, against the floor of the machine in the
# same run: a raw read of the bytes that operation needs in the 64 KiB
# blocks the program reads, plus a write of as many bytes as it prints or
# exports (kavelto-raw-read). Each runs in pairs with its floor (and a cat
# of the same files); prints the median times, the median and spread of
# the pairs' ratios, the median ratio to the cat and the peak memory of
# each session. Every session is checked once first: it must end normally with
# no error message or refusal on any screen, so the key scripts cannot
# drift silently from the dialogues.
#
# Each operation runs at least R pairs (--repeat) and for at least S
# seconds of its own time (--seconds): a single operation takes a few
# milliseconds, and a few pairs of it say little on a shared machine.
#
# Usage: headless_bench.sh BUILD_DIR [--per-type N] [--transactions M]
#                          [--repeat R] [--seconds S] [--only REGEX]
set -euo pipefail
export LC_ALL=C

usage() {
  echo "usage: $0 BUILD_DIR [--per-type N] [--transactions M] [--repeat R] [--seconds S] [--only REGEX]" >&2
  exit 1
}
[[ $# -ge 1 ]] || usage
build=$1
shift
per_type=99 transactions=360 repeat=7 seconds=0.5 only=""
while [[ $# -gt 0 ]]; do
  [[ $# -ge 2 ]] || usage
  case $1 in
    --per-type) per_type=$2 ;;
    --transactions) transactions=$2 ;;
    --repeat) repeat=$2 ;;
    --seconds) seconds=$2 ;;
    --only) only=$2 ;;
    *) usage ;;
  esac
  shift 2
done

kavelto=$build/kavelto
make_root=$build/kavelto-make-data-root
raw_read=$build/kavelto-raw-read
for program in "$kavelto" "$make_root" "$raw_read"; do
  [[ -x $program ]] || { echo "$0: $program is missing; build first (make build)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program and its floor timed as installed: make install and the
# package strip them, and the build's debug information (17 times the
# program's size) makes each start measurably slower.
strip -o "$work/kavelto" "$kavelto"
strip -o "$work/kavelto-raw-read" "$raw_read"
kavelto=$work/kavelto raw_read=$work/kavelto-raw-read
root=$work/VORUR
account=$root/ACNT1
printer=$work/printer
"$make_root" --data-root "$root" --per-type "$per_type" --transactions "$transactions" \
  --manifest "$work/manifest" >"$work/generated"
# Recording at the manifest's prices writes the same records again; every
# session must leave the portfolio as generated.
cp "$account/ABC" "$work/ABC.generated"

# --- the investments, from the generator's manifest --------------------------
names=() rows=() answers=()
while read -r name _letter listed answer_list; do
  names+=("$name") rows+=("$listed") answers+=("$answer_list")
done <"$work/manifest"
# "One investment": the stock recorded last, so recording searches far.
one=""
for name in "${names[@]}"; do if [[ $name == S* ]]; then one=$name; fi; done

# --- key scripts: each function prints keys (no command substitution, which
# would drop trailing Enters) ---------------------------------------------------
index_of() {
  local i
  for i in "${!names[@]}"; do
    if [[ ${names[$i]} == "$1" ]]; then echo "$i"; return; fi
  done
  echo "$0: no investment $1" >&2
  exit 1
}
enters() { local i; for ((i = 0; i < $1; i++)); do printf '\n'; done; }
# The price questions, answered as the manifest says (";" ends each answer).
price_answers() { local i; i=$(index_of "$1"); printf '%s' "${answers[$i]//;/$'\n'}"; }
# The screen report pauses after 7 rows, then after every further 14.
report_pauses() {
  local i n
  i=$(index_of "$1")
  n=${rows[$i]}
  if ((n >= 8)); then echo $((1 + (n - 8) / 14)); else echo 0; fi
}
# The pauses of a list of N counted rows paged after every PER.
paged_pauses() { if (($1 > $2)); then echo $((($1 - 1) / $2)); else echo 0; fi; }
# The portfolio and the statement list every portfolio record: the
# generator records each investment with holdings and a value. A record
# left out would leave an Enter over, which the check run refuses.
portfolio_pauses() { paged_pauses "${#names[@]}" 16; }
typed() { printf '%s' "$1"; }
nothing() { :; }
# Between the title screens and leaving at the introductory menu.
in_account() { printf 'W1\n'; "$@"; printf '0'; }
# Screening menu, the file, the prices, every paging pause, Enter at the end.
screen_report() { printf '41%s\n' "$1"; price_answers "$1"; enters "$(report_pauses "$1")"; printf '\n'; }
# Printing menu, printer ready, the file, the prices, no paper advance.
printed_report() { printf '51\n%s\n' "$1"; price_answers "$1"; printf '2'; }
# Master menu "update": the file, the same record, the prices.
record() { printf '2%s\n1' "$1"; price_answers "$1"; }
# Screening menu, the complete portfolio, every paging pause, then Enter
# for the master menu or 1 for the chart of risks and Enter to leave it.
portfolio_screen() { printf '420'; enters "$(portfolio_pauses)"; printf '\n'; }
risk_chart() { printf '420'; enters "$(portfolio_pauses)"; printf '1\n'; }
# Printing menu, printer ready, the complete portfolio, Enter (no table)
# or 1 (the table of risks), no paper advance.
portfolio_printed() { printf '52\n0\n2'; }
risk_table() { printf '52\n012'; }
# The section ends at the introductory menu, not the master menu.
from_account() { printf 'W1\n'; "$@"; }
# Master menu: the portfolio is current, the file, its portfolio value, an
# end date after every generated record (they stop at December 1999), no
# hard copy, and the end menu's way out.
rate_of_return() { printf '6\n%s\n112/31/99\n\n2' "$1"; }
# Net-worth menu: a personal asset file and a liability file of two
# records each, typed once before the statement is timed.
net_worth_lists() {
  printf '72HOUSE\n150000\n200000\n\nYCAR\n20000\n12000\n\nN'
  printf '6MORTGAGE\n90000\n\nYCAR LOAN\n8000\n\nNP'
}
# The statement: Enter after the two assets (too few to pause), the
# investments' pauses and Enter, Enter after the liabilities and after the
# summary; P back to the master menu.
statement_screen() { printf '70\n'; enters "$(portfolio_pauses)"; printf '\n\n\nP'; }
# Printer ready; the net-worth menu follows the printout.
statement_printed() { printf '71\nP'; }
each() { local name; for name in "${names[@]}"; do "$@" "$name"; done; }

# --- what the raw read reads: one path a line ------------------------------------
raw_startup() { echo "$root/SETIT"; }
raw_account() { raw_startup; echo "$root/STORE"; }
raw_investment() { echo "$account/$1"; echo "$account/X$1"; }
raw_one() { raw_account; raw_investment "$one"; }
raw_record_one() { raw_one; echo "$account/ABC"; }
raw_portfolio() { raw_account; echo "$account/ABC"; }
raw_statement() { raw_portfolio; echo "$account/ASSETS"; echo "$account/LIABIL"; }
raw_all() { raw_account; printf '%s\n' "$account"/*; }
# The export reads the registry and the account, not the settings.
raw_export() { echo "$root/STORE"; printf '%s\n' "$account"/*; }

# --- running and timing -----------------------------------------------------
now_us() { local t=$EPOCHREALTIME; echo $((10#${t/./})); }
run_session() {
  "$kavelto" --data-root "$root" --keys "$1" --screens "$2" --printer "$printer" --today 01-02-2026 \
    >/dev/null 2>"$work/stderr"
}
# Peak resident memory in KB of one session: GNU time where it is installed,
# otherwise the highest VmHWM seen while polling /proc (a lower bound, shown
# with "~"). GNU_TIME names another GNU time.
gnu_time=${GNU_TIME:-/usr/bin/time}
peak_memory() {
  if [[ -x $gnu_time ]]; then
    "$gnu_time" -f %M -o "$work/peak" "$@" >/dev/null 2>&1 || true
    cat "$work/peak"
    return
  fi
  "$@" >/dev/null 2>&1 &
  local pid=$! peak=0 kb
  while kill -0 "$pid" 2>/dev/null; do
    kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    if [[ -n $kb && $kb -gt $peak ]]; then peak=$kb; fi
    sleep 0.005
  done
  wait "$pid" || true
  echo "~$peak"
}

results=()
# Writes the keys of COMMAND ARGS to FILE: the title screens first, "S" at
# the introductory menu last.
write_keys() {
  local file=$1
  shift
  { printf '\n\n'; "$@"; printf 'S'; } >"$file"
}
# check_session LABEL KEYS SHOWS: the session must end normally with no
# error message, leave the portfolio as generated, print when it is a
# printed one, and show or print SHOWS when that is given.
check_session() {
  local label=$1 keys=$2 shows=$3
  rm -f "$printer" "$work/screens"
  local status=0
  run_session "$keys" "$work/screens" || status=$?
  # A key the dialogue did not expect shows a refusal, not always with
  # "ERROR" in it; the record dialogues' "IF THERE IS AN ERROR PRESS 1" is
  # a question.
  local refusal='ERROR|TRY AGAIN|RESPONSE MUST BE|ANSWER MUST BE|DOES NOT EXIST|CAN NOT'
  local question='IF THERE IS AN ERROR PRESS 1'
  if ((status != 0)) || awk -v refusal="$refusal" -v question="$question" \
      '$0 ~ refusal && !index($0, question) { found = 1 } END { exit !found }' "$work/screens"; then
    echo "$0: the session '$label' did not go as scripted (exit status $status):" >&2
    cat "$work/stderr" >&2
    grep -n -B3 -A25 -E -- "$refusal" "$work/screens" | head -60 >&2 || tail -30 "$work/screens" >&2
    exit 1
  fi
  # Some refusals only pause, which leaves no dump; the menu then waits as
  # it was, so a key that did nothing shows as the same screen twice.
  if awk '/^--- screen [0-9]+ / { if (n++ && body == last) { found = 1; print "before " $0 }; last = body; body = ""; next }
      { body = body $0 "\n" } END { exit !found }' "$work/screens" >"$work/same"; then
    echo "$0: the session '$label' was refused a key: the same screen twice, $(head -1 "$work/same")" >&2
    exit 1
  fi
  if ! cmp -s "$account/ABC" "$work/ABC.generated"; then
    echo "$0: the session '$label' changed the portfolio" >&2
    exit 1
  fi
  if [[ $label == *printed* && ! -s $printer ]]; then
    echo "$0: the session '$label' printed nothing" >&2
    exit 1
  fi
  # A failure that takes the same keys as success (the rate of return
  # not found) must not pass for it.
  if [[ -n $shows ]] && ! grep -qsF -- "$shows" "$work/screens" "$printer"; then
    echo "$0: the session '$label' never showed or printed '$shows'" >&2
    tail -30 "$work/screens" >&2
    exit 1
  fi
}

# prepare LABEL COMMAND [ARGS...]: an untimed, checked session that sets up
# files later operations read.
prepare() {
  local label=$1
  shift
  write_keys "$work/keys" "$@"
  check_session "$label" "$work/keys" ""
}

# bench_op [--shows TEXT] LABEL RAWSET COMMAND [ARGS...]: COMMAND ARGS print
# the keys typed after the title screens; "S" at the introductory menu ends
# the session. RAWSET names the raw_* list of the bytes the operation
# needs; TEXT is what its check run must show or print.
bench_op() {
  local shows=""
  if [[ $1 == --shows ]]; then shows=$2; shift 2; fi
  local label=$1 rawset=$2
  shift 2
  [[ -z $only || $label =~ $only ]] || return 0
  local keys=$work/keys list=$work/list
  write_keys "$keys" "$@"

  # The check run, which also warms the caches; what it printed is what
  # the floor writes.
  check_session "$label" "$keys" "$shows"
  local written=0
  if [[ -f $printer ]]; then written=$(stat -c %s "$printer"); fi
  "raw_$rawset" >"$list"
  # Timed without screen dumps: they are the headless mode's record for
  # tests and would only go to /dev/null here. (The drawing a terminal
  # does instead is in no headless figure.)
  time_against_floor "$label" "$list" "$written" /dev/null "$kavelto" --data-root "$root" --keys "$keys" \
    --no-screens --printer "$printer" --today 01-02-2026
}

# time_against_floor LABEL LIST BYTES OUT COMMAND...: `repeat` pairs of
# runs or more, until COMMAND has run `seconds` in all, COMMAND (its output into OUT) then the floor (reading LIST, writing
# BYTES), with the peak memory of COMMAND; one row of the table. The ratio
# is the median of the pairs' ratios: the two runs of a pair see the same
# load on a shared machine, which a ratio of separate bests does not.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
time_against_floor() {
  local label=$1 list=$2 written=$3 out=$4
  shift 4
  local -a floor=("$raw_read" --list "$list")
  if ((written > 0)); then floor+=(--write "$work/floor-output" "$written"); fi
  "${floor[@]}" >"$work/raw-summary"
  # A cat of the same files: the floor a user knows, and what the start of
  # a single operation is held to.
  local -a cat_files
  mapfile -t cat_files <"$list"
  local -a ours=() raws=() cats=()
  local r t0 t1 t2 t3 spent=0 least_us
  least_us=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000000 }')
  for ((r = 0; r < repeat || spent < least_us; r++)); do
    rm -f "$printer"
    t0=$(now_us); "$@" >"$out" 2>"$work/stderr"; t1=$(now_us)
    "${floor[@]}" >/dev/null; t2=$(now_us)
    cat -- "${cat_files[@]}" >/dev/null; t3=$(now_us)
    ours+=($((t1 - t0))); raws+=($((t2 - t1))); cats+=($((t3 - t2)))
    spent=$((spent + t1 - t0))
  done
  local -a ratios cat_ratios
  mapfile -t ratios < <(paste <(printf '%s\n' "${ours[@]}") <(printf '%s\n' "${raws[@]}") |
    awk '{ printf "%.4f\n", ($2 > 0 ? $1 / $2 : 0) }')
  mapfile -t cat_ratios < <(paste <(printf '%s\n' "${ours[@]}") <(printf '%s\n' "${cats[@]}") |
    awk '{ printf "%.4f\n", ($2 > 0 ? $1 / $2 : 0) }')
  local ours_median raws_median ratio_median cat_median spread
  ours_median=$(printf '%s\n' "${ours[@]}" | median)
  raws_median=$(printf '%s\n' "${raws[@]}" | median)
  ratio_median=$(printf '%s\n' "${ratios[@]}" | median)
  cat_median=$(printf '%s\n' "${cat_ratios[@]}" | median)
  spread=$(printf '%s\n' "${ratios[@]}" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }')
  rm -f "$printer" "$work/floor-output"
  local peak
  peak=$(peak_memory "$@")
  rm -f "$printer"
  local of
  of="$(cut -d, -f1,2 "$work/raw-summary")"
  if ((written > 0)); then of+=", $written written"; fi
  results+=("$label|$ours_median|$raws_median|$ratio_median|$spread|$cat_median|$peak|${#ours[@]}|$of")
}

# The export of the account to a file, as a user pipes it into one.
export_command() { printf '%s\0' "$kavelto" export --data-root "$root" --account 1 --format "$1" --today 01-02-2026; }
# bench_export LABEL FORMAT: the export must end normally, write something
# and say nothing; the floor reads the account and writes as many bytes.
bench_export() {
  local label=$1 format=$2
  [[ -z $only || $label =~ $only ]] || return 0
  local -a command
  mapfile -d '' command < <(export_command "$format")
  local status=0
  "${command[@]}" >"$work/export.out" 2>"$work/stderr" || status=$?
  if ((status != 0)) || [[ ! -s $work/export.out || -s $work/stderr ]]; then
    echo "$0: the export '$label' failed (exit status $status):" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  raw_export >"$work/list"
  time_against_floor "$label" "$work/list" "$(stat -c %s "$work/export.out")" "$work/export.out" "${command[@]}"
  rm -f "$work/export.out"
}

# --- the operations; one line each ------------------------------------------
bench_op "start-up" startup nothing
bench_op "opening the account" account in_account nothing
bench_op "screen report, one investment" one in_account screen_report "$one"
bench_op "printed report, one investment" one in_account printed_report "$one"
bench_op "recording one investment" record_one in_account record "$one"
bench_op "screen report, all investments" all in_account each screen_report
bench_op "printed report, all investments" all in_account each printed_report
bench_op "recording all investments" all in_account each record
bench_op --shows "PORTFOLIO GAIN OR -LOSS" "portfolio report, screen" portfolio in_account portfolio_screen
bench_op --shows "CHART OF RISK PERCENTAGES" "portfolio report + risk chart" portfolio in_account risk_chart
bench_op --shows "PORTFOLIO GAIN OR -LOSS" "printed portfolio report" portfolio in_account portfolio_printed
bench_op --shows "TABLE OF RISK PERCENTAGES" "printed portfolio + risk table" portfolio in_account risk_table
# Its header and data (read twice by the program, once here) and the
# portfolio value.
bench_op --shows "INTERNAL RATE OF RETURN IS" "rate of return, one investment" record_one \
  from_account rate_of_return "$one"
# The statement needs the two net-worth files; made here, after every
# operation that reads the whole account.
prepare "the net-worth lists" in_account net_worth_lists
bench_op --shows "NET WORTH  ***" "financial statement, screen" statement in_account statement_screen
bench_op --shows "NET WORTH  ***" "printed financial statement" statement in_account statement_printed
bench_export "export, journal" journal
bench_export "export, CSV" csv

# --- the table --------------------------------------------------------------
echo "KAVELTO headless on $(cat "$work/generated")"
echo "medians of at least $repeat pairs and $seconds s of each operation; $(nproc) cores, $(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)"
printf '%s\n' "${results[@]}" | awk -F'|' '
  BEGIN {
    printf "%-34s %11s %11s %7s %11s %7s %11s %6s  %s\n", "operation", "kavelto ms", "floor ms", "ratio", "spread", "x cat", "peak KB", "pairs", "floor: read of"
  }
  {
    printf "%-34s %11.1f %11.1f %7.2f %11s %7.2f %11s %6d  %s\n", $1, $2 / 1000, $3 / 1000, $4, $5, $6, $7, $8, $9
  }'
