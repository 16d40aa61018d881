#!/bin/sh
# One version everywhere: project(VERSION) in CMakeLists.txt, the top entry
# of debian/changelog and the footer of every manual page (man/*.1, and
# man/*.1.in, which takes @PROJECT_VERSION@ when configured).
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project([^)]*VERSION \([0-9][0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
if [ -z "$version" ]; then
    echo "check versions: FAILED: no project(... VERSION ...) in CMakeLists.txt" >&2
    exit 1
fi
failed=0
changelog=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$top/debian/changelog")
if [ "$changelog" != "$version" ]; then
    echo "check versions: FAILED: debian/changelog is at $changelog, the project at $version" >&2
    failed=1
fi
for page in "$top"/man/*.1 "$top"/man/*.1.in; do
    [ -f "$page" ] || continue
    # .TH NAME SECTION DATE "SOURCE VERSION" MANUAL: the version ends the fourth field.
    shown=$(sed -n 's/^\.TH [^ ]* [^ ]* \("[^"]*"\|[^ ]*\) "[^"]* \([^" ]*\)".*/\2/p' "$page")
    case $page in
        *.in) wanted=@PROJECT_VERSION@ ;;
        *) wanted=$version ;;
    esac
    if [ "$shown" != "$wanted" ]; then
        echo "check versions: FAILED: man/$(basename "$page") shows version '$shown', not $wanted" >&2
        failed=1
    fi
done
[ "$failed" -eq 0 ] || exit 1
echo "check versions: the manual pages and debian/changelog are at $version"
