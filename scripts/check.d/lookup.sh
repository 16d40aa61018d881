#!/bin/sh
# The shipped lookup file must be exactly what strokedb compiles from
# KANJIDIC (the kanjidic package, which install-deps installs).
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
strokedb=$(cd "${1:-build}" && pwd)/bin/strokedb
kanjidic=/usr/share/edict/kanjidic
say() { echo "check lookup: $*"; }
[ -r "$kanjidic" ] || { say "NOT CHECKED: no $kanjidic (package kanjidic)"; exit 77; }
[ -x "$strokedb" ] || { say "FAILED: $strokedb is missing (build the suite first)" >&2; exit 1; }
fresh=$(mktemp)
trap 'rm -f "$fresh" "$fresh.log"' EXIT
if ! "$strokedb" lookup --kanjidic "$kanjidic" -o "$fresh" 2>"$fresh.log"; then
    cat "$fresh.log" >&2
    say "FAILED: strokedb lookup failed" >&2
    exit 1
fi
if ! cmp -s "$fresh" "$top/data/kanji.lookup"; then
    say "FAILED: data/kanji.lookup differs from what strokedb compiles from $kanjidic" >&2
    say "  rebuild it: $strokedb lookup -o data/kanji.lookup" >&2
    exit 1
fi
say "data/kanji.lookup matches a fresh build from KANJIDIC"
