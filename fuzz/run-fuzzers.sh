#!/usr/bin/env bash
# Runs fuzz targets one after another, each for the given number of seconds.
#   run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]   (no target: all of them)
# Each target grows its corpus in BUILD_DIR/corpus/<target>, starting from the committed seeds in
# fuzz/seeds/<target> and, where the shared conformance files are beside the repository, from
# those too. Crashes, hangs, leaks and memory blow-ups are written to BUILD_DIR/findings/<target>/.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(markdown_reader markdown_roundtrip csv_reader csv_roundtrip json_reader json_parallel_reader json_roundtrip tabular_reader url_commands instance_messages settings_values)
conformance="$here/../../shared/conformance"

extraSeeds() {
  case $1 in
    markdown_*) echo "$conformance/gfm-tables/cases" ;;
    csv_*) echo "$conformance/csv-spectrum/csvs" ;;
    json_*) echo "$conformance/json-test-suite/test_parsing" ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  seeds=("$here/seeds/$target")
  extra=$(extraSeeds "$target")
  [ -n "$extra" ] && [ -d "$extra" ] && seeds+=("$extra")
  echo "== $target: ${seconds}s"
  # A hang is a finding: no input of this size should take seconds. Inputs stay small, so a
  # reader that needs hundreds of megabytes for one has unbounded memory.
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}"; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in $build/findings/)"
  exit 1
fi
echo "No findings."
