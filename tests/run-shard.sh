#!/usr/bin/env bash
# Runs one shard of a QtTest program: every COUNT-th of its test functions,
# starting with the INDEX-th (from 1), so that a long suite runs as several
# processes side by side. Usage: run-shard.sh PROGRAM INDEX COUNT
set -euo pipefail
program=$1
index=$2
count=$3
mapfile -t functions < <("$program" -functions | sed -n 's/()$//p')
picked=()
for i in "${!functions[@]}"; do
  if (( i % count == index - 1 )); then
    picked+=("${functions[$i]}")
  fi
done
if [ ${#picked[@]} -eq 0 ]; then
  echo "run-shard.sh: shard $index of $count of $program holds no test function" >&2
  exit 1
fi
exec "$program" "${picked[@]}"
