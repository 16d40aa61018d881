// The terminal the pad draws on: /dev/tty in raw mode with the alternate
// screen, the cursor hidden and mouse reporting on, and given back as it was.
#pragma once

#include <termios.h>

#include <string>

struct TerminalStrings {
    std::string enter_screen;  // alternate screen (smcup)
    std::string leave_screen;  // rmcup
    std::string hide_cursor;   // civis
    std::string show_cursor;   // cnorm
    std::string clear;         // clear
    std::string plain;         // sgr0
    std::string reverse;       // rev
    bool from_terminfo = false;
};

struct TerminalSession {
    int fd = -1;  // non-blocking, never 0, 1 or 2
    termios saved{};
    bool active = false;  // raw mode and the pad's modes are on
    TerminalStrings strings;
    // A descriptor whose input cuts a write to a terminal that takes nothing
    // short (the signal pipe: a signal is answered first); -1 for none.
    int wake_fd = -1;
};

struct TerminalSize {
    int rows = 0;
    int cols = 0;
    int width_px = 0;  // text area in pixels; 0 when the terminal does not say
    int height_px = 0;
};

// Opens /dev/tty and reads the terminal's capabilities; false with a message
// in `error` when there is no terminal.
bool TerminalOpen(TerminalSession &session, std::string &error);

// Raw mode, alternate screen, hidden cursor, mouse reporting, and the queries
// of the pixel report mode and of the text area size.
void TerminalEnter(TerminalSession &session);
// Everything back as it was. Safe to call more than once. A terminal that
// takes no output is waited for a bounded time only.
void TerminalLeave(TerminalSession &session);
// The same from a signal handler (async-signal-safe): the modes back, and
// what the terminal takes at once of the sequences that end the pad's modes.
void TerminalLeaveFromHandler();

TerminalSize TerminalQuerySize(const TerminalSession &session);

// Writes all of `bytes`; gives up when the terminal is gone, or when input
// comes on `wake_fd` while the terminal takes nothing.
void TerminalWrite(const TerminalSession &session, const std::string &bytes);

// Cursor motion to a cell counted from 0.
std::string MoveTo(const TerminalSession &session, int row, int col);

// Mode 1016 (pixel positions in mouse reports) off again, for a terminal
// that turns it on but whose cell size in pixels is unknown.
extern const char kPixelReportsOff[];
