#!/usr/bin/env python3
"""Writes reproducible mixed Hebrew and Latin text for the visorder benchmark.

usage: make_text.py SIZE_BYTES OUT_UTF8 OUT_ISO8859_8

The same text is written twice: as UTF-8, and as ISO-8859-8 (the UTF-8
file is SIZE_BYTES long, the ISO-8859-8 one shorter). Paragraphs are
mostly Hebrew or mostly Latin, with numbers and punctuation, lines of
varying length (some longer than 80 characters), an empty line between
paragraphs, and a few lines ending in CR LF.
"""
import random
import sys

HEBREW = (
    "שלום עולם ספר בית ילד ילדה מים לחם שמש ירח כוכב עץ פרח דרך עיר כפר ים הר "
    "נהר אור חושך בוקר ערב לילה יום שנה חודש שבוע שעה רגע אהבה שמחה תודה בבקשה "
    "כן לא אולי תמיד אף פעם היום מחר אתמול עכשיו כאן שם למה איך מתי מי מה "
    "חדש ישן גדול קטן טוב רע יפה חכם מהיר לאט חם קר מלך מלכה שיר סיפור מכתב "
    "חלון דלת שולחן כיסא מחשב מסך מקלדת עבודה משפחה חבר"
).split()
LATIN = (
    "the quick brown fox jumps over lazy dog terminal screen line width text "
    "order visual logical filter paragraph letter word number report table "
    "Linux file stream buffer output input reader writer editor version "
    "release system program option value default right left alignment mark "
    "Tel Aviv Haifa Jerusalem Unicode fribidi ISO UTF-8 page chapter note"
).split()
PUNCT = [",", ".", ":", ";", "!", "?", " -", "(", ")"]


def word(rng, hebrew_share):
    r = rng.random()
    if r < 0.06:
        return str(rng.randint(0, 99999))
    if r < 0.06 + hebrew_share * 0.94:
        return rng.choice(HEBREW)
    return rng.choice(LATIN)


def line(rng, hebrew_share):
    words = []
    for _ in range(rng.randint(2, 20)):
        w = word(rng, hebrew_share)
        if rng.random() < 0.12:
            p = rng.choice(PUNCT)
            w = "(" + w + ")" if p in "()" else w + p
        words.append(w)
    return " ".join(words)


def main():
    size = int(sys.argv[1])
    rng = random.Random(20261222)
    parts = []
    total = 0
    while total < size:
        hebrew_share = rng.choice([0.85, 0.85, 0.6, 0.15])
        para = []
        for _ in range(rng.randint(1, 6)):
            end = "\r\n" if rng.random() < 0.03 else "\n"
            para.append(line(rng, hebrew_share) + end)
        chunk = "".join(para) + "\n"
        parts.append(chunk)
        total += len(chunk.encode("utf-8"))
    text = "".join(parts)
    data = text.encode("utf-8")[:size]
    # Cut at a line end so both files hold the same text.
    data = data[: data.rfind(b"\n") + 1]
    with open(sys.argv[2], "wb") as f:
        f.write(data)
    with open(sys.argv[3], "wb") as f:
        f.write(data.decode("utf-8").encode("iso-8859-8"))


if __name__ == "__main__":
    main()
