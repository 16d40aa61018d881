#!/usr/bin/env python3
"""Turns the calendar reference tables into the fixtures of the tests.

usage: make_fixtures.py REFERENCE_DIR  (the folder with the two .tsv tables)

Writes, next to this script:
  new_years.tsv  hebrew_year  gregorian_year month day  weekday(1 Sun..7 Sat)
                 julian_day  leap  heshvan_days  kislev_days  year_days
  holidays.tsv   gregorian_year month day  weekday  hebrew_day hebrew_month
                 hebrew_year  israel_type israel_name  diaspora_type diaspora_name
"""
import csv
import os
import sys

WEEKDAYS = {"Sun": 1, "Mon": 2, "Tue": 3, "Wed": 4, "Thu": 5, "Fri": 6, "Sat": 7}


def rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def main():
    source = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "new_years.tsv"), "w", encoding="utf-8") as out:
        out.write("# hebrew_year\tg_year\tg_month\tg_day\tweekday\tjulian_day\tleap"
                  "\theshvan_days\tkislev_days\tyear_days\n")
        for r in rows(os.path.join(source, "hebrew-years-5600-5900.tsv")):
            y, m, d = r["rosh_hashana"].split("-")
            out.write("\t".join([r["hebrew_year"], str(int(y)), str(int(m)), str(int(d)),
                                 str(WEEKDAYS[r["weekday"]]), r["julian_day"], r["leap"],
                                 r["heshvan_days"], r["kislev_days"], r["year_days"]]) + "\n")
    with open(os.path.join(here, "holidays.tsv"), "w", encoding="utf-8") as out:
        out.write("# g_year\tg_month\tg_day\tweekday\th_day\th_month\th_year"
                  "\tisrael_type\tisrael_name\tdiaspora_type\tdiaspora_name\n")
        for r in rows(os.path.join(source, "holidays-2024-2027.tsv")):
            y, m, d = r["date"].split("-")
            parts = r["hebrew_date"].split(" ")
            out.write("\t".join([str(int(y)), str(int(m)), str(int(d)),
                                 str(WEEKDAYS[r["weekday"]]), parts[0], r["hebrew_month"],
                                 parts[-1], r["israel_type"], r["israel_name"],
                                 r["diaspora_type"], r["diaspora_name"]]) + "\n")


if __name__ == "__main__":
    main()
