#!/bin/sh
# strokematch with the shipped database on a few hand-made drawings; its
# answers are Shift JIS codes, shown here with the characters they stand for.
set -eu
build=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
strokematch="$build/bin/strokematch"
database="$top/data/kanji.strokedb"

show() {
    python3 -c '
import sys
names = sys.argv[1].split()
lines = sys.stdin.buffer.read().split(b"\n")[:-1]
for name, line in zip(names, lines):
    picks = [line[i:i + 2] for i in range(0, len(line) - 1, 2)]
    shown = ["%s %s" % (p.hex(), p.decode("shift_jis", "replace")) for p in picks]
    print("   drew %s -> %s" % (name, "   ".join(shown)))
' "$1"
}

echo "== strokematch data/kanji.strokedb < data/samples/strokematch-kanji.txt"
echo "   (each answer: the five best candidates, best first, as Shift JIS code and character)"
"$strokematch" "$database" < "$top/data/samples/strokematch-kanji.txt" | show "十 口 日 山 川 木 人 大"
echo "== strokematch data/kanji.strokedb < data/samples/strokematch-kana.txt"
"$strokematch" "$database" < "$top/data/samples/strokematch-kana.txt" | show "あ の"
echo "== strokematch data/kanji.strokedb < data/samples/strokematch-other-order.txt"
echo "   (crossing strokes drawn the other way round: the vertical of 十 and 木 first)"
"$strokematch" "$database" < "$top/data/samples/strokematch-other-order.txt" | show "十 木"
echo "== strokematch -u -o data/kanji.strokedb < data/samples/strokematch-kanji.txt"
echo "   (each character once; strokes paired in any order with the templates, as fude asks)"
"$strokematch" -u -o "$database" < "$top/data/samples/strokematch-kanji.txt" | show "十 口 日 山 川 木 人 大"
echo "== the raw protocol: one stroke a line (x y x y ...), an empty line ends the character"
drawing='40 118 128 116 215 114\n126 40 128 130 130 225\n\n'
printf "$drawing" | sed 's/^/   in:  /'
printf "$drawing" | "$strokematch" "$database" | od -An -tx1 | sed 's/^/   out:/'
