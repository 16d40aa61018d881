// Run settings and run-wide direction state of visorder.
#pragma once

#include <fribidi/fribidi.h>

#include <cstdint>

enum scope_kind {
    per_paragraph,  // base direction found afresh after every empty line
    per_line,       // base direction found afresh at the start of every line
};

// Filled once by the command line, then only read by the line filter.
struct filter_settings {
    int32_t width = 80;  // most terminal columns one output line takes, at least 1
    scope_kind direction_scope = per_paragraph;
    bool justify_rtl = true;  // right-align right-to-left lines at `width`
    bool utf8_output = true;  // UTF-8 output, else ISO-8859-8
};

// Lives for the whole run, so the direction carries from file to file.
struct direction_state {
    // FRIBIDI_TYPE_ON while the direction of the current scope is unknown.
    FriBidiParType base_dir = FRIBIDI_TYPE_ON;
    // The last direction found before the current scope.
    FriBidiParType fallback_dir = FRIBIDI_TYPE_LTR;
};
