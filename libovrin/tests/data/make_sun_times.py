#!/usr/bin/python3
"""Writes the sun-time and evening tables of the tests from an independent
calculation (python3-astral, 1.6 as in Debian bookworm).

usage: make_sun_times.py EVENINGS  (the output of make_evenings.mjs)

Writes, next to this script, for the places of places.tsv:
  sun_times.tsv  place  date  sunrise  sunset  dawn_16.1  dusk_8.5
                 every 4th day of 2025..2026 and every 30th of 1900 and 2100
  evenings.tsv   place  diaspora  date  C|H  time
                 each evening of 2025..2026 with candle lighting (C) or
                 havdalah (H) in the calendar of make_evenings.mjs, at the
                 place's minutes before sunset or at nightfall (its minutes
                 after sunset, or the sun 8.5 degrees below the horizon)
Times are seconds since the epoch (UTC), "-" where the sun does not get
there that day.

astral 1.6's own sunrise_utc and the like take the sun's position at 00:00
UTC of the date, which puts an evening in the Americas up to two minutes
off; crossing() takes astral's position of the sun (its declination and
equation of time) at the time of the event itself, found by refining the
estimate as NOAA's calculator does, and astral's hour angle of a zenith.
"""
import datetime
import math
import os
import sys

import astral

HERE = os.path.dirname(os.path.abspath(__file__))
SUN = astral.Astral()
EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


def places():
    out = {}
    with open(os.path.join(HERE, "places.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, lat, lon, _zone, candles, havdalah = line.rstrip("\n").split("\t")
                out[name] = (float(lat), float(lon), int(candles), int(havdalah))
    return out


def seconds(when):
    return int(round((when - EPOCH).total_seconds()))


RISING, SETTING = 1, -1


def crossing(day, lat, lon, depression, direction):
    """When the sun's centre is `depression` degrees below the horizon on the
    morning (RISING) or evening (SETTING) of a date, or None."""
    midnight = SUN._julianday(day)
    minutes = 720.0 - 4.0 * lon
    for _ in range(3):
        t = SUN._jday_to_jcentury(midnight + minutes / 1440.0)
        try:
            hour_angle = SUN._hour_angle(lat, SUN._sun_declination(t), 90.0 + depression)
        except ValueError:
            return None
        minutes = 720.0 - 4.0 * (lon + direction * math.degrees(hour_angle)) - SUN._eq_of_time(t)
    start = datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc)
    return seconds(start + datetime.timedelta(minutes=minutes))


def text(value):
    return "-" if value is None else str(value)


def days(start, end, step):
    day = start
    while day <= end:
        yield day
        day += datetime.timedelta(days=step)


def sun_times(all_places):
    dates = (list(days(datetime.date(1900, 1, 1), datetime.date(1900, 12, 31), 30)) +
             list(days(datetime.date(2025, 1, 1), datetime.date(2026, 12, 31), 4)) +
             list(days(datetime.date(2100, 1, 1), datetime.date(2100, 12, 31), 30)))
    seen = set()
    with open(os.path.join(HERE, "sun_times.tsv"), "w", encoding="utf-8") as out:
        out.write("# place\tdate\tsunrise\tsunset\tdawn_16.1\tdusk_8.5\n")
        for name, (lat, lon, _, _) in all_places.items():
            if (lat, lon) in seen:
                continue
            seen.add((lat, lon))
            for d in dates:
                row = [crossing(d, lat, lon, 0.833, RISING), crossing(d, lat, lon, 0.833, SETTING),
                       crossing(d, lat, lon, 16.1, RISING), crossing(d, lat, lon, 8.5, SETTING)]
                out.write("\t".join([name, d.isoformat()] + [text(v) for v in row]) + "\n")


def evenings(all_places, source):
    with open(source, encoding="utf-8") as f, \
            open(os.path.join(HERE, "evenings.tsv"), "w", encoding="utf-8") as out:
        out.write("# place\tdiaspora\tdate\tkind\ttime\n")
        for line in f:
            name, diaspora, date, kind, theirs = line.rstrip("\n").split("\t")
            lat, lon, candles, havdalah = all_places[name]
            d = datetime.date(*map(int, date.split("-")))
            sunset = crossing(d, lat, lon, 0.833, SETTING)
            if kind == "C" and sunset is not None and int(theirs) < sunset:
                time = sunset - 60 * candles
            elif havdalah > 0:
                time = None if sunset is None else sunset + 60 * havdalah
            else:
                time = crossing(d, lat, lon, 8.5, SETTING)
            out.write("\t".join([name, diaspora, d.isoformat(), kind, text(time)]) + "\n")


def main():
    all_places = places()
    sun_times(all_places)
    evenings(all_places, sys.argv[1])


if __name__ == "__main__":
    main()
