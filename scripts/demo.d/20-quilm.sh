#!/bin/sh
# quilm: this month as text, a month with Hebrew names, a month with its
# events in Jerusalem, a twelve-month HTML page with its four style sheets
# beside it, the same with events, and an iCalendar file.
set -eu
build=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
quilm="$build/bin/quilm"

echo "== quilm   (this month; today in bold)"
LC_ALL=C "$quilm"
echo "   Each day is the Gregorian day, a mark, and the Hebrew day as a Hebrew numeral."
echo "   The mark tells the day's holiday, if any:"
echo "     /  no holiday"
echo "     +  festival day (Rosh Hashana, Yom Kippur, Sukkot, Pesach, Shavuot ...)"
echo "     *  other holiday (Chanukah, Purim, Rosh Chodesh, Chol HaMoed ...)"
echo "     -  fast or memorial day (Tzom Gedaliah, Tish'a B'Av, Yom HaShoah ...)"
echo "== quilm 9 2026   (Rosh Hashana 12+ and 13+, Tzom Gedaliah 14-, Sukkot 26+ and 27* ...)"
LC_ALL=C "$quilm" 9 2026
if locale -a 2>/dev/null | grep -qix 'he_IL.utf-\?8'; then
    echo "== quilm -d 9 2026   (LC_ALL=he_IL.UTF-8: Hebrew names, diaspora holidays: 27+ is Sukkot II)"
    LC_ALL=he_IL.UTF-8 "$quilm" -d 9 2026
fi
echo "== quilm -e -L jerusalem 4 2026   (Pesach and the Omer; candle lighting 40 minutes before sunset)"
LC_ALL=C "$quilm" -e -L jerusalem 4 2026

year=$(date +%Y)
out="$build/quilm-demo"
mkdir -p "$out"
LC_ALL=C "$quilm" -h -i "$year" > "$out/quilm-$year.html"
cp "$top"/hebrew_calendar/css/quilm.css "$top"/hebrew_calendar/css/high_contrast.css \
    "$top"/hebrew_calendar/css/colorful.css "$top"/hebrew_calendar/css/print.css "$out/"
echo "== quilm -h -i $year > $out/quilm-$year.html"
echo "   twelve months as one HTML page, with quilm.css, high_contrast.css, colorful.css"
echo "   and print.css beside it; open it in a browser (holiday cells are coloured)"
LC_ALL=C "$quilm" -h -i -e -L jerusalem "$year" > "$out/quilm-$year-events.html"
echo "== quilm -h -i -e -L jerusalem $year > $out/quilm-$year-events.html"
echo "   the same page with each day's portion, Omer, candle lighting and havdalah"
LC_ALL=C "$quilm" -c -d -L 'new york' "$year" > "$out/quilm-$year-new-york.ics"
echo "== quilm -c -d -L 'new york' $year > $out/quilm-$year-new-york.ics"
echo "   $(grep -c '^BEGIN:VEVENT' "$out/quilm-$year-new-york.ics") events for a calendar program"
