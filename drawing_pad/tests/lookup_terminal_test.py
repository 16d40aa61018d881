#!/usr/bin/env python3
"""fude's readings end to end on a pseudo-terminal: the panel about the
highlighted candidate, Tab, Shift-Tab and the mouse moving the highlight,
-l and -l -j on Enter, -c and OSC 52, and lookup files that are missing,
damaged or hold very long entries, on terminals from 20 x 10 to 300 x 100.

usage: lookup_terminal_test.py FUDE STROKEMATCH DATABASE [unittest arguments]
"""
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

# The pad's own tests: the arguments, the stand-in recognizer, PadTest.
from pad_terminal_test import DATABASE, FUDE, PadTest, fake  # noqa: E402
from pad_drawings import WORD  # noqa: E402

LOOKUP = os.path.splitext(DATABASE)[0] + ".lookup"


def lookup_bytes(entries):
    """A lookup file written here from its description in lookup_file.h:
    entries are dicts with code, cp and optionally kind, strokes, on, kun,
    meanings, romaji, or text (the raw bytes of its text)."""
    index, text = b"", b""
    for e in sorted(entries, key=lambda e: e["code"]):
        body = e.get("text")
        if body is None:
            fields = [e.get("on", []), e.get("kun", []), e.get("meanings", []), [e.get("romaji", "")]]
            body = b"\x1e".join("\x1f".join(f).encode() for f in fields)
        index += struct.pack(">HBBIBBHII", e["code"], e.get("kind", 0), e.get("strokes", 0),
                             e["cp"], 0, 0, 0, len(text), len(body))
        text += body
    return b"KLOOKUP1" + struct.pack(">II", len(entries), len(text)) + index + text


def write_file(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as out:
        out.write(data)
    return path


class LookupTest(PadTest):
    def folder(self):
        path = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, path)
        return path

    def start_fake(self, answer, *options, rows=24, cols=80):
        args, env = fake(answer=answer)
        return self.start(args + list(options), env, rows=rows, cols=cols)

    def stroke(self, run):
        before = run.candidates()
        run.click(*run.cell(0.5, 0.5))
        self.assertTrue(run.wait_for(lambda: run.candidates() and run.candidates() != before
                                     or run.strokes_shown() > 0 and run.candidates()), run.text())

    def highlighted(self, run):
        """The candidate shown in reverse video."""
        row, col = run._text_row()
        cells = run.screen.buffer[row - 1]
        return "".join(cells[c].data for c in sorted(cells) if cells[c].reverse).split()[-1]

    def shows(self, run, *texts):
        return run.wait_for(lambda: all(t in run.text() for t in texts), 5)

    def assertPadIntact(self, run):
        """The frame is whole and nothing but ink and blanks is inside it."""
        top, left, bottom, right = run.frame()
        lines = run.lines()
        for row in range(top + 1, bottom):
            self.assertEqual(lines[row][left], "│", run.text())
            self.assertEqual(lines[row][right], "│", run.text())
            inside = lines[row][left + 1:right]
            self.assertTrue(all(c == " " or "\u2800" <= c <= "\u28ff" for c in inside),
                            run.text())


class Panel(LookupTest):
    def test_panel_follows_tab_shift_tab_and_the_mouse(self):
        run = self.start_fake("語十ッ")
        self.stroke(run)
        self.assertTrue(self.shows(run, "ゴ", "かた.る", "word", "14 strokes", "JIS 24-76",
                                   "U+8A9E"), run.text())
        self.assertEqual(self.highlighted(run), "語")
        run.send("\t")
        self.assertTrue(self.shows(run, "ジュウ", "ten"), run.text())
        self.assertNotIn("かた.る", run.text())
        self.assertEqual(self.highlighted(run), "十")
        run.send("\t")
        self.assertTrue(self.shows(run, "small katakana tsu"), run.text())
        run.send("\t")  # round to the first again
        self.assertTrue(self.shows(run, "かた.る"), run.text())
        run.send("\x1b[Z")  # Shift-Tab: back to the last
        self.assertTrue(self.shows(run, "small katakana tsu"), run.text())
        col, row = run.candidate_cell("十")
        run.send("\x1b[<35;%d;%dM" % (col + 1, row + 1))  # the mouse over 十
        self.assertTrue(self.shows(run, "ジュウ"), run.text())
        self.assertPadIntact(run)
        run.send("1")  # a digit picks as before, whatever is highlighted
        self.assertTrue(run.wait_for(lambda: run.picked_text() == "語"))
        self.assertEqual(self.enter(run), "語\n")
        self.assertRestored(run)

    def test_new_candidates_highlight_the_first(self):
        run = self.start_fake("語十")
        self.stroke(run)
        run.send("\t")
        self.assertTrue(run.wait_for(lambda: self.highlighted(run) == "十"))
        run.send("\x7f")  # no strokes: no candidates, no panel
        self.assertTrue(run.wait_for(lambda: not run.candidates() and "ten" not in run.text()))
        self.stroke(run)
        self.assertTrue(self.shows(run, "かた.る"), run.text())
        self.assertEqual(self.highlighted(run), "語")

    def test_panel_is_written_only_when_the_highlight_changes(self):
        run = self.start_fake("語十")
        self.stroke(run)
        self.assertTrue(self.shows(run, "word"))
        mark = len(run.tty_bytes)
        run.click(*run.cell(0.3, 0.3))  # the same answer again
        self.assertTrue(run.wait_for(lambda: run.strokes_shown() == 2))
        run.pump(0.2)
        self.assertNotIn("word".encode(), bytes(run.tty_bytes[mark:]))
        run.send("\t")
        self.assertTrue(self.shows(run, "ten"))
        self.assertIn(b"ten", bytes(run.tty_bytes[mark:]))

    def test_drawn_word_shows_its_readings(self):
        run = self.start()
        self.draw(run, WORD)
        self.assertTrue(run.wait_for(lambda: "語" in run.candidates()), run.text())
        for _ in range(run.candidates().index("語")):
            run.send("\t")
        self.assertTrue(self.shows(run, "ゴ", "かた.る", "word"), run.text())
        self.assertEqual(self.highlighted(run), "語")

    def test_without_a_lookup_file_the_pad_says_so_once_and_works(self):
        run = self.start_fake("語十", "-k", "/nonexistent/kanji.lookup")
        self.assertTrue(self.shows(run, "Readings are not available"), run.text())
        self.stroke(run)
        self.assertNotIn("Readings are not available", run.text())
        run.pump(0.2)
        self.assertNotIn("ゴ", run.text())
        self.pick(run, "十")
        self.assertEqual(self.enter(run), "十\n")

    def test_the_lookup_file_beside_the_database_is_found(self):
        folder = self.folder()
        database = os.path.join(folder, "mine.strokedb")
        shutil.copy(DATABASE, database)
        shutil.copy(LOOKUP, os.path.join(folder, "mine.lookup"))
        args, env = fake(answer="語", database=database)
        args[args.index(DATABASE)] = database
        run = self.start(args, env)
        self.stroke(run)
        self.assertTrue(self.shows(run, "かた.る"), run.text())


class Output(LookupTest):
    def pick_and_enter(self, run, characters):
        self.stroke(run)
        for character in characters:
            self.pick(run, character)
            if character != characters[-1]:
                self.stroke(run)
        return self.enter(run)

    def test_l_writes_a_block_per_character(self):
        run = self.start_fake("語十", "-l")
        blocks = self.pick_and_enter(run, "語十").split("\n\n")
        self.assertEqual(len(blocks), 2, blocks)
        word = blocks[0].splitlines()
        self.assertEqual(word[0], "語")
        for text in ("ゴ", "かた.る", "word", "JIS 24-76", "U+8A9E"):
            self.assertIn(text, blocks[0])
        self.assertIn("ten", blocks[1])

    def test_l_j_writes_one_json_array(self):
        run = self.start_fake("語○", "-l", "-j")
        entries = json.loads(self.pick_and_enter(run, "語○"))
        self.assertEqual(len(entries), 2)
        word, circle = entries
        self.assertEqual(word["character"], "語")
        self.assertEqual(word["on"], ["ゴ"])
        self.assertIn("かた.る", word["kun"])
        self.assertEqual(word["meanings"][0], "word")
        self.assertEqual((word["strokes"], word["grade"], word["jlpt"]), (14, 2, 4))
        self.assertEqual((word["jis"], word["unicode"], word["shift_jis"]),
                         ("24-76", "U+8A9E", "8CEA"))
        self.assertFalse(circle["in_dictionary"])
        self.assertEqual((circle["character"], circle["jis"]), ("○", "1-91"))

    def test_c_hands_the_text_to_the_clipboard(self):
        run = self.start_fake("語十", "-c")
        self.assertEqual(self.pick_and_enter(run, "語十"), "語十\n")
        sequence = b"\x1b]52;c;" + base64.b64encode("語十".encode()) + b"\x07"
        written = bytes(run.tty_bytes)
        self.assertIn(sequence, written)
        # Sent while the pad still has the terminal, before it gives it back.
        self.assertLess(written.rfind(sequence), written.rfind(b"\x1b[?1049l"))

    def test_j_needs_l(self):
        done = subprocess.run([FUDE, "-j"], capture_output=True, timeout=10)
        self.assertEqual(done.returncode, 2)
        self.assertIn("-j needs -l", done.stderr.decode())


class Damage(LookupTest):
    def test_damaged_lookup_files_leave_the_pad_working(self):
        folder = self.folder()
        good = open(LOOKUP, "rb").read()
        os.mkdir(os.path.join(folder, "a folder"))
        os.mkfifo(os.path.join(folder, "a fifo"))
        cases = {
            "empty": write_file(folder, "empty", b""),
            "cut short": write_file(folder, "short", good[:len(good) // 2]),
            "not one": write_file(folder, "other", b"\x1b[2J" * 1000),
            "a folder": os.path.join(folder, "a folder"),
            "a FIFO": os.path.join(folder, "a fifo"),
        }
        for what, path in cases.items():
            with self.subTest(what):
                run = self.start_fake("語十", "-k", path, "-l")
                self.assertTrue(self.shows(run, "Readings are not available"), run.text())
                self.stroke(run)
                self.pick(run, "語")
                self.assertIn("語\nreadings are not available\n", self.enter(run))

    def test_damaged_entries_and_long_ones_stay_in_their_place(self):
        folder = self.folder()
        long_meanings = ["meaning number %d of a very long list" % k for k in range(300)]
        path = write_file(folder, "odd.lookup", lookup_bytes([
            # 語 with a clear-screen sequence in its text: damaged, not shown.
            {"code": 0x8cea, "cp": 0x8a9e, "text": b"\x1b[2J\x1e\x1e\x1e"},
            {"code": 0x8f5c, "cp": 0x5341, "strokes": 2, "on": ["ジュウ" * 40],
             "kun": ["と.お" * 40], "meanings": long_meanings},
        ]))
        for rows, cols in ((10, 20), (12, 30), (24, 80), (40, 50), (30, 120), (100, 300)):
            with self.subTest(size=(rows, cols)):
                run = self.start_fake("語十", "-k", path, rows=rows, cols=cols)
                self.stroke(run)
                run.pump(0.2)
                self.assertNotIn("[2J", run.text())
                run.send("\t")
                self.assertTrue(run.wait_for(lambda: self.highlighted(run) == "十"), run.text())
                run.pump(0.2)
                self.assertPadIntact(run)
                if rows >= 24:
                    self.assertIn("meaning number 0", run.text())
                    self.assertIn("…", run.text())
                run.send("1")
                self.assertEqual(self.enter(run), "語\n")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
