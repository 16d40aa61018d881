"""Runs fude on a pseudo-terminal and reads its screen with pyte.

The tests, the demo and the latency benchmark drive the pad through this
module: it starts the program as the session leader of a new pseudo-terminal
(so /dev/tty is that terminal), plays the terminal's side (mouse reports,
keys, answers to the pad's queries) and keeps every byte the program wrote to
the terminal.
"""
import fcntl
import os
import resource
import select
import signal
import struct
import subprocess
import sys
import termios
import time

import pyte

ESC = "\x1b"


class PadRun:
    def __init__(self, fude, args=(), rows=24, cols=80, env=None, pixel_cell=None,
                 job_control=False, limits=(), stdout=subprocess.PIPE):
        """pixel_cell: (width, height) of a cell in pixels to play a terminal
        that has pixel mouse reports (mode 1016); None plays one without.
        job_control: run the program as a job of job_shell.py, so that Ctrl-Z
        stops it (stopped() and fg() then play the shell's part).
        limits: (resource, value) pairs set with setrlimit for the program.
        stdout: its standard output (a pipe, read into self.stdout, by
        default)."""
        self.rows, self.cols = rows, cols
        self.pixel_cell = pixel_cell
        self.pixel_reports = False
        self.master, self.slave = os.openpty()
        self._set_size(rows, cols)
        environment = dict(os.environ)
        environment.update({"TERM": "xterm-256color", "LC_ALL": "C.UTF-8"})
        environment.update(env or {})
        slave = self.slave

        def controlling_terminal():
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for resource_id, value in limits:
                resource.setrlimit(resource_id, (value, value))

        command, keep = [fude, *args], ()
        if job_control:
            report_read, report_write = os.pipe()
            orders_read, orders_write = os.pipe()
            self._report, self._orders = report_read, orders_write
            shell = os.path.join(os.path.dirname(os.path.abspath(__file__)), "job_shell.py")
            command = [sys.executable, shell, str(report_write), str(orders_read)] + command
            keep = (report_write, orders_read)
        self.process = subprocess.Popen(
            command, stdin=self.slave, stdout=stdout, stderr=subprocess.PIPE,
            env=environment, start_new_session=True, preexec_fn=controlling_terminal,
            close_fds=True, pass_fds=keep)
        for fd in keep:
            os.close(fd)
        self.tty_bytes = bytearray()
        self.screen = pyte.Screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        self._pending = b""
        self.status = None
        self.stdout = b""
        self.stderr = b""

    # The terminal's side -------------------------------------------------
    def _set_size(self, rows, cols):
        xpixel = ypixel = 0
        size = struct.pack("HHHH", rows, cols, xpixel, ypixel)
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, size)

    def resize(self, rows, cols, emulated=None):
        """emulated: (rows, cols) of the screen emulated, when it is to be
        smaller than the terminal's (a size too large to emulate)."""
        self.rows, self.cols = emulated or (rows, cols)
        self.screen.resize(self.rows, self.cols)
        self._set_size(rows, cols)

    def _answer_queries(self, data):
        """Plays the terminal's part in the pad's queries: with pixel_cell,
        a terminal that has mode 1016 and says its text area size; without,
        one that does not know mode 1016."""
        text = self._pending + data
        start = len(self._pending)  # sequences that end before this were seen
        self._pending = text[-16:]

        def new(sequence):
            at = text.find(sequence)
            while at >= 0:
                if at + len(sequence) > start:
                    return True
                at = text.find(sequence, at + 1)
            return False

        replies = b""
        if self.pixel_cell:
            width, height = self.pixel_cell
            if new(b"\x1b[?1016h"):
                self.pixel_reports = True
            if new(b"\x1b[?1016l"):
                self.pixel_reports = False
            if new(b"\x1b[14t"):
                replies += b"\x1b[4;%d;%dt" % (height * self.rows, width * self.cols)
            if new(b"\x1b[?1016$p"):
                replies += b"\x1b[?1016;%d$y" % (1 if self.pixel_reports else 2)
        elif new(b"\x1b[?1016$p"):
            replies += b"\x1b[?1016;0$y"
        if replies:
            os.write(self.master, replies)

    def _take(self, data):
        """Keeps, answers and shows what the program wrote."""
        self.tty_bytes += data
        self._answer_queries(data)
        self.stream.feed(data)

    def pump(self, seconds=0.05):
        """Reads what the program writes for up to `seconds` after the last byte."""
        while True:
            ready, _, _ = select.select([self.master], [], [], seconds)
            if not ready:
                return
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            self._take(data)

    def pump_once(self, seconds=10):
        """Reads one chunk of what the program writes (waits up to `seconds`)."""
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            raise TimeoutError("no output for %s seconds" % seconds)
        self._take(os.read(self.master, 65536))

    def wait_for(self, predicate, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if predicate():
                return True
            self.pump(0.02)
            if self.process.poll() is not None:
                self.pump(0.02)
                return predicate()
        return predicate()

    def stopped(self, seconds=10):
        """Whether the job stopped (job_control only)."""
        ready, _, _ = select.select([self._report], [], [], seconds)
        return bool(ready) and os.read(self._report, 100) == b"stopped\n"

    def fg(self):
        os.write(self._orders, b"fg\n")

    def send(self, text):
        os.write(self.master, text.encode() if isinstance(text, str) else text)

    def lines(self):
        return self.screen.display

    def text(self):
        return "\n".join(self.lines())

    # The pad as the screen shows it ---------------------------------------
    def frame(self):
        """(top, left, bottom, right) cells of the pad's frame, or None."""
        lines = self.lines()
        for row, line in enumerate(lines):
            left = line.find("┌")
            if left < 0:
                continue
            right = line.find("┐", left)
            for bottom in range(row + 1, len(lines)):
                if lines[bottom][left:left + 1] == "└":
                    return row, left, bottom, right
        return None

    def cell(self, fx, fy):
        """The cell (col, row) at the fraction (fx, fy) of the drawing area."""
        top, left, bottom, right = self.frame()
        inner_cols, inner_rows = right - left - 1, bottom - top - 1
        col = left + 1 + min(int(fx * inner_cols), inner_cols - 1)
        row = top + 1 + min(int(fy * inner_rows), inner_rows - 1)
        return col, row

    def _text_row(self):
        """(row, column) of the "Text:" label; the candidates are just above."""
        for row, line in enumerate(self.lines()):
            if line.find("Text:") >= 0:
                return row, line.find("Text:")
        return None

    def candidates(self):
        """The candidate row's characters, in order."""
        row, col = self._text_row()
        parts = self.lines()[row - 1][col:].split()
        return [parts[i + 1] for i in range(0, len(parts) - 1, 2) if parts[i].isdigit()]

    def candidate_cell(self, character):
        """The cell of a candidate on the screen, to click."""
        row, col = self._text_row()
        return self.lines()[row - 1].index(character, col), row - 1

    def picked_text(self):
        row, col = self._text_row()
        return self.lines()[row][col + len("Text:"):].strip()

    def strokes_shown(self):
        top, left, bottom, right = self.frame()
        line = self.lines()[bottom]
        words = line.translate(str.maketrans("└┘─", "   ")).split()
        return int(words[0]) if words and words[0].isdigit() else 0

    # Drawing --------------------------------------------------------------
    def _mouse(self, button, col, row, final):
        if self.pixel_reports and self.pixel_cell:
            width, height = self.pixel_cell
            x, y = col * width + width // 2 + 1, row * height + height // 2 + 1
        else:
            x, y = col + 1, row + 1
        self.send("%s[<%d;%d;%d%s" % (ESC, button, x, y, final))

    def mouse_stroke(self, points, steps=8):
        """Draws one stroke through points given as fractions of the pad."""
        cells = []
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            for k in range(steps):
                t = k / steps
                cells.append(self.cell(ax + (bx - ax) * t, ay + (by - ay) * t))
        cells.append(self.cell(*points[-1]))
        before = self.strokes_shown()
        self._mouse(0, *cells[0], "M")
        for col, row in cells[1:]:
            self._mouse(32, col, row, "M")
        self._mouse(0, *cells[-1], "m")
        self.wait_for(lambda: self.strokes_shown() == before + 1 or self.process.poll() is not None)

    def click(self, col, row):
        self._mouse(0, col, row, "M")
        self._mouse(0, col, row, "m")

    def pen_stroke(self, points):
        """Draws one stroke with the pen keys: arrows to the start, Space,
        h j k l along the way, Space."""
        before = self.strokes_shown()
        keys = {(1, 0): "l", (-1, 0): "h", (0, 1): "j", (0, -1): "k"}

        def walk(to):
            col, row = self.pen_cell()
            tc, tr = self.cell(*to)
            moves = ""
            while (col, row) != (tc, tr):
                dc = (tc > col) - (tc < col)
                dr = (tr > row) - (tr < row)
                if dc:
                    moves += keys[(dc, 0)]
                    col += dc
                if dr:
                    moves += keys[(0, dr)]
                    row += dr
            self.send(moves)
            self.wait_for(lambda: self.pen_cell() == (tc, tr), 5)

        walk(points[0])
        self.send(" ")
        for point in points[1:]:
            walk(point)
        self.send(" ")
        self.wait_for(lambda: self.strokes_shown() == before + 1 or self.process.poll() is not None)

    def _reverse_in_pad(self):
        """The reverse-video cell inside the frame (the pen cursor), or None;
        the highlighted candidate outside the frame is reverse too."""
        frame = self.frame()
        if frame is None:
            return None
        top, left, bottom, right = frame
        for row in range(top + 1, bottom):
            for col, char in self.screen.buffer[row].items():
                if left < col < right and char.reverse:
                    return col, row
        return None

    def pen_cell(self):
        """Where the pen cursor is (the reverse-video cell in the pad), or the middle."""
        cell = self._reverse_in_pad()
        if cell is None:
            self.send("l")
            self.send("h")
            self.wait_for(lambda: self._reverse_in_pad() is not None, 5)
            cell = self._reverse_in_pad()
        return cell

    # Ending ---------------------------------------------------------------
    def finish(self, seconds=10):
        deadline = time.monotonic() + seconds
        while self.process.poll() is None and time.monotonic() < deadline:
            self.pump(0.02)
        if self.process.poll() is None:
            self.process.kill()
        self.stdout, self.stderr = self.process.communicate()
        self.pump(0.02)
        self.status = self.process.returncode
        return self.status

    def children(self):
        """The process ids of the program's children."""
        pid = self.process.pid
        with open("/proc/%d/task/%d/children" % (pid, pid)) as listing:
            return [int(word) for word in listing.read().split()]

    def terminal_modes(self):
        """The pseudo-terminal's modes as the program left them."""
        attributes = termios.tcgetattr(self.slave)
        return attributes

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass
