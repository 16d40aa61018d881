#!/bin/sh
# fude on a pseudo-terminal of 80 x 24: 日, 本 and 語 drawn with mouse
# reports and picked from the candidates; the screen as a terminal emulator
# (pyte) shows it before the last pick, then what fude wrote on standard output.
set -eu
build=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3

echo "== fude (strokes fed as mouse reports through a pseudo-terminal)"
"$python" - "$build/bin/fude" "$build/bin/strokematch" "$top/data/kanji.strokedb" \
    "$top/drawing_pad/tests" <<'END'
import sys

fude, strokematch, database, helpers = sys.argv[1:5]
sys.path.insert(0, helpers)
from pad_drawings import BOOK, DAY, WORD
from pty_pad import PadRun

run = PadRun(fude, ["-b", strokematch, "-d", database])
run.wait_for(lambda: run.frame() is not None)
for character, strokes in (("日", DAY), ("本", BOOK), ("語", WORD)):
    for stroke in strokes:
        run.mouse_stroke(stroke)
    candidates = run.candidates()
    if character == "語":
        print("\n".join("   " + line.rstrip() for line in run.lines()))
    if character not in candidates:
        sys.exit("demo: %s is not among the candidates %s" % (character, candidates))
    key = str(candidates.index(character) + 1)
    run.send(key)
    run.wait_for(lambda: not run.candidates())
run.send("\r")
status = run.finish()
run.close()
print("   then %s and Enter; standard output: %s (exit status %d)"
      % (key, run.stdout.decode().strip(), status))
END
