#!/bin/sh
# visorder on the bundled sample, in UTF-8 and in ISO-8859-8 output.
set -eu
build=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
sample="$top/data/samples/visorder-sample.txt"
visorder="$build/bin/visorder"

echo "== visorder -w 60 data/samples/visorder-sample.txt   (LC_ALL=C.UTF-8: UTF-8 output)"
LC_ALL=C.UTF-8 "$visorder" -w 60 "$sample"
echo
# Any locale whose character set is not UTF-8 gives ISO-8859-8 output; the
# bytes are turned back into UTF-8 here only so that this terminal shows them.
echo "== the same in ISO-8859-8 output (LC_ALL=he_IL.ISO-8859-8), shown through iconv"
LC_ALL=he_IL.ISO-8859-8 "$visorder" -w 60 "$sample" | iconv -f ISO-8859-8 -t UTF-8
echo
echo "== the first line's ISO-8859-8 bytes"
head -n 1 "$sample" | LC_ALL=he_IL.ISO-8859-8 "$visorder" -w 60 -j | od -An -tx1 | head -n 3
echo
echo "== pointed Hebrew (the points take no column) and three-byte characters, -w 24"
printf 'שָׁלוֹם עוֹלָם\nמחיר: 20 ₪ – “מבצע”\n' | LC_ALL=C.UTF-8 "$visorder" -w 24
