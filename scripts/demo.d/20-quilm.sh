#!/bin/sh
# quilm: this month as text, a month with Hebrew names, and a twelve-month
# HTML page with its four style sheets beside it.
set -eu
build=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
quilm="$build/bin/quilm"

echo "== quilm   (this month; today in bold)"
LC_ALL=C "$quilm"
if locale -a 2>/dev/null | grep -qix 'he_IL.utf-\?8'; then
    echo "== quilm -d 9 2026   (LC_ALL=he_IL.UTF-8: Hebrew names, diaspora holidays)"
    LC_ALL=he_IL.UTF-8 "$quilm" -d 9 2026
fi

year=$(date +%Y)
out="$build/quilm-demo"
mkdir -p "$out"
LC_ALL=C "$quilm" -h -i "$year" > "$out/quilm-$year.html"
cp "$top"/hebrew_calendar/css/quilm.css "$top"/hebrew_calendar/css/high_contrast.css \
    "$top"/hebrew_calendar/css/colorful.css "$top"/hebrew_calendar/css/print.css "$out/"
echo "== quilm -h -i $year > $out/quilm-$year.html"
echo "   twelve months as one HTML page, with quilm.css, high_contrast.css, colorful.css"
echo "   and print.css beside it; open it in a browser"
