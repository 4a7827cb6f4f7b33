#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the one format (.clang-format), and
# names the files. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$1"
clang_format=${2:-clang-format}
mapfile -t files < <(find apps checkers framework games mines platform solitaire tests tools \
    \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
bad=()
for file in "${files[@]}"; do
    "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done
if [ ${#bad[@]} -gt 0 ]; then
    echo "not in the tree's format (clang-format -i to fix):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "${#files[@]} files in the tree's format"
