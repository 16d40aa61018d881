// A bound on the nesting of embeddings, overrides and isolates that a
// segment hands to fribidi.
#pragma once

#include <fribidi/fribidi.h>

// Initiators nested deeper than this are ignored, with the PDF or PDI that
// closes them. Each level of nesting raises the embedding level by one or
// two, so the deepest level stays below fribidi's maximum (125): fribidi
// 1.0.8 reads memory it never set when its own overflow counting meets an
// isolate.
constexpr int max_explicit_nesting = 60;

// Makes boundary neutrals (BN, which the algorithm removes) of the
// initiators past max_explicit_nesting and of the terminators that match
// them, counting as the algorithm counts overflowing initiators: a PDF
// closes only an embedding or override, a PDI the innermost isolate and the
// embeddings inside it.
void ignore_deep_nesting(FriBidiCharType *types, int length);
