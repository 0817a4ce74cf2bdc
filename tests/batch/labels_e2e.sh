#!/bin/sh
# keltoadr labels as a user runs it, on a generated 500-person database:
# --match, --all and --from in the record layout to a .prn, a .pdf and a
# |command printer, the database left as it was, and the same while the
# full-screen keltoadr has the database open in a terminal (tmux).
#   labels_e2e.sh BIN_DIR
set -u
bin=$1
work=$(mktemp -d)
socket=kelto-labels-e2e-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
labels() { "$bin/keltoadr" --data "$work/db" labels --lines record "$@"; }

mkdir "$work/db"
"$bin/kelto-sample-db" -n 500 --index "$work/db" || exit 1
cp "$work/db/names.dat" "$work/names.dat.before"
cp "$work/db/names.ndx" "$work/names.ndx.before"
cd "$work"

# Who: every live entry of the index, or those whose key begins AB.
deleted=$(grep -c "^\"$(printf '\024')" db/names.ndx)
live=$((500 - deleted))
ab=$(grep -c '^"AB' db/names.ndx)
[ "$deleted" -gt 0 ] && [ "$ab" -gt 1 ] || fail "the sample has $deleted deleted and $ab AB entries"

labels --all --output all.prn || fail "--all to .prn"
labels --match ab --output ab.prn || fail "--match to .prn"
[ "$(wc -c <all.prn)" -eq $((live * 92)) ] || fail "all.prn holds $(wc -c <all.prn) bytes for $live labels"
[ "$(wc -c <ab.prn)" -eq $((ab * 92)) ] || fail "ab.prn holds $(wc -c <ab.prn) bytes for $ab labels"
# Each label's second line is the last name: all begin AB, case ignored.
[ "$(awk 'NR % 6 == 2' ab.prn | grep -v -i -c '^ab')" -eq 0 ] || fail "ab.prn has a label of another name"
# The last names come in index order.
awk 'NR % 6 == 2' all.prn | tr -d '\r' | sed 's/ *$//' | tr 'a-z' 'A-Z' >names.printed
LC_ALL=C sort -c names.printed || fail "all.prn is not in index order"

# The database exported and read back by --from: the same people, the same labels.
"$bin/keltoadr" --data "$work/db" export --output everyone.csv || fail "export to CSV"
labels --from everyone.csv --output from.prn || fail "--from a CSV"
cmp -s from.prn all.prn || fail "the labels --from the exported CSV differ from --all"

KELTO_PRINTER='|cat > piped.prn' labels --all || fail "--all to a |command printer"
cmp -s piped.prn all.prn || fail "the piped printout differs from all.prn"
KELTO_PRINTER='|cat > piped-ab.prn' labels --match AB || fail "--match to a |command printer"
cmp -s piped-ab.prn ab.prn || fail "the piped --match printout differs from ab.prn"

if command -v pdfinfo >/dev/null 2>&1; then
  labels --all --layout sheet-letter --output all.pdf || fail "--all to a sheet .pdf"
  labels --match ab --output ab.pdf || fail "--match to a continuous .pdf"
  pages=$(pdfinfo all.pdf | awk '/^Pages:/ { print $2 }')
  [ "$pages" -eq $(((live + 29) / 30)) ] || fail "all.pdf has $pages pages for $live labels"
  first=$(head -n 1 ab.prn | tr -d '\r' | sed 's/ *$//')
  pdftotext ab.pdf - | grep -q -x -F "$first" || fail "ab.pdf does not show $first"
else
  echo "pdfinfo (poppler-utils) missing: the PDFs are not checked"
fi

cmp -s db/names.dat names.dat.before || fail "names.dat changed"
cmp -s db/names.ndx names.ndx.before || fail "names.ndx changed"

# The same while keltoadr shows its menu on the same database.
if command -v tmux >/dev/null 2>&1; then
  tmux -L "$socket" new-session -d -x 80 -y 25 \
    "env TERM=tmux-256color ASAN_OPTIONS=detect_leaks=0 $bin/keltoadr --data $work/db"
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p | grep -q 'Add a record' && break
    sleep 0.1
  done
  tmux -L "$socket" capture-pane -p | grep -q 'Add a record' || fail "keltoadr did not show its menu"
  labels --all --output running.prn || fail "--all while keltoadr runs"
  cmp -s running.prn all.prn || fail "the labels differ while keltoadr runs"
  tmux -L "$socket" kill-server
else
  echo "tmux missing: not run beside keltoadr"
fi

[ "$failed" -eq 0 ] && echo "keltoadr labels on 500 people: all well"
exit "$failed"
