#!/usr/bin/env bash
# check_format.sh [SOURCE_DIR] — fails when a tracked C or C++ file is not laid out as the
# checked-in .clang-format says. `clang-format -i FILE` mends one.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}" # no argument: the checkout this script lives in
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null || find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' -o -name '*.c')
bad=$(clang-format --dry-run "${files[@]}" 2>&1 | grep -oE '^[^:]+:[0-9]+:[0-9]+: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
  echo "Not formatted (run clang-format -i on them):"
  echo "$bad"
  exit 1
fi
echo "${#files[@]} files formatted"
