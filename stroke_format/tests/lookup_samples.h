// A lookup entry as KANJIDIC gives it, for the tests of the lookup file and
// of fude's panel.
#pragma once

#include "lookup_file.h"

// 語: its codes, counts, readings and meanings.
inline LookupEntry WordEntry() {
    LookupEntry e;
    e.shift_jis = 0x8cea;
    e.code_point = U'\u8a9e';
    e.strokes = 14;
    e.grade = 2;
    e.jlpt = 4;
    e.frequency = 301;
    e.on_readings = {"ゴ"};
    e.kun_readings = {"かた.る", "かた.らう"};
    e.meanings = {"word", "speech", "language"};
    return e;
}
