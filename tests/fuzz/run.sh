#!/usr/bin/env bash
# run.sh BUILD_DIR SECONDS JOBS: every fuzz target of BUILD_DIR/tests/fuzz over its corpus.
# SECONDS > 0: each target fuzzes that long and new inputs that add coverage go into its corpus
# (tests/fuzz/corpus/<name>, to be committed); a crash input is left as crash-* in the build folder.
# SECONDS = 0: each corpus input is run once, as a regression test.
set -euo pipefail
build=$(cd "$1" && pwd); seconds=$2; jobs=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$here/corpus/$name"
  mkdir -p "$corpus"
  log="$build/tests/fuzz/$name.log"
  start=$(date +%s)
  if [ "$seconds" -gt 0 ]; then
    # -fork spreads the run over several processes; new inputs are merged into the corpus.
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/tests/fuzz/$name-")
    [ "$jobs" -gt 1 ] && args+=(-fork="$jobs" -ignore_crashes=0)
    if ! (cd "$build/tests/fuzz" && ./"$name" "${args[@]}" "$corpus" >"$log" 2>&1); then status=1; fi
  else
    if ! (cd "$build/tests/fuzz" && ./"$name" -runs=0 -timeout=10 "$corpus" >"$log" 2>&1) ||
       grep -q "ERROR: \|runtime error" "$log"; then status=1; fi
  fi
  end=$(date +%s)
  if [ $status -ne 0 ]; then
    echo "FAIL $name ($((end - start)) s): see $log"; tail -30 "$log"; exit 1
  fi
  echo "ok   $name: $(ls "$corpus" | wc -l) inputs, $((end - start)) s"
done
exit $status
