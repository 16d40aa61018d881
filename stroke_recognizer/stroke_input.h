// The driver: reads one drawn character (a block of stroke lines) from a
// stream and answers it with the codes of the best candidates.
#pragma once

#include <cstdio>

#include "stroke_records.h"

struct Recognizer;

// Reads, scores and answers one block from input (AnswerBlock, in the
// recognizer's mode); returns 1, or 0 once the input has ended. Answers go
// to standard output, flushed after every line.
int RecognizeCharacter(Recognizer *recognizer, FILE *input);

// Reads one block into strokes (room for 32); *count receives the number of
// strokes. Returns 1 for a complete block, 0 when the input ended first.
int ReadStrokeBlock(FILE *input, InputStroke *strokes, int *count);

// Parses one line of text (NUL-terminated) into stroke; returns the number
// of points found (0: the line ends the block), at most 256.
int ParseStrokeLine(const char *text, InputStroke *stroke);
