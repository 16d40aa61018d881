// ISO-8859-8 conversion: the standard mapping for every byte and code point
// that the charset defines, fribidi's conversion for the rest.
#pragma once

#include <fribidi/fribidi.h>

// The code point of one ISO-8859-8 byte.
FriBidiChar iso8859_8_to_unicode(unsigned char byte);

// Encodes `length` code points as ISO-8859-8 into `out`, one byte each,
// followed by a NUL byte; `out` holds at least `length` + 1 bytes.
// Returns the number of bytes written before the NUL, that is `length`.
int unicode_to_iso8859_8(const FriBidiChar *text, int length, char *out);
