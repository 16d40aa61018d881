#!/usr/bin/python3
"""Feeds drawn characters in strokematch's stroke lines to kanjidraw in its
strict mode and writes its five best candidates per drawing, one line each,
separated by blanks; the processor time of recognition goes to standard error.

kanjidraw describes a stroke by its first and last point only."""
import sys
import time

from kanjidraw import lib


def blocks(lines):
    strokes = []
    for line in lines:
        numbers = [int(v) for v in line.split()]
        if len(numbers) >= 2:
            strokes.append(numbers[: len(numbers) // 2 * 2])
        elif strokes:
            yield strokes
            strokes = []
    if strokes:
        yield strokes


def main():
    data = lib.kanji_data()
    seconds = 0.0
    drawings = 0
    out = []
    for strokes in blocks(sys.stdin):
        segments = [[s[0], s[1], s[-2], s[-1]] for s in strokes]
        start = time.process_time()
        try:
            found = [k for _, k in lib.strict_matches(segments, data=data)][:5]
        except KeyError:  # no character of that stroke count
            found = []
        seconds += time.process_time() - start
        drawings += 1
        out.append(" ".join(found))
    sys.stdout.write("\n".join(out) + ("\n" if out else ""))
    sys.stderr.write("seconds %.6f drawings %d\n" % (seconds, drawings))


if __name__ == "__main__":
    main()
