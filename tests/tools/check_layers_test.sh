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

# A tree where every folder uses only what its layer allows, under the
# table of the repository (tools/layers beside the script).
clean_tree() {
  t=$1
  mkdir -p "$t/tools"
  cp "$(dirname "$check")/layers" "$t/tools/layers"
  put "$t" src/system/failure.hpp '#pragma once' '#include <string>'
  put "$t" src/text/cp437.hpp '#pragma once' '#include "system/failure.hpp"'
  put "$t" src/model/index.hpp '#pragma once' '#include "text/cp437.hpp"'
  put "$t" src/model/index.cpp '#include "model/index.hpp"' '#include "index.hpp"'
  put "$t" src/interchange/csv.cpp '#include "model/index.hpp"' '#include "text/cp437.hpp"'
  put "$t" src/console/console.hpp '#pragma once' '  #  include "text/cp437.hpp"'
  put "$t" src/terminal/display.cpp '#include "console/console.hpp"' '#include "system/failure.hpp"'
  put "$t" src/printout/escp/stream.hpp '#pragma once' '#include "text/cp437.hpp"'
  put "$t" src/printout/sheets/page.hpp '#pragma once' '#include "printout/escp/stream.hpp"'
  put "$t" src/printout/render/pdf.hpp '#pragma once' '#include "printout/sheets/page.hpp"'
  put "$t" src/printer/port.hpp '#pragma once' '#include "printout/render/pdf.hpp"'
  put "$t" src/launch/main.cpp '#include "terminal/display.hpp"' '#include "printer/port.hpp"'
  put "$t" keltoprn/job.cpp '#include "printer/port.hpp"' '#include "console/console.hpp"' '#include "model/index.hpp"'
  put "$t" keltoadr/menu.cpp '#include "console/console.hpp"' '#include "model/index.hpp"' '#include "interchange/csv.hpp"'
  put "$t" keltoadr/batch/export.cpp '#include "interchange/csv.hpp"' '#include "printer/port.hpp"'
  put "$t" keltoadr/main.cpp '#include "keltoadr/batch/export.hpp"' '#include "launch/main.hpp"'
  put "$t" kelto-render/main.cpp '#include "printout/render/pdf.hpp"' '#include "kelto-render/command.hpp"'
  put "$t" tests/model/index_test.cpp '#include "keltoadr/menu.hpp"' '#include "terminal/display.hpp"'
  put "$t" bench/b.cpp '#include "launch/main.hpp"'
  put "$t" build-test/gen/x.cpp '#include "keltoprn/job.hpp"'
  put "$t" src/model/README.md '#include "console/console.hpp"'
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
src/model/index.cpp|console/console.hpp|model/ may not include console/
src/model/index.cpp|terminal/display.hpp|model/ may not include terminal/
src/text/cp437.hpp|model/index.hpp|text/ may not include model/
src/system/failure.hpp|text/cp437.hpp|system/ may not include text/
src/console/console.hpp|terminal/display.hpp|console/ may not include terminal/
src/console/console.hpp|printout/escp/stream.hpp|console/ may not include printout/escp/
src/printout/escp/stream.hpp|printout/sheets/page.hpp|printout/escp/ may not include printout/sheets/
src/printout/sheets/page.hpp|printer/port.hpp|printout/sheets/ may not include printer/
src/interchange/csv.cpp|console/console.hpp|interchange/ may not include console/
src/printer/port.hpp|console/console.hpp|printer/ may not include console/
src/launch/main.cpp|keltoadr/menu.hpp|launch/ may not include keltoadr/
src/launch/main.cpp|model/index.hpp|launch/ may not include model/
keltoadr/menu.cpp|terminal/display.hpp|keltoadr/ may not include terminal/
keltoadr/menu.cpp|keltoprn/job.hpp|keltoadr/ may not include keltoprn/
keltoprn/job.cpp|terminal/display.hpp|keltoprn/ may not include terminal/
keltoprn/job.cpp|keltoadr/menu.hpp|keltoprn/ may not include keltoadr/
keltoadr/batch/export.cpp|keltoadr/menu.hpp|keltoadr/batch/ may not include keltoadr/
keltoadr/batch/export.cpp|terminal/display.hpp|keltoadr/batch/ may not include terminal/
kelto-render/main.cpp|printer/port.hpp|kelto-render/ may not include printer/
src/model/index.cpp|tests/model/index_test.cpp|model/ may not include tests/
src/console/console.hpp|../model/index.hpp|climbs out of console/
CASES

# A folder the table does not know.
clean_tree "$work/unknown"
put "$work/unknown" src/widgets/w.cpp '#include "text/cp437.hpp"'
status=0
out=$("$check" "$work/unknown" 2>/dev/null) || status=$?
expect "unknown folder exit status" 1 "$status"
expect "unknown folder report" 'src/widgets/w.cpp: in no layer of the table (folder "widgets")' "$out"

[ "$failed" = 0 ] && echo "check-layers: all cases as expected"
exit "$failed"
