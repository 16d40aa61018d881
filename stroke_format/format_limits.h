// The limits the stroke formats share: every program that reads or writes a
// stroke database or its template file checks against these.
#pragma once

// Sections, templates and drawn characters have 1 to 32 strokes.
constexpr int kMaxStrokes = 32;
// A stroke description stands for at most 17 direction codes.
constexpr int kMaxDescriptionCodes = 17;
