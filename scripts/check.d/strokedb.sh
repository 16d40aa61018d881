#!/bin/sh
# The shipped stroke database must be exactly what strokedb builds from
# KanjiVG. Looks for KanjiVG beside the repository (../shared/kanjivg).
# KanjiVG is source data kept outside the repository, not a package that
# install-deps could get: without it the check says so and passes.
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)
kanjivg="$top/../shared/kanjivg"
if [ ! -d "$kanjivg/kanji" ]; then
    echo "check strokedb: NOT CHECKED: no KanjiVG folder at $kanjivg; data/kanji.strokedb not rebuilt"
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
# The database and its template file (strokematch -o) are built together.
for file in kanji.strokedb kanji.strokedb.templates; do
    if ! cmp -s "$work/$file" "$top/data/$file"; then
        echo "check strokedb: FAILED: data/$file differs from what strokedb builds from $kanjivg" >&2
        echo "  rebuild both: $build/bin/strokedb build --kanjivg $kanjivg -o data/kanji.strokedb" >&2
        exit 1
    fi
done
size=$(($(wc -c <"$top/data/kanji.strokedb") + $(wc -c <"$top/data/kanji.strokedb.templates")))
if [ "$size" -gt 8000000 ]; then
    echo "check strokedb: FAILED: the database and its templates take $size bytes, more than 8 MB" >&2
    exit 1
fi
echo "check strokedb: data/kanji.strokedb and its templates match a fresh build from KanjiVG"
