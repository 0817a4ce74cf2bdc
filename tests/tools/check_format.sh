#!/bin/sh
# Every C++ file of the repository is in the style of .clang-format; skipped
# (77) without clang-format.
#
#   tests/tools/check_format.sh REPOSITORY
set -eu
cd "$1"
command -v clang-format >/dev/null 2>&1 || { echo "clang-format not found: the style is not checked"; exit 77; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files '*.cpp' '*.hpp'
else
  find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.hpp' \) -print
fi | xargs clang-format --dry-run --Werror
echo "every C++ file is in the style of .clang-format"
