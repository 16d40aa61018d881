// The pad drawn into a screen buffer: the frame, the ink as braille dots, the
// pen cursor, the candidates, the text picked so far and the message line.
#pragma once

#include <cstdint>
#include <vector>

#include "pad_geometry.h"
#include "pad_state.h"
#include "screen_buffer.h"

// The braille dots of the drawing: one byte of dot bits per cell of the
// drawing area, row by row (bit 0 is the top left dot, as in U+2800..U+28FF).
std::vector<uint8_t> InkDots(const PadLayout &layout, const Drawing &drawing);

// The whole screen for the pad state.
ScreenBuffer PadScreen(const PadLayout &layout, const PadState &state);

// The key help that the message line shows when there is no message: one
// line below the pad, one item a line beside it.
extern const char *const kKeyHelp[];
extern const size_t kKeyHelpItems;
