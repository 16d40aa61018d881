#!/usr/bin/python3
"""visorder's output as a terminal shows it, read through pyte.

The check is the screen: the characters of every cell are those of the plain
reordering (the same text without its escape sequences), and each cell has
the attributes and the hyperlink its character had in the input. Tables of
cases and random streams mix SGR in its forms, OSC 8 hyperlinks, other
sequences, tabs, combining marks, wide characters and both directions;
quilm's month, piped through visorder, keeps today's cell bold in its place;
a line typed at a terminal shows before the next is typed.

usage: terminal_screen_test.py VISORDER QUILM [unittest arguments]
"""
import os
import pty
import random
import re
import select
import subprocess
import sys
import unicodedata
import unittest

try:
    import pyte
except ImportError:
    print("SKIP: python3-pyte is not installed (scripts/install-deps installs it)")
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

VISORDER = sys.argv[1] if len(sys.argv) > 1 else "visorder"
QUILM = sys.argv[2] if len(sys.argv) > 2 else "quilm"

ESC = "\x1b"
MIRROR = {"(": ")", ")": "("}
RLM = "\u200f"
QAMATS = "\u05b8"


def run(program, data, args=(), locale="C.UTF-8", today=None):
    """Runs `program` on `data` (bytes); returns its standard output."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": locale, "TZ": "UTC"}
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    command = [program, *args]
    if today is not None:
        command = ["faketime", today + " 12:00:00", *command]
        # faketime preloads its library, which a sanitizer build must tolerate.
        asan = env.get("ASAN_OPTIONS")
        env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
    done = subprocess.run(command, input=data, capture_output=True, env=env, check=False)
    if done.returncode != 0:
        raise AssertionError(f"{command} ended with {done.returncode}: {done.stderr!r}")
    return done.stdout


class Terminal(pyte.Screen):
    """pyte's screen as the terminals of today show it: a combining mark
    after the last column joins the letter there rather than wrapping the
    line, and the bright colours (90-97, 100-107) are not also bold (only 0,
    1 and 22 change boldness)."""

    def draw(self, data):
        for char in data:
            if self.cursor.x == self.columns and unicodedata.combining(char):
                line = self.buffer[self.cursor.y]
                line[self.columns - 1] = line[self.columns - 1]._replace(
                    data=line[self.columns - 1].data + char)
            else:
                super().draw(char)

    def select_graphic_rendition(self, *attrs, **options):
        bold = self.cursor.attrs.bold
        at = 0
        while at < len(attrs):
            if attrs[at] in (0, 22):
                bold = False
            elif attrs[at] == 1:
                bold = True
            elif attrs[at] in (38, 48) and at + 1 < len(attrs):
                at += {5: 2, 2: 4}.get(attrs[at + 1], 1)
            at += 1
        super().select_graphic_rendition(*attrs, **options)
        if not attrs:
            bold = False
        self.cursor.attrs = self.cursor.attrs._replace(bold=bold)


LINK = re.compile(ESC + r"\]8;([^\x07\x1b]*)(?:\x1b\\|\x07)")


class Screen:
    """What a terminal `columns` wide shows of `text`: each cell's text and
    attributes, and the hyperlink over it."""

    def __init__(self, text, columns, lines=None):
        lines = lines or text.count("\n") + 2
        self.screen = Terminal(columns, lines)
        self.screen.set_mode(pyte.modes.LNM)  # a line feed also returns the carriage
        stream = pyte.Stream(self.screen)
        self.links = {}
        link = None
        at = 0
        # pyte keeps no hyperlinks: the cells drawn while one is open get it.
        for match in list(LINK.finditer(text)) + [None]:
            piece = text[at:match.start() if match else len(text)]
            x, y = self.screen.cursor.x, self.screen.cursor.y
            stream.feed(piece)
            if link is not None:
                assert "\n" not in piece, "a hyperlink open at a line end"
                for column in range(x, self.screen.cursor.x):
                    self.links[(y, column)] = link
            if match:
                parameters, _, uri = match.group(1).partition(";")
                link = match.group(1) if uri else None
                at = match.end()
        self.lines = lines
        self.columns = columns

    def cell(self, y, x):
        return self.screen.buffer[y][x]

    def row_text(self, y):
        return "".join(self.cell(y, x).data for x in range(self.columns))

    def chars(self):
        return [self.row_text(y) for y in range(self.lines)]


def look(cell):
    """A cell's attributes, as pyte keeps them."""
    return (cell.fg, cell.bg, cell.bold, cell.italics, cell.underscore, cell.strikethrough,
            cell.reverse)


# Styles: SGR parameters in a canonical form, and the ways of writing them.
STYLE_POOL = [
    (),
    ("1",),
    ("3",),
    ("4",),
    ("7",),
    ("9",),
    ("31",),
    ("1", "32"),
    ("94",),
    ("4", "101"),
    ("38;5;208",),
    ("38;2;10;200;30",),
    ("48;5;17", "1"),
    ("3", "48;2;250;250;0"),
]
# Hyperlinks as OSC 8 gives them: parameters, ';', the URI.
LINK_POOL = [None, ";http://a.example/1", "id=x;http://b.example/2"]


def colon_form(parameter):
    """The ':' form of an extended colour."""
    if parameter.startswith(("38;2;", "48;2;")):
        head, _, r, g, b = parameter.split(";")
        return f"{head}:2::{r}:{g}:{b}"
    return parameter.replace(";", ":")


def sgr(parameters, rng):
    """One SGR for `parameters`, in one of its forms."""
    written = [colon_form(p) if rng.random() < 0.3 else p for p in parameters]
    introducer = "\x9b" if rng.random() < 0.1 else ESC + "["
    return introducer + ";".join(written) + "m"


def style_change(before, after, rng):
    """Sequences that take the style from `before` to `after`."""
    if before == after:
        return sgr(after, rng) if after and rng.random() < 0.1 else ""
    if set(before) <= set(after) and before and rng.random() < 0.5:
        return sgr(tuple(p for p in after if p not in before), rng)
    if not after:
        return rng.choice([ESC + "[0m", ESC + "[m", sgr(("0",), rng)])
    if rng.random() < 0.5:
        return ESC + "[0m" + sgr(after, rng)
    return sgr(("0",) + after, rng)


def link_change(before, after, rng):
    if before == after:
        return ""
    end = rng.choice(["\x07", ESC + "\\"])
    if after is None:
        return ESC + "]8;;" + end
    return ESC + "]8;" + after + end


# Sequences that change nothing a test sees, wherever they are written.
HARMLESS = [ESC + "[K", ESC + "[?25l", ESC + "[?25h", ESC + "]0;title\x07", ESC + "(B"]


def styled_stream(runs, rng, harmless=0.0):
    """The input for `runs` of (text, style, link): the sequences where the
    style or link changes, others at random, and the text."""
    out = []
    style, link = (), None
    for text, run_style, run_link in runs:
        for char in text:
            if char in " \t\n":
                wanted_style, wanted_link = (), None  # blanks show no style
            else:
                wanted_style, wanted_link = run_style, run_link
            out.append(link_change(link, wanted_link, rng))
            out.append(style_change(style, wanted_style, rng))
            style, link = wanted_style, wanted_link
            if rng.random() < harmless:
                out.append(rng.choice(HARMLESS))
            out.append(char)
    out.append(style_change(style, (), rng) + link_change(link, None, rng))
    return "".join(out)


def plain_text(runs):
    return "".join(text for text, _, _ in runs)


class ScreenCase(unittest.TestCase):
    looks = {}

    def look_of(self, style):
        """The attributes pyte gives a character in `style`."""
        if style not in self.looks:
            scratch = Screen(ESC + "[" + ";".join(style) + "mx", 2, 1)
            self.looks[style] = look(scratch.cell(0, 0))
        return self.looks[style]

    def check_runs(self, runs, args, locale="C.UTF-8", rng=None, harmless=0.0):
        """`runs` through visorder with and without their sequences: the same
        cells, each in its character's style and link."""
        rng = rng or random.Random(1)
        text = plain_text(runs)
        style_of, link_of = {}, {}
        for run_text, style, link in runs:
            for char in run_text:
                if char in " \t\n" or unicodedata.combining(char):
                    continue  # blanks are plain; a mark shows in its letter's cell
                # Right to left, a bracket shows as its mirror image.
                for shown in {char, MIRROR.get(char, char)}:
                    style_of.setdefault(shown, style)
                    link_of.setdefault(shown, link)
                    self.assertEqual((style_of[shown], link_of[shown]), (style, link),
                                     f"the case gives {shown!r} two styles")
        encoding = "utf-8" if locale.endswith("UTF-8") else "iso-8859-8"
        styled = styled_stream(runs, rng, harmless)
        width = int(args[args.index("-w") + 1])
        codec = "utf-8" if encoding == "utf-8" else "latin-1"
        expected = Screen(run(VISORDER, text.encode(), args, locale).decode(codec), width)
        output = run(VISORDER, styled.encode(), args, locale).decode(codec)
        actual = Screen(output, width, expected.lines)
        context = f"input {styled!r}\noutput {output!r}"
        self.assertEqual(actual.chars(), expected.chars(), context)
        back = {"utf-8": lambda c: c, "iso-8859-8": lambda c: c.encode("latin-1").decode(
            "iso-8859-8", errors="replace")}[encoding]
        for y in range(actual.lines):
            previous = ((), None)
            for x in range(width):
                cell = actual.cell(y, x)
                if cell.data == "":
                    wanted = previous  # the right half of a wide character
                else:
                    char = back(cell.data[0])
                    wanted = (style_of.get(char, ()), link_of.get(char))
                self.assertEqual(look(cell), self.look_of(wanted[0]),
                                 f"row {y} column {x} {cell.data!r}\n{context}")
                self.assertEqual(actual.links.get((y, x)), wanted[1],
                                 f"link of row {y} column {x} {cell.data!r}\n{context}")
                previous = wanted
        return output


RED, BOLD, UNDERLINE = ("31",), ("1",), ("4",)
HOME = ";http://a.example/1"
SHALOM, WORLD = "\u05e9\u05dc\u05d5\u05dd", "world"
KANJI = "\u65e5\u672c"

# (name, runs of (text, style, link), arguments)
TABLE = [
    ("RedHebrewWordInItsVisualPlace", [(SHALOM, RED, None), (" " + WORLD + "\n", (), None)],
     ["-w", "30"]),
    ("LatinParagraphWithBoldHebrew",
     [("abc ", (), None), (SHALOM, BOLD, None), (" def\n", (), None)], ["-w", "30"]),
    ("StyleCarriesOverLinesAndCuts",
     [("\u05d0\u05d1\u05d2 \u05d3\u05d4\u05d5\u05d6 \u05d7\u05d8\u05d9 \u05db\u05dc\n"
       "\u05de\u05e0\n", UNDERLINE, None)], ["-w", "7"]),
    ("HyperlinkOverMixedText",
     [("x ", (), None), (SHALOM + " ab", (), HOME), (" y\n", (), None)], ["-w", "20"]),
    ("HyperlinkAndColourOverlap",
     [("p ", (), None), ("qr", RED, HOME), (SHALOM, BOLD, HOME), (" s\n", (), None)],
     ["-w", "20"]),
    ("MarksTakeTheirLettersLook",
     [("\u05e9" + QAMATS + "\u05dc", RED, None), (" abc\n", (), None)], ["-w", "12"]),
    ("WideCharacters", [(KANJI, ("7",), None), (" " + SHALOM + "\n", (), None)],
     ["-w", "10"]),
    ("TabSeparatedRightToLeftRow",
     [("\u05d0\u05d1", RED, None), ("\t", (), None), ("12", BOLD, None),
      ("\t\u05d2\n", (), None)], ["-w", "30"]),
    ("PerLineWithoutAlignment",
     [(SHALOM, RED, None), ("\nabc\n", (), None)], ["-l", "-j", "-w", "10"]),
    ("IsoOutputWritesTheSameSequences",
     [(SHALOM, RED, None), (" abc\n", ("4",), HOME)], ["-w", "20"], "he_IL.ISO-8859-8"),
]


class Tables(ScreenCase):
    def test_cases(self):
        for name, runs, args, *locale in TABLE:
            with self.subTest(name):
                self.check_runs(runs, args, *locale)

    def test_plain_text_is_written_as_before(self):
        # No sequence, no tab: the same bytes with and without the styles'
        # machinery (compared with a stream whose only sequences are SGR 0).
        text = ("abc " + SHALOM + "\n\n" + KANJI + " 12\n").encode()
        plain = run(VISORDER, text, ["-w", "12"])
        self.assertEqual(run(VISORDER, b"\x1b[0m" + text, ["-w", "12"]), plain)


ALPHABET = (list("abcdef") + ["\u05d0", "\u05d1", "\u05d2", "\u05d3", "\u05e9", "\u05dd"] +
            list("123") + list("().-") + [KANJI[0], KANJI[1]])


def random_runs(rng, iso):
    """A few lines of random text in random styles; each character has one
    style and link, picked for the case. ISO-8859-8 output shows marks and
    wide characters as '?': `iso` leaves them out."""
    alphabet = [c for c in ALPHABET if not (iso and c in KANJI)]
    style_of = {c: rng.choice(STYLE_POOL) for c in alphabet}
    link_of = {c: rng.choice(LINK_POOL) if rng.random() < 0.3 else None for c in alphabet}
    style_of[")"], link_of[")"] = style_of["("], link_of["("]  # see MIRROR
    runs = []
    for _ in range(rng.randint(1, 5)):
        for _ in range(rng.randint(0, 30)):
            roll = rng.random()
            if roll < 0.15:
                runs.append((" ", (), None))
            elif roll < 0.2:
                runs.append(("\t", (), None))
            else:
                c = rng.choice(alphabet)
                mark = QAMATS if "\u05d0" <= c <= "\u05ea" and not iso and rng.random() < 0.2 else ""
                runs.append((c + mark, style_of[c], link_of[c]))
        runs.append(("\n", (), None))
    return runs


class RandomStreams(ScreenCase):
    def test_random_streams(self):
        rng = random.Random(20261225)
        for round_ in range(150):
            iso = rng.random() < 0.15
            runs = random_runs(rng, iso)
            args = ["-w", str(rng.randint(6, 40))]
            if rng.random() < 0.3:
                args.insert(0, "-l")
            if rng.random() < 0.2:
                args.insert(0, "-j")
            locale = "he_IL.ISO-8859-8" if iso else "C.UTF-8"
            with self.subTest(round=round_):
                self.check_runs(runs, args, locale, rng, harmless=0.05)


SGR = re.compile(ESC + r"\[([0-9;]*)m")


def bold_text(text):
    """The text that `text`'s SGR sequences make bold."""
    bold, out, at = False, [], 0
    for match in list(SGR.finditer(text)) + [None]:
        if bold:
            out.append(text[at:match.start() if match else len(text)])
        if match:
            codes = match.group(1).split(";")
            for code in codes:
                if code in ("", "0", "22"):
                    bold = False
                elif code == "1":
                    bold = True
            at = match.end()
    return "".join(out)


class QuilmMonth(ScreenCase):
    def month(self, *args):
        if not os.access(QUILM, os.X_OK):
            if os.environ.get("CI") == "true":
                self.fail(f"{QUILM} is not built")
            self.skipTest(f"{QUILM} is not built")
        locale = "he_IL.UTF-8"
        month = run(QUILM, b"", args, locale, today="2026-12-25")
        plain = SGR.sub("", month.decode())
        output = run(VISORDER, month, [], locale).decode()
        expected = Screen(run(VISORDER, plain.encode(), [], locale).decode(), 80)
        lines = output.count("\n")
        screen = Screen(output, 80, lines + 2)
        # No row wraps: the rows after the last line stay empty, and every row
        # shows what the plain reordering shows.
        self.assertEqual(screen.chars(), expected.chars(), output)
        self.assertEqual(screen.row_text(lines).strip(), "")
        # Nothing shows that quilm did not write.
        shown = sorted("".join(screen.chars()).replace(" ", ""))
        self.assertEqual(shown, sorted(re.sub(r"\s", "", plain)))
        bold = [(y, x) for y in range(lines) for x in range(80) if screen.cell(y, x).bold]
        return month.decode(), screen, bold

    def test_today_is_bold_in_its_place(self):
        month, screen, bold = self.month()
        today = bold_text(month)
        self.assertNotEqual(today, "", "quilm wrote no bold cell")
        # One run of cells in one row, showing today's cell as the row lays
        # it out (right to left, a segment of its own between tabs).
        rows = {y for y, _ in bold}
        self.assertEqual(len(rows), 1, bold)
        columns = [x for _, x in bold]
        self.assertEqual(columns, list(range(columns[0], columns[-1] + 1)))
        y = rows.pop()
        shown = "".join(screen.cell(y, x).data for x in columns)
        alone = run(VISORDER, (RLM + today + "\n").encode(), ["-j"], "he_IL.UTF-8").decode()
        self.assertEqual(shown, alone.rstrip("\n"))

    def test_month_without_today_has_no_bold(self):
        month, screen, bold = self.month("3", "2027")
        self.assertEqual(bold_text(month), "")
        self.assertEqual(bold, [])


class Interactive(unittest.TestCase):
    def test_each_line_shows_before_the_next_comes(self):
        # The input is read ahead only as far as it has come: a line typed
        # at a terminal is written before the next one is typed.
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"}
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        terminal, screen_side = pty.openpty()
        process = subprocess.Popen([VISORDER, "-w", "20"], stdin=subprocess.PIPE,
                                   stdout=screen_side, stderr=subprocess.DEVNULL, env=env)
        os.close(screen_side)
        try:
            for line in ("abc " + SHALOM, "second line"):
                process.stdin.write((line + "\n").encode())
                process.stdin.flush()
                shown = b""
                while b"\n" not in shown:
                    ready, _, _ = select.select([terminal], [], [], 10)
                    self.assertTrue(ready, f"{line!r} was not written before the next line came")
                    shown += os.read(terminal, 1024)
        finally:
            process.stdin.close()
            process.wait()
            os.close(terminal)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
