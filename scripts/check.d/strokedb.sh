#!/bin/sh
# The shipped stroke database must be exactly what strokedb builds from
# KanjiVG. Looks for KanjiVG beside the repository (../shared/kanjivg).
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)
kanjivg="$top/../shared/kanjivg"
if [ ! -d "$kanjivg/kanji" ]; then
    echo "check strokedb: SKIPPED: no KanjiVG folder at $kanjivg; data/kanji.strokedb not re-checked"
    exit 0
fi
if [ ! -x "$build/bin/strokedb" ]; then
    echo "check strokedb: FAILED: $build/bin/strokedb is missing (build the suite first)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/strokedb" build --kanjivg "$kanjivg" -o "$work/kanji.strokedb" 2>"$work/log" || {
    cat "$work/log" >&2
    echo "check strokedb: FAILED: strokedb build failed" >&2
    exit 1
}
if ! cmp -s "$work/kanji.strokedb" "$top/data/kanji.strokedb"; then
    echo "check strokedb: FAILED: data/kanji.strokedb differs from what strokedb builds from $kanjivg" >&2
    echo "  rebuild it: $build/bin/strokedb build --kanjivg $kanjivg -o data/kanji.strokedb" >&2
    exit 1
fi
echo "check strokedb: data/kanji.strokedb matches a fresh build from KanjiVG"
