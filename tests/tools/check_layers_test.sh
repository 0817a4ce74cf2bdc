#!/bin/sh
# tools/check-layers on tiny trees: a clean one passes, and each planted
# include of a folder its layer may not use fails with that file and line.
#
#   tests/tools/check_layers_test.sh path/to/check-layers
set -eu
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# put tree path line...: writes the lines into tree/path.
put() {
  tree=$1 path=$2
  shift 2
  mkdir -p "$(dirname "$tree/$path")"
  printf '%s\n' "$@" >"$tree/$path"
}

# A tree where every folder uses only what its layer allows.
clean_tree() {
  t=$1
  put "$t" text/cp437.hpp '#pragma once' '#include <string>'
  put "$t" model/index.hpp '#pragma once' '#include "text/cp437.hpp"'
  put "$t" model/index.cpp '#include "model/index.hpp"' '#include "index.hpp"'
  put "$t" interchange/csv.cpp '#include "model/index.hpp"' '#include "text/cp437.hpp"'
  put "$t" console/console.hpp '#pragma once' '  #  include "text/cp437.hpp"'
  put "$t" printout/page.hpp '#pragma once' '#include "text/cp437.hpp"'
  put "$t" printer/port.hpp '#pragma once' '#include "printout/page.hpp"'
  put "$t" label/job.cpp '#include "printer/port.hpp"' '#include "console/console.hpp"' '#include "model/index.hpp"'
  put "$t" addrbook/menu.cpp '#include "console/console.hpp"' '#include "model/index.hpp"' '#include "interchange/csv.hpp"'
  put "$t" commands/export.cpp '#include "interchange/csv.hpp"' '#include "printer/port.hpp"'
  put "$t" addrbook/main.cpp '#include "commands/export.hpp"' '#include "app/main.hpp"'
  put "$t" app/main.cpp '#include "console/console.hpp"' '#include "printer/port.hpp"'
  put "$t" tests/model/index_test.cpp '#include "addrbook/menu.hpp"' '#include "label/job.hpp"'
  put "$t" bench/b.cpp '#include "app/main.hpp"'
  put "$t" build-test/gen/x.cpp '#include "label/job.hpp"'
  put "$t" model/README.md '#include "console/console.hpp"'
}

expect() {
  name=$1 want=$2 got=$3
  if [ "$want" != "$got" ]; then
    echo "FAIL: $name: wanted $want, got $got"
    failed=1
  fi
}

clean_tree "$work/clean"
status=0
out=$("$check" "$work/clean" 2>&1) || status=$?
expect "clean tree exit status" 0 "$status"
expect "clean tree output" "" "$out"

# file|include planted as its third line|what the report must say
while IFS='|' read -r file include says; do
  [ -n "$file" ] || continue
  tree="$work/planted-$(echo "$file" | tr / -)"
  clean_tree "$tree"
  [ -f "$tree/$file" ] || put "$tree" "$file" '#pragma once' '// planted'
  printf '%s\n' '// a second line' "#include \"$include\"" >>"$tree/$file"
  status=0
  out=$("$check" "$tree" 2>/dev/null) || status=$?
  expect "$file including $include: exit status" 1 "$status"
  lines=$(wc -l <"$tree/$file" | tr -d ' ')
  case $out in
    "$file:$lines: #include \"$include\" ($says)") ;;
    *) echo "FAIL: $file including $include: report was: $out"; failed=1 ;;
  esac
done <<'CASES'
model/index.cpp|console/console.hpp|model/ may not include console/
printout/page.hpp|printer/port.hpp|printout/ may not include printer/
text/cp437.hpp|model/index.hpp|text/ may not include model/
console/console.hpp|printout/page.hpp|console/ may not include printout/
interchange/csv.cpp|console/console.hpp|interchange/ may not include console/
printer/port.hpp|console/console.hpp|printer/ may not include console/
addrbook/menu.cpp|label/job.hpp|addrbook/ may not include label/
label/job.cpp|addrbook/menu.hpp|label/ may not include addrbook/
app/main.cpp|addrbook/menu.hpp|app/ may not include addrbook/
commands/export.cpp|addrbook/menu.hpp|commands/ may not include addrbook/
app/main.cpp|model/index.hpp|app/ may not include model/
model/index.cpp|tests/model/index_test.cpp|model/ may not include tests/
console/console.hpp|../model/index.hpp|climbs out of console/
CASES

# A folder the table does not know.
clean_tree "$work/unknown"
put "$work/unknown" widgets/w.cpp '#include "text/cp437.hpp"'
status=0
out=$("$check" "$work/unknown" 2>/dev/null) || status=$?
expect "unknown folder exit status" 1 "$status"
expect "unknown folder report" 'widgets/w.cpp: in no layer of the table (folder "widgets")' "$out"

[ "$failed" = 0 ] && echo "check-layers: all cases as expected"
exit "$failed"
