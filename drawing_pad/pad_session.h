// One run of the pad: its state and layout, the recognizer it asks, and
// what each key, mouse report and terminal answer does to them.
#pragma once

#include <string>

#include "backend_process.h"
#include "input_parser.h"
#include "pad_geometry.h"
#include "pad_state.h"
#include "terminal_session.h"

struct PadSession {
    PadState state;
    PadLayout layout;
    TerminalSize size;
    // Mouse reports carry pixels (mode 1016 is on and the text area's size
    // in pixels is known).
    bool pixel_reports = false;
    int queried_width_px = 0;  // from the answer to CSI 14 t
    int queried_height_px = 0;
    Backend backend;
    std::string backend_name;
    TerminalSession terminal;
};

enum class Outcome {
    kGoOn,
    kDone,          // Enter: the text goes to standard output
    kQuit,          // q, Ctrl-D
    kInterrupt,     // Ctrl-C
    kSuspend,       // Ctrl-Z
    kBackendFailed  // the message is in `failure`
};

struct Step {
    Outcome outcome = Outcome::kGoOn;
    std::string failure;
};

// Seconds the recognizer may take over one answer.
constexpr int kAnswerSeconds = 4;

// What one event does. Recognition waits for the answer (a signal that
// comes meanwhile waits in the signal pipe).
Step HandleEvent(PadSession &session, const InputEvent &event);

// The terminal's size changed (or is read for the first time).
void UpdateSize(PadSession &session, const TerminalSize &size);
