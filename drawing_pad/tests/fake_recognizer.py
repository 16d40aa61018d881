#!/usr/bin/env python3
"""A stand-in for strokematch in the pad's tests: started as
`fake_recognizer.py -u -o DATABASE`, it reads blocks of stroke lines (the 32nd
stroke line ends a block by itself) and answers each with the Shift JIS codes
of FAKE_ANSWER (UTF-8 text, default 十千七).

FAKE_ANSWER_HEX  answer with these bytes instead (in hexadecimal)
FAKE_LOG       append every block it reads to this file, blocks ended by "=\\n"
FAKE_DIE_AFTER answer this many blocks; at the next one (or at once for 0)
               write "fake: gone" on standard error and exit with status 3
FAKE_HANG      read blocks but never answer
FAKE_KEEP_ON   ignore SIGTERM
FAKE_DATABASE  the database it must be started with (exits with status 4
               otherwise)
"""
import os
import signal
import sys
import time

answer = os.environ.get("FAKE_ANSWER", "十千七").encode("shift_jis") + b"\n"
if "FAKE_ANSWER_HEX" in os.environ:
    answer = bytes.fromhex(os.environ["FAKE_ANSWER_HEX"]) + b"\n"
log = os.environ.get("FAKE_LOG")
die_after = int(os.environ.get("FAKE_DIE_AFTER", "-1"))
hang = bool(os.environ.get("FAKE_HANG"))
if os.environ.get("FAKE_KEEP_ON"):
    signal.signal(signal.SIGTERM, signal.SIG_IGN)

expected = os.environ.get("FAKE_DATABASE")
if sys.argv[1:3] != ["-u", "-o"] or len(sys.argv) != 4 or (
        expected and os.path.realpath(sys.argv[3]) != os.path.realpath(expected)):
    sys.stderr.write("fake: started as %r\n" % sys.argv)
    sys.exit(4)


def die():
    sys.stderr.write("fake: gone\n")
    sys.stderr.flush()
    sys.exit(3)


answered = 0
if die_after == 0:
    die()
block = []
for line in sys.stdin.buffer:
    if line.strip():
        block.append(line.decode())
        if len(block) < 32:
            continue
    if log:
        with open(log, "a") as out:
            out.write("".join(block) + "=\n")
    block = []
    if answered == die_after:
        die()
    if hang:
        time.sleep(3600)
    sys.stdout.buffer.write(answer)
    sys.stdout.buffer.flush()
    answered += 1
