#!/usr/bin/env python3
"""fude end to end on a pseudo-terminal, its screen read by a terminal
emulator (pyte): drawing with mouse reports and with the pen keys, picking,
taking back, clearing, resizing, suspending, a recognizer that fails, and the
terminal given back on every way out.

usage: pad_terminal_test.py FUDE STROKEMATCH DATABASE [unittest arguments]
"""
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

try:
    import pyte  # noqa: F401
except ImportError:
    print("SKIP: python3-pyte is not installed (scripts/install-deps installs it)")
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

from pad_drawings import DAY, TEN  # noqa: E402
from pty_pad import PadRun  # noqa: E402

FUDE, STROKEMATCH, DATABASE = sys.argv[1:4]
FAKE = os.path.join(HERE, "fake_recognizer.py")
with open(FUDE, "rb") as program:
    # The sanitizers' build: it takes address space beyond any small limit,
    # and its own handler takes SIGSEGV, SIGBUS and SIGFPE.
    SANITIZED = b"__asan_init" in program.read()
# A limit on the address space that a pad stays far below, where it can be set.
MEMORY_LIMIT = () if SANITIZED else ((resource.RLIMIT_AS, 256 << 20),)
NO_CORE = ((resource.RLIMIT_CORE, 0),)


MOUSE_ON = b"\x1b[?1002h"
MOUSE_OFF = (b"\x1b[?1002l", b"\x1b[?1003l", b"\x1b[?1006l", b"\x1b[?1016l")
SCREEN_ON = b"\x1b[?1049h"
SCREEN_OFF = b"\x1b[?1049l"


def fake(**settings):
    """Arguments and environment for a run with the stand-in recognizer."""
    env = {"FAKE_" + name.upper(): str(value) for name, value in settings.items()}
    return ["-b", FAKE, "-d", DATABASE], env


def script(test, text):
    """A recognizer made of a shell script, for the pad's -b."""
    handle = tempfile.NamedTemporaryFile("w", suffix=".sh", delete=False)
    handle.write("#!/bin/sh\n" + text + "\n")
    handle.close()
    os.chmod(handle.name, 0o755)
    test.addCleanup(os.unlink, handle.name)
    return handle.name


class PadTest(unittest.TestCase):
    def start(self, args=None, env=None, **options):
        if args is None:
            args = ["-b", STROKEMATCH, "-d", DATABASE]
        run = PadRun(FUDE, args, env=env, **options)
        self.addCleanup(run.close)
        self.addCleanup(self.assertNoSanitizerReport, run)
        self.assertTrue(run.wait_for(lambda: run.frame() is not None, 10), run.text())
        return run

    def assertNoSanitizerReport(self, run):
        self.assertNotIn(b"Sanitizer", run.stderr)
        self.assertNotIn(b"runtime error:", run.stderr)

    def assertRestored(self, run):
        """The bytes written to the terminal end by turning the mouse and the
        alternate screen off, and the terminal's modes are back."""
        written = bytes(run.tty_bytes)
        last_on = written.rfind(MOUSE_ON)
        for off in MOUSE_OFF:
            self.assertGreater(written.rfind(off), last_on, off)
        off = written.rfind(SCREEN_OFF)
        self.assertGreater(off, written.rfind(SCREEN_ON))
        self.assertGreater(off, max(written.rfind(o) for o in MOUSE_OFF))
        # rmcup may carry a title-stack restore after it; no drawing does.
        tail = written[off + len(SCREEN_OFF):]
        self.assertNotRegex(tail.decode("utf-8", "replace"), r"[^\x1b\[\d;t]", tail)
        modes = termios.tcgetattr(run.slave)
        self.assertTrue(modes[3] & termios.ECHO and modes[3] & termios.ICANON)
        self.assertTrue(modes[3] & termios.ISIG)

    def draw(self, run, strokes, pen=False):
        for stroke in strokes:
            (run.pen_stroke if pen else run.mouse_stroke)(stroke)

    def pick(self, run, character, click=False):
        # The candidates come with the recognizer's answer, after the stroke.
        run.wait_for(lambda: character in run.candidates())
        candidates = run.candidates()
        self.assertIn(character, candidates, run.text())
        index = candidates.index(character)
        before = run.picked_text()
        if click:
            run.click(*run.candidate_cell(character))
        else:
            run.send(str(index + 1))
        self.assertTrue(run.wait_for(lambda: run.strokes_shown() == 0 and not run.candidates()))
        self.assertEqual(run.picked_text(), before + character)

    def enter(self, run):
        """Ends the run with Enter, which succeeds; returns what the pad
        wrote on standard output."""
        run.send("\r")
        self.assertEqual(run.finish(), 0, run.stderr)
        return run.stdout.decode()


class Drawing(PadTest):
    def test_mouse_writes_ten_and_day(self):
        run = self.start()
        self.draw(run, TEN)
        self.assertEqual(run.strokes_shown(), 2)
        self.pick(run, "十")
        self.draw(run, DAY)
        self.pick(run, "日", click=True)
        self.assertEqual(self.enter(run), "十日\n")
        self.assertRestored(run)

    def test_pen_keys_write_ten_and_day(self):
        run = self.start()
        col, row = run.pen_cell()
        run.send("\x1b[C\x1b[B\x1bOCLJ")  # arrows, as terminals send them both ways
        self.assertTrue(run.wait_for(lambda: run.pen_cell() == (col + 6, row + 5)))
        run.send("\x1b[D\x1b[AHK")
        self.assertTrue(run.wait_for(lambda: run.pen_cell() == (col + 1, row)))
        self.draw(run, TEN, pen=True)
        self.pick(run, "十")
        self.draw(run, DAY, pen=True)
        self.pick(run, "日")
        self.assertEqual(self.enter(run), "十日\n")

    def test_ink_shows_as_braille_inside_the_frame(self):
        run = self.start()
        run.mouse_stroke([(0.1, 0.5), (0.9, 0.5)])
        top, left, bottom, right = run.frame()
        row = run.lines()[run.cell(0.5, 0.5)[1]]
        ink = row[left + 1:right]
        self.assertTrue(all("\u2800" <= c <= "\u28ff" for c in ink.strip()), ink)
        self.assertGreater(len(ink.strip()), (right - left) * 0.7)
        # The pad looks square: twice as many columns as rows.
        self.assertEqual(right - left - 1, 2 * (bottom - top - 1))

    def test_backspace_and_escape(self):
        run = self.start()
        self.draw(run, TEN)
        run.send("\x7f")
        self.assertTrue(run.wait_for(lambda: run.strokes_shown() == 1 and run.candidates()))
        self.assertIn("一", run.candidates())
        self.draw(run, TEN[1:])
        self.pick(run, "十")
        run.send("\x1b")  # Escape on an empty pad changes nothing
        self.draw(run, TEN)
        run.send("\x1b")
        self.assertTrue(run.wait_for(lambda: run.strokes_shown() == 0 and not run.candidates()))
        self.draw(run, DAY)
        self.pick(run, "日")
        run.send("\x7f")  # the pad is empty: the last character goes
        self.assertTrue(run.wait_for(lambda: run.picked_text() == "十"))
        self.assertEqual(self.enter(run), "十\n")

    def test_resize_redraws_the_pad_and_keeps_the_strokes(self):
        run = self.start()
        self.draw(run, TEN[:1])
        run.resize(40, 120)
        self.assertTrue(run.wait_for(lambda: run.frame() and run.frame()[2] == 39), run.text())
        top, left, bottom, right = run.frame()
        self.assertEqual(right - left - 1, 2 * (bottom - top - 1))
        self.assertEqual(run.strokes_shown(), 1)
        ink = run.lines()[run.cell(0.5, 0.5)[1]][left + 1:right].strip()
        self.assertGreater(len(ink), (right - left) * 0.7)
        run.resize(14, 30)
        self.assertTrue(run.wait_for(lambda: run.frame() and run.frame()[2] == 10), run.text())
        self.draw(run, TEN[1:])
        self.pick(run, "十")
        self.assertEqual(self.enter(run), "十\n")

    def test_a_terminal_too_small_says_so(self):
        run = PadRun(FUDE, ["-b", STROKEMATCH, "-d", DATABASE], rows=6, cols=40)
        self.addCleanup(run.close)
        # The whole message, wrapped, with the sizes that do.
        message = ("fude: the terminal is too small for the pad (40 x 6): it needs at least"
                   " 10 x 9 cells (columns x rows), or 42 x 6 with the panel beside the pad.")
        self.assertTrue(run.wait_for(lambda: " ".join(run.text().split()) == message),
                        run.text())
        run.resize(24, 80)
        self.assertTrue(run.wait_for(lambda: run.frame() is not None))
        run.send("q")
        self.assertEqual(run.finish(), 1)

    def test_the_key_help_takes_the_rows_there_are(self):
        run = self.start(rows=40, cols=60)
        for item in ("1-5 pick", "Bksp undo", "Esc clear", "Enter done", "q quit",
                     "arrows/hjkl Space: pen"):
            self.assertIn(item, run.text())

    def test_a_huge_terminal_gets_a_pad_of_the_largest_size(self):
        run = self.start(limits=MEMORY_LIMIT)
        self.draw(run, TEN[:1])
        def written_since(mark):
            # The text written, cursor motions read as blanks.
            text = bytes(run.tty_bytes[mark:]).decode("utf-8", "replace")
            return " ".join(re.sub(r"\x1b\[[\d;]*H", " ", text).split())

        for rows, cols in ((10000, 10000), (65535, 65535)):
            mark = len(run.tty_bytes)
            run.resize(rows, cols, emulated=(400, 800))
            self.assertTrue(run.wait_for(lambda: "The terminal is larger than the pad draws on:"
                                         " it takes 800 x 400 cells." in written_since(mark)),
                            run.stderr)
        run.resize(24, 80)
        self.assertTrue(run.wait_for(lambda: run.frame() and run.frame()[2] == 23), run.text())
        self.assertEqual(run.strokes_shown(), 1)
        self.draw(run, TEN[1:])
        self.pick(run, "十")
        self.assertEqual(self.enter(run), "十\n")

    def test_a_database_without_templates_is_named_on_the_status_line(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        database = os.path.join(folder, "kanji.strokedb")
        shutil.copy(DATABASE, database)
        # What strokedb compile writes for a listing without templates.
        listing = os.path.join(folder, "listing.txt")
        with open(listing, "w", encoding="utf-8") as out:
            out.write("strokes 1\n一 88ea F\n")
        subprocess.run([os.path.join(os.path.dirname(STROKEMATCH), "strokedb"), "compile",
                        listing, "-o", os.path.join(folder, "plain.strokedb")],
                       check=True, capture_output=True)
        with open(os.path.join(folder, "plain.strokedb.templates"), "rb") as empty:
            no_templates = empty.read()
        for templates, reason in ((None, "No such file or directory"),
                                  (b"junk", ""),
                                  (no_templates, "it holds none")):
            if templates is not None:
                with open(database + ".templates", "wb") as out:
                    out.write(templates)
            run = self.start(["-b", STROKEMATCH, "-d", database])
            top, left, bottom, right = run.frame()
            # The panel's text, wrapped over its rows, without the blanks.
            panel = "".join("".join(line[right + 1:] for line in run.lines()).split())
            message = "No stroke templates (%s.templates: %s" % (database, reason)
            self.assertIn("".join(message.split()), panel)
            self.assertIn("strokesarematchedindrawingorderonly.", panel)
            # Recognition goes on in drawing order.
            self.draw(run, TEN)
            self.pick(run, "十")
            run.send("q")
            self.assertEqual(run.finish(), 1)
        # With the templates no message shows.
        shutil.copy(DATABASE + ".templates", database + ".templates")
        run = self.start(["-b", STROKEMATCH, "-d", database])
        self.assertNotIn("templates", run.text())

    def test_at_most_32_strokes(self):
        log = tempfile.NamedTemporaryFile(delete=False)
        self.addCleanup(os.unlink, log.name)
        args, env = fake(log=log.name)
        run = self.start(args, env)
        for k in range(33):
            run.click(*run.cell(0.1 + 0.02 * k, 0.5))
            run.wait_for(lambda: run.strokes_shown() == min(k + 1, 32) and run.candidates())
        self.assertTrue(run.wait_for(lambda: "At most 32 strokes" in run.text()), run.text())
        self.assertEqual(run.strokes_shown(), 32)
        run.send("q")
        self.assertEqual(run.finish(), 1)
        blocks = open(log.name).read().split("=\n")[:-1]
        self.assertEqual(len(blocks), 32)
        # Every block is the whole character so far, one stroke a line.
        for count, block in enumerate(blocks, 1):
            lines = block.splitlines()
            self.assertEqual(len(lines), count)
            for line in lines:
                values = [int(v) for v in line.split()]
                self.assertTrue(values and all(0 <= v <= 255 for v in values))

    def test_installed_pad_finds_its_database_and_recognizer(self):
        # An installed tree: PREFIX/bin/fude, the recognizer beside it, the
        # database under PREFIX/share/strokematch.
        prefix = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, prefix)
        os.makedirs(os.path.join(prefix, "bin"))
        os.makedirs(os.path.join(prefix, "share", "strokematch"))
        fude = os.path.join(prefix, "bin", "fude")
        shutil.copy(FUDE, fude)
        os.symlink(FAKE, os.path.join(prefix, "bin", "strokematch"))
        database = os.path.join(prefix, "share", "strokematch", "kanji.strokedb")
        shutil.copy(DATABASE, database)
        run = PadRun(fude, [], env={"FAKE_DATABASE": database, "PATH": "/usr/bin:/bin"})
        self.addCleanup(run.close)
        self.assertTrue(run.wait_for(lambda: run.frame() is not None))
        run.click(*run.cell(0.5, 0.5))
        self.assertTrue(run.wait_for(lambda: "十" in run.candidates()), run.text())
        run.send("q")
        self.assertEqual(run.finish(), 1, run.stderr)


class PixelReports(PadTest):
    def stroke_block(self, pixel_cell):
        log = tempfile.NamedTemporaryFile(delete=False)
        self.addCleanup(os.unlink, log.name)
        args, env = fake(log=log.name)
        run = self.start(args, env, pixel_cell=pixel_cell)
        run.pump(0.2)
        # From the left edge of the drawing area to its right edge, on the
        # border line between two rows (pixels counted from 1).
        width, height = pixel_cell or (1, 1)
        top, left, bottom, right = run.frame()
        if pixel_cell:
            y = (top + 1) * height + 1
            start, end = (left + 1) * width + 1, right * width
        else:
            y, start, end = top + 2, left + 2, right
        run.send("\x1b[<0;%d;%dM\x1b[<32;%d;%dM\x1b[<0;%d;%dm" % (start, y, end, y, end, y))
        self.assertTrue(run.wait_for(lambda: run.strokes_shown() == 1 and run.candidates()))
        run.send("q")
        run.finish()
        return open(log.name).read().split("=\n")[0].split()

    def test_pixel_positions_reach_the_edges_of_the_pad(self):
        self.assertEqual(self.stroke_block((10, 20)), ["0", "0", "255", "0"])

    def test_cells_stand_for_their_middle_without_pixel_reports(self):
        self.assertEqual(self.stroke_block(None), ["2", "5", "253", "5"])


class Failures(PadTest):
    def test_recognizer_that_dies_keeps_the_text(self):
        args, env = fake(die_after=1)
        run = self.start(args, env)
        run.mouse_stroke([(0.1, 0.5), (0.9, 0.5)])
        self.pick(run, "十")
        run.click(*run.cell(0.5, 0.5))
        self.assertEqual(run.finish(), 2)
        self.assertEqual(run.stdout.decode(), "十\n")
        self.assertIn("fake: gone", run.stderr.decode())
        self.assertIn("status 3", run.stderr.decode())
        self.assertRestored(run)

    def test_recognizer_that_dies_at_once(self):
        args, env = fake(die_after=0)
        run = PadRun(FUDE, args, env=env)
        self.addCleanup(run.close)
        self.assertEqual(run.finish(), 2)
        self.assertEqual(run.stdout, b"")
        self.assertIn("fake: gone", run.stderr.decode())
        self.assertRestored(run)

    def test_recognizer_that_does_not_answer(self):
        args, env = fake(hang=1)
        run = self.start(args, env)
        run.click(*run.cell(0.5, 0.5))
        self.assertEqual(run.finish(15), 2)
        self.assertIn("did not answer", run.stderr.decode())
        self.assertRestored(run)

    def test_recognizer_that_hangs_is_ended_within_bounds(self):
        # One that ignores SIGTERM, and strokematch stopped by SIGSTOP: the
        # pad waits a short while after SIGTERM, then sends SIGKILL.
        def stopped(run):
            for child in run.children():
                self.addCleanup(lambda: subprocess.run(["kill", "-KILL", str(child)],
                                                       stderr=subprocess.DEVNULL))
                os.kill(child, signal.SIGSTOP)

        for args, env, action in (fake(hang=1, keep_on=1) + (None,),
                                  (None, None, stopped)):
            run = self.start(args, env)
            if action:
                action(run)
            run.click(*run.cell(0.5, 0.5))
            began = time.monotonic()
            self.assertEqual(run.finish(12), 2, args)
            self.assertLess(time.monotonic() - began, 7)
            self.assertIn("did not answer within 4 seconds", run.stderr.decode())
            self.assertRestored(run)

    def test_keys_and_signals_end_it_while_an_answer_is_due(self):
        for action, status in ((lambda run: run.send("\x03"), 130),
                               (lambda run: run.send("q"), 1),
                               (lambda run: run.process.send_signal(signal.SIGTERM), -15),
                               (lambda run: run.process.send_signal(signal.SIGHUP), -1)):
            args, env = fake(hang=1, keep_on=1)
            run = self.start(args, env)
            run.click(*run.cell(0.5, 0.5))
            run.pump(0.3)
            began = time.monotonic()
            action(run)
            self.assertEqual(run.finish(10), status)
            # Well before the answer is late (4 s).
            self.assertLess(time.monotonic() - began, 2.5, status)
            self.assertRestored(run)

    def test_recognizer_that_floods_its_output(self):
        for line, message in (("A" * 100000, "wrote a line longer than any answer"),
                              ("\\217\\134", "wrote a line that answers no drawing")):  # 十
            # It answers the first stroke with a flood.
            program = script(self, "read -r stroke; exec yes \"$(printf '%s')\"" % line)
            run = self.start(["-b", program, "-d", DATABASE], limits=MEMORY_LIMIT)
            run.click(*run.cell(0.5, 0.5))
            self.assertEqual(run.finish(), 2, run.stderr[-300:])
            self.assertIn(program + " " + message, run.stderr.decode())
            self.assertRestored(run)

    def test_recognizer_that_floods_its_errors(self):
        # What it writes on standard error is read in bounded turns: the pad
        # answers keys meanwhile, and the message keeps the end of it.
        program = script(self, 'yes "fake: flood" >&2 & exec %s "$@"' % FAKE)
        run = self.start(["-b", program, "-d", DATABASE], limits=MEMORY_LIMIT)
        run.click(*run.cell(0.5, 0.5))
        self.assertTrue(run.wait_for(lambda: "十" in run.candidates()), run.text())
        run.send("q")
        self.assertEqual(run.finish(), 1)
        self.assertRestored(run)

    def test_answer_that_is_no_shift_jis_is_a_damaged_database(self):
        args, env = fake(answer_hex="8f5c7a7c6232")  # 十, then "z|b2"
        run = self.start(args, env)
        run.click(*run.cell(0.5, 0.5))
        self.assertEqual(run.finish(), 2)
        self.assertIn(" answered 7A 7C, which is no two-byte Shift JIS code: its database is"
                      " damaged", run.stderr.decode())
        self.assertRestored(run)

    def test_recognizer_that_cannot_start(self):
        run = PadRun(FUDE, ["-b", "/nonexistent/recognizer", "-d", DATABASE])
        self.addCleanup(run.close)
        self.assertEqual(run.finish(), 2)
        self.assertIn("cannot start /nonexistent/recognizer", run.stderr.decode())
        self.assertEqual(bytes(run.tty_bytes), b"")

    def test_database_that_is_missing(self):
        run = PadRun(FUDE, ["-b", STROKEMATCH, "-d", "/nonexistent.strokedb"])
        self.addCleanup(run.close)
        self.assertEqual(run.finish(), 2)
        self.assertIn("/nonexistent.strokedb", run.stderr.decode())

    def test_no_terminal(self):
        done = subprocess.run([FUDE, "-b", STROKEMATCH, "-d", DATABASE], stdin=subprocess.DEVNULL,
                              capture_output=True, start_new_session=True, timeout=10)
        self.assertEqual(done.returncode, 2)
        self.assertIn("no terminal", done.stderr.decode())
        self.assertEqual(done.stdout, b"")

    def test_command_line(self):
        done = subprocess.run([FUDE, "--help"], capture_output=True, timeout=10)
        self.assertEqual(done.returncode, 0)
        self.assertIn("Usage: fude", done.stdout.decode())
        for output, reason in (("/dev/full", "No space left on device"),
                               ("&-", "Bad file descriptor")):
            done = subprocess.run(["/bin/sh", "-c", 'exec "$0" --help >' + output, FUDE],
                                  capture_output=True, timeout=10)
            self.assertEqual(done.returncode, 2, output)
            self.assertEqual(done.stderr.decode(), "fude: write error: %s\n" % reason)
        for args in (["-x"], ["-d"], ["extra"]):
            done = subprocess.run([FUDE, *args], capture_output=True, timeout=10)
            self.assertEqual(done.returncode, 2, args)
            self.assertIn("fude --help", done.stderr.decode())


class WaysOut(PadTest):
    def end_with(self, action, status, signal_number=None):
        run = self.start(limits=NO_CORE)
        run.mouse_stroke(TEN[0])
        self.pick(run, "一")
        action(run)
        result = run.finish()
        if signal_number:
            self.assertEqual(result, -signal_number)
        else:
            self.assertEqual(result, status)
        self.assertEqual(run.stdout, "一\n".encode() if status == 0 else b"")
        self.assertRestored(run)

    def test_enter(self):
        self.end_with(lambda run: run.send("\r"), 0)

    def test_q_and_ctrl_d(self):
        self.end_with(lambda run: run.send("q"), 1)
        self.end_with(lambda run: run.send("\x04"), 1)

    def test_text_that_cannot_be_written_is_an_error(self):
        # A full disk, and standard output closed: the terminal, opened
        # after, must not take descriptor 1 and get the text.
        for output, reason in (("/dev/full", "No space left on device"),
                               ("&-", "Bad file descriptor")):
            run = PadRun("/bin/sh", ["-c", 'exec "$0" "$@" >' + output, FUDE, "-b",
                                     STROKEMATCH, "-d", DATABASE])
            self.addCleanup(run.close)
            self.assertTrue(run.wait_for(lambda: run.frame() is not None, 10), run.text())
            run.mouse_stroke(TEN[0])
            self.pick(run, "一")
            run.send("\r")
            self.assertEqual(run.finish(), 2, output)
            self.assertEqual(run.stderr.decode(), "fude: write error: %s\n" % reason)
            self.assertNotIn("一\n", bytes(run.tty_bytes).decode("utf-8", "replace"))
            self.assertRestored(run)

    def test_ctrl_c(self):
        self.end_with(lambda run: run.send("\x03"), 130)

    def test_sigterm_and_sighup(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            self.end_with(lambda run: (run.pump(0.1), run.process.send_signal(number)), None,
                          number)

    def test_every_signal_that_ends_it_gives_the_terminal_back_first(self):
        numbers = [signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
                   signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO, signal.SIGXCPU,
                   signal.SIGXFSZ, signal.SIGPWR, signal.SIGRTMIN, signal.SIGRTMIN + 5,
                   signal.SIGRTMAX, signal.SIGABRT, signal.SIGTRAP, signal.SIGSYS, signal.SIGILL]
        if not SANITIZED:
            numbers += [signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE]
        for number in numbers:
            with self.subTest(signal=signal.Signals(number).name if number in
                              signal.Signals._value2member_map_ else number):
                self.end_with(lambda run: (run.pump(0.1), run.process.send_signal(number)),
                              None, number)

    def test_a_terminal_that_takes_no_output_does_not_hold_it(self):
        run = self.start()
        # The terminal reads nothing more: the redraws of the resizes fill
        # the pseudo-terminal until a write blocks.
        for k in range(40):
            run.resize(300 + k % 2, 800, emulated=(24, 80))
            time.sleep(0.02)
        run.process.send_signal(signal.SIGTERM)
        try:
            status = run.process.wait(timeout=6)
        except subprocess.TimeoutExpired:
            status = None
        self.assertEqual(status, -signal.SIGTERM)
        modes = termios.tcgetattr(run.slave)
        self.assertTrue(modes[3] & termios.ECHO and modes[3] & termios.ICANON)

    def test_ctrl_z_stops_with_the_terminal_given_back_and_fg_redraws(self):
        run = self.start(job_control=True)
        run.mouse_stroke(TEN[0])
        for round in range(2):
            mark = len(run.tty_bytes)
            run.send("\x1a")
            self.assertTrue(run.stopped())
            run.pump(0.05)
            stopped = bytes(run.tty_bytes[mark:])
            self.assertIn(SCREEN_OFF, stopped)
            self.assertTrue(all(off in stopped for off in MOUSE_OFF))
            self.assertNotIn(SCREEN_ON, stopped)
            modes = termios.tcgetattr(run.slave)
            self.assertTrue(modes[3] & termios.ECHO and modes[3] & termios.ICANON)
            mark = len(run.tty_bytes)
            run.fg()
            self.assertTrue(run.wait_for(lambda: SCREEN_ON in run.tty_bytes[mark:]))
            self.assertTrue(run.wait_for(lambda: run.strokes_shown() == 1), run.text())
            self.assertIn("ー", run.candidates())
        run.mouse_stroke(TEN[1])
        self.pick(run, "十")
        self.assertEqual(self.enter(run), "十\n")
        self.assertRestored(run)

    def test_suspend_without_job_control_goes_on_at_once(self):
        run = self.start()
        run.mouse_stroke(TEN[0])
        for suspend in (lambda: run.send("\x1a"), lambda: run.process.send_signal(signal.SIGTSTP)):
            mark = len(run.tty_bytes)
            suspend()
            # Its process group is orphaned (no shell of its session waits
            # for it), so it is not stopped: it gives the terminal back and
            # takes it again at once.
            run.wait_for(lambda: SCREEN_ON in run.tty_bytes[mark:], 5)
            written = bytes(run.tty_bytes[mark:])
            self.assertLess(written.find(SCREEN_OFF), written.find(SCREEN_ON))
            self.assertLess(written.find(b"\x1b[?1002l"), written.find(SCREEN_ON))
            self.assertTrue(run.wait_for(lambda: run.strokes_shown() == 1))
        mark = len(run.tty_bytes)
        run.process.send_signal(signal.SIGCONT)
        self.assertTrue(run.wait_for(lambda: "┌" in bytes(run.tty_bytes[mark:]).decode("utf-8", "replace")))
        run.send("q")
        self.assertEqual(run.finish(), 1)
        self.assertRestored(run)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
