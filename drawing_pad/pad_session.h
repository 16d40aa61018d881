// One run of the pad: its state and layout, the recognizer it asks, and
// what each key, mouse report and terminal answer does to them.
#pragma once

#include <string>

#include "backend_process.h"
#include "command_line.h"
#include "input_parser.h"
#include "lookup_map.h"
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
    // At most one block is with the recognizer at a time: one that comes
    // while an answer is due waits for it, and the answer to a drawing that
    // has changed since is dropped.
    bool answer_due = false;
    bool block_stale = false;  // the drawing changed since the block went
    long answer_deadline_ms = 0;
    PadOptions options;
    LookupMap lookup;  // the readings the panel shows, when it opened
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

// What one event does. A finished stroke sends the drawing to the
// recognizer; its candidates come with its answer.
Step HandleEvent(PadSession &session, const InputEvent &event);

// Takes the answer lines that are in `session.backend.output`: a line that
// answers no block, or one longer than any answer, is a failed recognizer.
Step TakeAnswers(PadSession &session);
// Milliseconds left (0 or more) until a due answer is late; -1 when none is
// due.
long AnswerWaitMs(const PadSession &session, long now_ms);
// A failed recognizer when a due answer is late at `now_ms`.
Step CheckAnswerTime(const PadSession &session, long now_ms);

// The terminal's size changed (or is read for the first time).
void UpdateSize(PadSession &session, const TerminalSize &size);
