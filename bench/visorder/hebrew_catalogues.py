#!/usr/bin/env python3
"""Real Hebrew text: the translations of the Hebrew message catalogues
installed on this machine (/usr/share/locale/he/LC_MESSAGES/*.mo, through
msgunfmt from gettext), one translated line per output line.

usage: hebrew_catalogues.py text OUT_UTF8        the translations as UTF-8
       hebrew_catalogues.py po OUT_UTF8          the whole catalogues as .po text
       hebrew_catalogues.py count-sequences      ISO-8859-8 evidence (below)

count-sequences converts every translated line to ISO-8859-8 (characters
the charset lacks are left out) and counts the places where a well-formed
three- or four-byte UTF-8 sequence starts in that text as the filter reads
it: the byte sequences that decode differently now that such sequences
are decoded, instead of as an ISO-8859-8 letter and the bytes after it.
"""
import glob
import os
import re
import subprocess
import sys

CATALOGUES = "/usr/share/locale/he/LC_MESSAGES"


def catalogue_paths():
    return sorted(p for p in glob.glob(os.path.join(CATALOGUES, "*.mo")) if os.path.getsize(p) > 100)


def po_text(path):
    """The catalogue as .po text, decoded from the charset its header names."""
    data = subprocess.run(["msgunfmt", "--no-wrap", path], check=True, capture_output=True).stdout
    charset = re.search(rb"charset=([-A-Za-z0-9_]+)", data)
    return data.decode(charset.group(1).decode() if charset else "utf-8", errors="replace")


def unquote(line):
    body = line[line.index('"') + 1: line.rindex('"')]
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), body)


def translations(po):
    """The msgstr texts of a .po text, split at line feeds."""
    lines, current = [], None
    for line in po.splitlines():
        if line.startswith("msgstr"):
            current = unquote(line)
        elif line.startswith('"') and current is not None:
            current += unquote(line)
        else:
            if current:
                lines.extend(l for l in current.split("\n") if l.strip())
            current = None
    if current:
        lines.extend(l for l in current.split("\n") if l.strip())
    return lines


def well_formed_length(data, i):
    """Length of a well-formed 3- or 4-byte UTF-8 sequence at data[i], else 0."""
    lead = data[i]
    if not 0xE0 <= lead <= 0xF4:
        return 0
    length = 3 if lead < 0xF0 else 4
    low, high = {0xE0: (0xA0, 0xBF), 0xED: (0x80, 0x9F), 0xF0: (0x90, 0xBF),
                 0xF4: (0x80, 0x8F)}.get(lead, (0x80, 0xBF))
    if i + length > len(data) or not low <= data[i + 1] <= high:
        return 0
    if not all(0x80 <= b <= 0xBF for b in data[i + 2: i + length]):
        return 0
    return length


def count_sequences(data):
    count, i = 0, 0
    while i < len(data):
        b = data[i]
        if 0x80 <= b <= 0xDF and i + 1 < len(data) and 0x80 <= data[i + 1] <= 0xBF:
            i += 2
            continue
        length = well_formed_length(data, i)
        if length:
            count += 1
            i += length
        else:
            i += 1
    return count


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    paths = catalogue_paths()
    if not paths:
        sys.exit(f"hebrew_catalogues.py: no Hebrew catalogues in {CATALOGUES}")
    if sys.argv[1] in ("text", "po") and len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as out:
            for path in paths:
                po = po_text(path)
                out.write(po if sys.argv[1] == "po" else "".join(l + "\n" for l in translations(po)))
    elif sys.argv[1] == "count-sequences":
        total_lines = total_bytes = total = 0
        for path in paths:
            lines = translations(po_text(path))
            data = b"".join(l.encode("iso-8859-8", errors="ignore") + b"\n" for l in lines)
            found = count_sequences(data)
            total_lines += len(lines)
            total_bytes += len(data)
            total += found
            if found:
                print(f"{os.path.basename(path)}: {found}")
        print(f"{len(paths)} catalogues, {total_lines} lines, {total_bytes} bytes of ISO-8859-8:"
              f" {total} sequences decode differently")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
