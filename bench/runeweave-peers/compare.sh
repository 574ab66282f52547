#!/usr/bin/env bash
# Whole-process comparison of the runeweave tool with Lua 5.4 on the peer programs: each pair
# runs in turns, pinned to one processor, ROUNDS times; the outputs must be the expected ones,
# and the CPU time medians (user + system) are printed with their ratio.
# Usage: bench/runeweave-peers/compare.sh build/release/src/script/runeweave [ROUNDS]
set -euo pipefail
tool=${1:?usage: compare.sh RUNEWEAVE [ROUNDS]}
rounds=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
cpu=$(( $(nproc) - 1 ))

# CPU seconds (user + system) of one run of the command; its output must match the file.
cpu_seconds() {
  local expected=$1; shift
  local out times
  out=$(mktemp)
  times=$( { TIMEFORMAT='%U %S'; time taskset -c "$cpu" "$@" > "$out"; } 2>&1 )
  if ! diff -q "$out" "$expected" > /dev/null; then
    echo "unexpected output of $*" >&2
    rm -f "$out"
    exit 1
  fi
  rm -f "$out"
  awk '{ printf "%.4f\n", $1 + $2 }' <<< "$times"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-6s %12s %12s %8s\n' program runeweave lua5.4 'x lua'
for program in loop fib; do
  ours=()
  lua=()
  for ((i = 0; i < rounds; ++i)); do
    ours+=("$(cpu_seconds "$here/$program.expected" "$tool" "$here/$program.rw" --tics 10)")
    lua+=("$(cpu_seconds "$here/$program.expected" lua5.4 "$here/$program.lua")")
  done
  o=$(printf '%s\n' "${ours[@]}" | median)
  l=$(printf '%s\n' "${lua[@]}" | median)
  printf '%-6s %11ss %11ss %8.2f\n' "$program" "$o" "$l" "$(awk -v o="$o" -v l="$l" 'BEGIN { print o / l }')"
done
