// What this recognizer adds to the records it was written to (the
// process-wide StrokeDatabase, the StrokeScorer and its pick strings, which
// stay as they are): the options -u and -o, the templates of -o and the
// compiled sections that score the database faster, in one record that
// main owns and passes to the calls that use it.
#pragma once

#include <cstdio>

#include "format_limits.h"
#include "section_index.h"
#include "stroke_records.h"
#include "stroke_templates.h"

struct Recognizer {
    bool distinct = false;             // -u: each character at most once
    bool any_order = false;            // -o: strokes in any order, against the templates
    TemplateSet *templates = nullptr;  // -o's, owned; null: ranked as without -o
    // The compiled form of each section of the StrokeDatabase, made on first
    // use (RecognizerSectionIndex), owned.
    SectionIndex *indices[kMaxStrokes + 1] = {};
};

// Takes the options at the front of argv[1..argc): each argument that is
// exactly "-u" or "-o". Returns the index of the first other argument (the
// database path), argc when there is none.
int ReadOptions(int argc, char **argv, Recognizer *recognizer);

// The compiled section of the StrokeDatabase for stroke_count, made the
// first time it is asked for; null when the database has no such section
// or memory runs out. The database must stay as it was loaded until
// RecognizerRelease.
const SectionIndex *RecognizerSectionIndex(Recognizer *recognizer, int stroke_count);

// Frees the templates and the compiled sections.
void RecognizerRelease(Recognizer *recognizer);

// Writes the answer for strokes[0..count) to output, in every mode. Without
// options it is the answer the records define: the codes of the pick
// strings on one line, and nothing at all when count is 0 or the database
// has no section for count. With -u or -o every block gets a line, an empty
// one when there is nothing to rank. Every line is flushed.
void AnswerBlock(Recognizer *recognizer, const InputStroke *strokes, int count, FILE *output);
