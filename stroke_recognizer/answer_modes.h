// The answers of strokematch with its options: -u names each character at
// most once, -o matches the strokes in any order against the templates.
// In these modes every block gets an answer line, an empty one when there
// is nothing to rank.
#pragma once

#include <cstdio>

#include "stroke_records.h"
#include "stroke_templates.h"

struct AnswerMode {
    bool distinct = false;                   // -u
    bool any_order = false;                  // -o
    const TemplateSet *templates = nullptr;  // for -o; null: ranked as without -o
};

// Takes the options at the front of argv[1..argc): each argument that is
// exactly "-u" or "-o". Returns the index of the first other argument (the
// database path), argc when there is none.
int ReadOptions(int argc, char **argv, AnswerMode *mode);

// Writes the answer line for strokes[0..count) in the given mode.
void AnswerBlockInMode(const InputStroke *strokes, int count, const AnswerMode &mode, FILE *output);
