/*
 * ovrin.h - Hebrew calendar library: conversion between Gregorian dates,
 * Hebrew dates and Julian day numbers, Jewish holidays, and the names of
 * months, weekdays and holidays and Hebrew numerals.
 *
 * (Interface draft: the library's own documentation of ranges, invalid input,
 * holiday codes and forms is completed with its implementation.)
 */
#ifndef OVRIN_H
#define OVRIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One day, in both calendars. The caller owns the record; the set calls fill
 * it in place and always leave one valid, consistent date in it. */
typedef struct OvrinDate {
    int32_t hebrew_day;         /* 1..30 */
    int32_t hebrew_month;       /* 1 Tishrei .. 12 Elul; 13 Adar I, 14 Adar II */
    int32_t hebrew_year;        /* years from the creation era */
    int32_t gregorian_day;      /* 1..31 */
    int32_t gregorian_month;    /* 1 January .. 12 December */
    int32_t gregorian_year;     /* proleptic Gregorian */
    int32_t weekday;            /* 1 Sunday .. 7 Saturday */
    int32_t hebrew_year_length; /* 353..355 or 383..385 days */
    int32_t new_year_weekday;   /* weekday of 1 Tishrei of hebrew_year */
    int32_t hebrew_day_of_year; /* 1 for 1 Tishrei */
    int32_t julian_day;         /* 2451545 is 1 January 2000 */
} OvrinDate;

int ovrin_set_gdate(OvrinDate *date, int32_t day, int32_t month, int32_t year);
int ovrin_set_hebrew_date(OvrinDate *date, int32_t day, int32_t month, int32_t year);
int ovrin_set_jd(OvrinDate *date, int32_t julian_day);

int ovrin_get_holyday(const OvrinDate *date, int32_t diaspora);
int ovrin_get_holyday_type(int32_t holyday);
const char *ovrin_get_holyday_string(int32_t holyday, int32_t form);
const char *ovrin_get_month_string(int32_t month, int32_t form);
const char *ovrin_get_hebrew_month_string(int32_t month, int32_t form);
const char *ovrin_get_day_string(int32_t weekday, int32_t form);
const char *ovrin_get_int_string(int32_t number);

#ifdef __cplusplus
}
#endif

#endif /* OVRIN_H */
