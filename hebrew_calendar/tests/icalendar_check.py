#!/usr/bin/python3
"""Reads quilm's iCalendar files (-c) with a real parser, python3-icalendar,
and checks them against the program's own event lines (-e): one VEVENT per
event of the asked months' own days, all-day ones as dates, timed ones at
their local minute in UTC, a known category, a UID that is unique in the file
and the same in the next run; and the bytes: CR LF line ends, no line over 75
octets, no fold inside a UTF-8 character.

usage: icalendar_check.py QUILM
Exit status 0 when every check holds, 1 when one fails, 2 for bad usage, 77
when python3-icalendar is missing (the line starting "SKIP:" says so).
"""

import datetime
import os
import subprocess
import sys
import zoneinfo

from check_tally import Checks

SKIP = 77
CATEGORIES = {"holiday", "roshchodesh", "parashat", "omer", "candles", "havdalah"}
TIMED = {"candles", "havdalah"}




def run(quilm, args, today="2026-09-14", locale="C"):
    env = {**os.environ, "LC_ALL": locale, "TZ": "UTC"}
    # faketime preloads its library, which a sanitizer build must tolerate.
    asan = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
    result = subprocess.run(["faketime", f"{today} 12:00:00", quilm, *args], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"quilm {' '.join(args)}: status {result.returncode}: "
                           f"{result.stderr.decode(errors='replace')}")
    return result.stdout


def month_events(quilm, options, month, year, locale):
    """(date, text) of each event line quilm -e writes for one month."""
    lines = run(quilm, ["-e", *options, str(month), str(year)], locale=locale)
    lines = lines.decode("utf-8").split("\n")
    events = set()
    for line in lines[9:-2]:  # after the titles, weekdays and six weeks
        day, text = line.split("\t", 1)
        events.add((datetime.date(year, month, int(day)), text))
    return events


def check_bytes(data, label, checks):
    checks.check(data.endswith(b"\r\n"), f"{label}: the file does not end with CR LF")
    lines = data.split(b"\r\n")[:-1]
    checks.check(all(b"\n" not in line and b"\r" not in line for line in lines),
                 f"{label}: a line break that is not CR LF")
    checks.check(all(len(line) <= 75 for line in lines), f"{label}: a line over 75 octets")
    for line in lines:
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            checks.check(False, f"{label}: a fold inside a UTF-8 character: {line!r}")
            return


def read_calendar(data, label, checks):
    import icalendar
    calendar = icalendar.Calendar.from_ical(data)
    checks.check(str(calendar.get("version")) == "2.0", f"{label}: VERSION is not 2.0")
    checks.check(calendar.get("prodid") is not None, f"{label}: no PRODID")
    return list(calendar.walk("VEVENT"))


def check_file(quilm, options, months, zone, checks, locale="C"):
    """quilm -c OPTIONS against quilm -e OPTIONS month by month; returns the UIDs."""
    label = " ".join(["-c", *options]) + f" ({locale})"
    data = run(quilm, ["-c", *options], locale=locale)
    check_bytes(data, label, checks)
    events = read_calendar(data, label, checks)
    place_options = [o for o in options if o not in ("-y",) and not o.isdigit()]
    expected = set()
    for month, year in months:
        expected |= month_events(quilm, place_options, month, year, locale)
    found = set()
    uids = []
    for event in events:
        uids.append(str(event.get("uid")))
        category = event.get("categories").to_ical().decode()
        summary = str(event.get("summary"))
        start = event.get("dtstart").dt
        checks.check(category in CATEGORIES, f"{label}: category {category}")
        checks.check(event.get("dtstamp") is not None, f"{label}: {summary}: no DTSTAMP")
        if category in TIMED:
            checks.check(isinstance(start, datetime.datetime) and start.utcoffset() is not None
                         and start.utcoffset().total_seconds() == 0,
                         f"{label}: {summary}: DTSTART {start!r} is not in UTC")
            local = start.astimezone(zoneinfo.ZoneInfo(zone))
            checks.check(summary.endswith(local.strftime(" %H:%M")),
                         f"{label}: {summary} at {local.isoformat()}")
            checks.check(event.get("dtend") is None, f"{label}: {summary}: a DTEND")
            found.add((local.date(), summary))
        else:
            checks.check(not isinstance(start, datetime.datetime),
                         f"{label}: {summary}: DTSTART {start!r} is not a date")
            end = event.get("dtend").dt
            checks.check(end == start + datetime.timedelta(days=1),
                         f"{label}: {summary}: DTEND {end!r}")
            found.add((start, summary))
    checks.check(len(uids) == len(set(uids)), f"{label}: a UID twice")
    checks.check(len(events) == len(expected), f"{label}: {len(events)} events, -e has {len(expected)}")
    checks.check(found == expected,
                 f"{label}: events differ from -e: only in -c {sorted(found - expected)[:5]}, "
                 f"only in -e {sorted(expected - found)[:5]}")
    return uids


def months_between(first, last):
    month, year = first
    while (year, month) <= (last[1], last[0]):
        yield month, year
        month, year = (1, year + 1) if month == 12 else (month + 1, year)


def main(argv):
    if len(argv) != 2:
        print("usage: icalendar_check.py QUILM", file=sys.stderr)
        return 2
    try:
        import icalendar  # noqa: F401
    except ImportError as error:
        print(f"SKIP: python3-icalendar missing (Debian package python3-icalendar): {error}")
        return SKIP
    quilm = argv[1]
    checks = Checks()

    # A Hebrew year with -y: its fourteen months, Jerusalem's times.
    year_5787 = list(months_between((9, 2026), (10, 2027)))
    uids = check_file(quilm, ["-L", "Jerusalem", "-y", "5787"], year_5787, "Asia/Jerusalem",
                      checks)
    # The same events have the same UIDs on another day.
    later = read_calendar(run(quilm, ["-c", "-L", "Jerusalem", "-y", "5787"], today="2027-03-01"),
                          "later run", checks)
    checks.check([str(event.get("uid")) for event in later] == uids,
                 "the UIDs change from one run to the next")
    checks.check(str(later[0].get("dtstamp").to_ical().decode()).startswith("20270301T"),
                 "DTSTAMP is not the time of the run")

    # The diaspora schedule at coordinates in the zone of -z, a Gregorian year.
    check_file(quilm, ["-d", "-L", "40.713,-74.006", "-z", "America/New_York", "2026"],
               list(months_between((1, 2026), (12, 2026))), "America/New_York", checks)
    # December 2027 is named twice by 5788 without -y, and written once.
    uids = check_file(quilm, ["5788"], list(months_between((10, 2027), (8, 2028))), "UTC",
                      checks)
    checks.check(not any(uid.split("-")[1] in TIMED for uid in uids), "times without a place")
    # The library's last year reaches into 10000, which no DATE can name.
    last = read_calendar(run(quilm, ["-c", "-y", "13760"]), "-c -y 13760", checks)
    checks.check(last and max(event.get("dtstart").dt for event in last).year == 9999,
                 "-c -y 13760: the events do not end in 9999")
    # Hebrew summaries.
    if subprocess.run(["locale", "-a"], stdout=subprocess.PIPE,
                      check=False).stdout.decode().lower().find("he_il.utf8") >= 0:
        check_file(quilm, ["-L", "Jerusalem", "4", "2026"], [(4, 2026)], "Asia/Jerusalem",
                   checks, locale="he_IL.UTF-8")

    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
