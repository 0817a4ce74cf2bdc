#!/bin/sh
# The programs linked in start order (cmake/start_order.cmake) hold main in
# their .text.start section, ahead of the rest of their code; the program
# after --without, linked without that order, must not, or the check could
# not tell the two apart. Skipped (77) without readelf and nm.
#
#   tests/tools/check_start_order.sh PROGRAM... --without PROGRAM
set -eu
command -v readelf >/dev/null && command -v nm >/dev/null || exit 77

# holds_main program: whether main lies within program's .text.start.
holds_main() {
  # "[16] .text.start PROGBITS 0000000000006050 006050 02351f ...": the
  # address and the size, once the bracketed number is taken off.
  section=$(readelf -SW "$1" | sed -n 's/^ *\[ *[0-9]*\] *\.text\.start  *[A-Z]*  *\([0-9a-f]*\) [0-9a-f]* \([0-9a-f]*\) .*/\1 \2/p')
  main=$(nm "$1" | sed -n 's/^\([0-9a-f]*\) T main$/\1/p')
  [ -n "$section" ] && [ -n "$main" ] || return 1
  set -- $section
  [ $((0x$main)) -ge $((0x$1)) ] && [ $((0x$main)) -lt $((0x$1 + 0x$2)) ]
}

failed=0
while [ $# -gt 0 ]; do
  if [ "$1" = --without ]; then
    if holds_main "$2"; then
      echo "$2: main in .text.start without the start order: the check cannot fail"
      failed=1
    fi
    shift 2
    continue
  fi
  if ! holds_main "$1"; then
    echo "$1: main is not in .text.start (cmake/start_order.cmake did not place it)"
    failed=1
  fi
  shift
done
exit $failed
