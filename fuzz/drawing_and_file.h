// The input of the recognizer's targets that match a drawing against a file:
// a two-byte little-endian length L, L bytes of stroke lines (one drawn
// character), and the file in the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "stroke_input.h"

struct DrawingAndFile {
    const uint8_t *drawing;
    size_t drawing_size;
    const uint8_t *file;
    size_t file_size;
};

// Splits an input; false when it is too short to hold the length. A length
// past the end takes the whole rest as the drawing.
inline bool SplitDrawingAndFile(const uint8_t *data, size_t size, DrawingAndFile &parts) {
    if (size < 2) {
        return false;
    }
    size_t drawing = data[0] | size_t{data[1]} << 8;
    data += 2;
    size -= 2;
    if (drawing > size) {
        drawing = size;
    }
    parts = {data, drawing, data + drawing, size - drawing};
    return true;
}

// Reads the strokes of the drawing into `drawn`; the number read.
inline int ReadDrawing(const DrawingAndFile &parts, InputStroke *drawn) {
    int count = 0;
    FILE *input = fmemopen(const_cast<uint8_t *>(parts.drawing), parts.drawing_size, "r");
    if (input != nullptr) {
        ReadStrokeBlock(input, drawn, &count);
        fclose(input);
    }
    return count;
}
