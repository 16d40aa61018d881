/*
 * Turns input events and recognizer answers into changes of the session. HandleEvent leads keys
 * and mouse reports to strokes, picks and pen moves; when the finished strokes change, Recognize
 * sends the whole drawing, and TakeAnswers later stores the reply as candidates. One block at most
 * is unanswered at a time: answer_due records it, and block_stale records that the drawing has
 * changed since, so that its reply is dropped and the current drawing sent instead. UpdateSize has
 * to run before events are handled, because the layout decides where they land. A failure travels
 * up as a Step for the caller to act on.
 */
#include "pad_session.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLeftButton = 0;
// The button bits of a motion report with no button held (any-event tracking).
constexpr int kNoButton = 3;
// H J K L move the pen this many cells.
constexpr int kLongPenStep = 4;

const char kTooManyStrokes[] = "At most 32 strokes a character.";

// The pixels of the cells the pad draws on (of the whole text area, unless
// the terminal is larger than the pad's largest size).
bool PixelSize(const PadSession &session, int *width, int *height) {
    // The size the terminal reports directly wins over the one it gave in answer to a query. With
    // neither, the value stays 0 and the function returns false.
    long w = session.size.width_px > 0 ? session.size.width_px : session.queried_width_px;
    long h = session.size.height_px > 0 ? session.size.height_px : session.queried_height_px;
    if (session.size.cols > 0 && session.size.rows > 0) {
        // Scales down for a clipped pad: 8000 pixels over 1000 columns become 6400 for the 800
        // columns drawn on.
        w = w * session.layout.cols / session.size.cols;
        h = h * session.layout.rows / session.size.rows;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return *width > 0 && *height > 0;
}

// The cell under a mouse report, and the pad point it stands for.
void MousePosition(const PadSession &session, const InputEvent &event, int *col, int *row,
                   PadPoint *point) {
    int width, height;
    if (session.pixel_reports && PixelSize(session, &width, &height)) {
        // Reports count from 1 and PixelToCell from 0; a reported 0 is held at the first pixel.
        int px = std::max(event.x - 1, 0);
        int py = std::max(event.y - 1, 0);
        PixelToCell(session.layout, width, height, px, py, col, row);
        *point = PixelToPad(session.layout, width, height, px, py);
    } else {
        *col = event.x - 1;
        *row = event.y - 1;
        *point = CellToPad(session.layout, *col, *row);
    }
}

// "41 42" for "AB".
std::string HexBytes(std::string_view bytes) {
    std::string text;
    // The bytes are read as unsigned because a signed char 0x82 would widen to FFFFFF82 under
    // %02X.
    for (unsigned char byte : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", byte);
        text += (text.empty() ? "" : " ") + std::string(two);
    }
    return text;
}

Step Failed(const PadSession &session, const std::string &what) {
    return {Outcome::kBackendFailed, session.backend_name + " " + what};
}

// Asks the recognizer about the finished strokes; their candidates come
// with its answer.
Step Recognize(PadSession &session) {
    PadState &state = session.state;
    state.candidates.clear();
    // Nothing is sent while an answer is due; TakeAnswer calls back here once it arrives. If two
    // more strokes are finished during the wait for the first one's answer, they cost a single
    // further block that holds all three.
    if (session.answer_due) {
        session.block_stale = true;
        return {};
    }
    // Reached when the last stroke is undone, or when the reply for a cleared character comes in:
    // there is nothing to ask.
    if (state.drawing.strokes.empty()) {
        return {};
    }
    if (!BackendSend(session.backend, StrokeBlock(state.drawing))) {
        return Failed(session, BackendEndReport(session.backend));
    }
    session.answer_due = true;
    session.answer_deadline_ms = MonotonicMilliseconds() + kAnswerSeconds * 1000L;
    return {};
}

Step TakeAnswer(PadSession &session, const std::string &line) {
    // Replies carry no mark of the drawing they belong to and are matched by order alone, so an
    // extra line would shift every later answer.
    if (!session.answer_due) {
        return Failed(session, "wrote a line that answers no drawing");
    }
    // The flag is copied and both are cleared before Recognize can run. With answer_due still set,
    // Recognize would only mark the block stale again and send nothing.
    bool stale = session.block_stale;
    session.answer_due = false;
    session.block_stale = false;
    // This check comes before the stale test, so a broken code ends the run even if the drawing
    // has moved on.
    std::string_view broken = FirstBrokenCode(line);
    if (!broken.empty()) {
        return Failed(session,
                      "answered " + HexBytes(broken) +
                          ", which is no two-byte Shift JIS code: its database is damaged");
    }
    if (stale) {
        return Recognize(session);
    }
    PadState &state = session.state;
    state.candidates = CandidatesFromAnswer(line);
    if (DrawnSmall(state.drawing)) {
        PreferSmallKana(state.candidates);
    }
    if (state.candidates.empty()) {
        state.message = "No candidates for this drawing.";
    }
    return {};
}

// The character being drawn is given up: its strokes, candidates and
// message, and the answer due for it.
void ClearCharacter(PadSession &session) {
    PadState &state = session.state;
    state.drawing = {};
    state.stroke_source = StrokeSource::kNone;
    state.candidates.clear();
    state.message.clear();
    // A block already sent cannot be called back, so its reply is marked to be dropped. With no
    // answer due the flag becomes false, and the next character's reply is kept.
    session.block_stale = session.answer_due;
}

void Pick(PadSession &session, size_t index) {
    PadState &state = session.state;
    // Digits and slots past the last candidate end up here and do nothing.
    if (index >= state.candidates.size()) {
        return;
    }
    // The candidate is copied first, since ClearCharacter empties the list.
    state.picked.push_back(state.candidates[index]);
    ClearCharacter(session);
}

void Start(PadSession &session, PadPoint point, StrokeSource source) {
    PadState &state = session.state;
    state.message.clear();
    if (StartStroke(state.drawing, point)) {
        state.stroke_source = source;
    } else {
        // With no source set, the drags and the release that follow a refused press are ignored.
        state.stroke_source = StrokeSource::kNone;
        state.message = kTooManyStrokes;
    }
}

Step Finish(PadSession &session) {
    // The source is cleared even when EndStroke returns false, so the next press or Space starts
    // afresh.
    session.state.stroke_source = StrokeSource::kNone;
    if (!EndStroke(session.state.drawing)) {
        return {};
    }
    return Recognize(session);
}

Step MovePen(PadSession &session, int d_col, int d_row) {
    PadState &state = session.state;
    const PadLayout &layout = session.layout;
    if (!layout.fits) {
        return {};
    }
    state.pen_shown = true;
    int col, row;
    PadToCell(layout, state.pen, &col, &row);
    // The pen moves by whole cells: its point is turned into a cell, shifted, and turned back into
    // the middle of the new cell, with CellToPad holding it inside the drawing area.
    PadPoint moved = CellToPad(layout, col + d_col, row + d_row);
    // With 790 columns, columns 0 and 1 both map to x 0. A step right from there would never get
    // anywhere without this nudge to x 1.
    if (moved == state.pen) {
        // On a pad of more cells than points, neighbours can share a point.
        moved.x = static_cast<uint8_t>(std::clamp(moved.x + d_col, 0, 255));
        moved.y = static_cast<uint8_t>(std::clamp(moved.y + d_row, 0, 255));
    }
    state.pen = moved;
    // The pen can also move while the mouse draws, but then it adds nothing to the stroke.
    if (state.stroke_source == StrokeSource::kPen) {
        ExtendStroke(state.drawing, state.pen);
    }
    return {};
}

Step HandleKey(PadSession &session, const InputEvent &event) {
    PadState &state = session.state;
    switch (event.key) {
        case Key::kEnter:
            return {Outcome::kDone, {}};
        case Key::kInterrupt:
            return {Outcome::kInterrupt, {}};
        case Key::kEndOfFile:
            return {Outcome::kQuit, {}};
        case Key::kSuspend:
            return {Outcome::kSuspend, {}};
        case Key::kEscape:
            ClearCharacter(session);
            return {};
        case Key::kTab:
            MoveHighlight(state, 1);
            return {};
        case Key::kBackTab:
            MoveHighlight(state, -1);
            return {};
        case Key::kBackspace:
            state.message.clear();
            // The unfinished stroke was never sent, so the candidates on show still match the
            // finished ones and nothing is asked.
            if (state.drawing.pen_down) {
                UndoStroke(state.drawing);
                state.stroke_source = StrokeSource::kNone;
                return {};
            }
            // Backspace takes back finished strokes first, one at a time, and reaches the picked
            // text only when none are left.
            if (UndoStroke(state.drawing)) {
                return Recognize(session);
            }
            if (!state.picked.empty()) {
                state.picked.pop_back();
            }
            return {};
        case Key::kUp:
            return MovePen(session, 0, -1);
        case Key::kDown:
            return MovePen(session, 0, 1);
        case Key::kLeft:
            return MovePen(session, -1, 0);
        case Key::kRight:
            return MovePen(session, 1, 0);
        case Key::kChar:
            break;
    }
    switch (event.ch) {
        case 'q':
            return {Outcome::kQuit, {}};
        case 'h':
            return MovePen(session, -1, 0);
        case 'j':
            return MovePen(session, 0, 1);
        case 'k':
            return MovePen(session, 0, -1);
        case 'l':
            return MovePen(session, 1, 0);
        case 'H':
            return MovePen(session, -kLongPenStep, 0);
        case 'J':
            return MovePen(session, 0, kLongPenStep);
        case 'K':
            return MovePen(session, 0, -kLongPenStep);
        case 'L':
            return MovePen(session, kLongPenStep, 0);
        case ' ':
            if (!session.layout.fits) {
                return {};
            }
            state.pen_shown = true;
            // Space works as a toggle: the first press puts the pen down, the next lifts it and
            // asks the recognizer.
            if (state.stroke_source == StrokeSource::kPen) {
                return Finish(session);
            }
            Start(session, state.pen, StrokeSource::kPen);
            return {};
        default:
            // The digits count from 1 and the candidates from 0, so '3' picks index 2.
            if (event.ch >= '1' && event.ch <= '5') {
                Pick(session, static_cast<size_t>(event.ch - '1'));
            }
            return {};
    }
}

Step HandleMouse(PadSession &session, const InputEvent &event) {
    PadState &state = session.state;
    // A report of 35 is 32 for motion plus 3: the parser strips the 32, which leaves a drag with
    // button 3.
    bool hover = event.action == MouseAction::kDrag && event.button == kNoButton;
    if ((event.button != kLeftButton && !hover) || !session.layout.fits) {
        return {};
    }
    int col, row;
    PadPoint point;
    MousePosition(session, event, &col, &row, &point);
    if (hover) {
        // The mouse over a candidate highlights it.
        int slot = CandidateAt(session.layout, col, row);
        if (slot >= 0 && static_cast<size_t>(slot) < state.candidates.size()) {
            state.highlight = static_cast<size_t>(slot);
        }
        return {};
    }
    // True only for a stroke begun by a press inside the pad, so the release after a click on a
    // candidate does nothing.
    bool drawing = state.stroke_source == StrokeSource::kMouse;
    switch (event.action) {
        case MouseAction::kPress: {
            if (drawing) {
                // The release of the last stroke went missing.
                Step step = Finish(session);
                if (step.outcome != Outcome::kGoOn) {
                    return step;
                }
            }
            // If Finish has just asked the recognizer, the candidates are already empty and a
            // press on a slot picks nothing.
            int slot = CandidateAt(session.layout, col, row);
            if (slot >= 0) {
                Pick(session, static_cast<size_t>(slot));
            } else if (CellInPad(session.layout, col, row)) {
                // A pen stroke in progress is not replaced by a click; it has to be ended from the
                // keyboard.
                if (state.stroke_source == StrokeSource::kPen) {
                    return {};
                }
                Start(session, point, StrokeSource::kMouse);
            }
            return {};
        }
        case MouseAction::kDrag:
            if (drawing) {
                ExtendStroke(state.drawing, point);
            }
            return {};
        case MouseAction::kRelease:
            if (!drawing) {
                return {};
            }
            // The release point belongs to the stroke, so it is added before the stroke is closed.
            ExtendStroke(state.drawing, point);
            return Finish(session);
    }
    return {};
}

}  // namespace

Step TakeAnswers(PadSession &session) {
    std::string line;
    // Takes every line already buffered. The break below leaves only the switch, so a complete
    // line goes on to TakeAnswer and the loop then asks for another.
    while (true) {
        switch (BackendTakeLine(session.backend, &line)) {
            case LineStatus::kNone:
                return {};
            case LineStatus::kTooLong:
                return Failed(session, "wrote a line longer than any answer");
            case LineStatus::kLine:
                break;
        }
        Step step = TakeAnswer(session, line);
        if (step.outcome != Outcome::kGoOn) {
            return step;
        }
    }
}

long AnswerWaitMs(const PadSession &session, long now_ms) {
    // Gives -1 when nothing is due and 0 when the answer is late. With a deadline of 5000, a time
    // of 4200 gives 800 and 5100 gives 0.
    return session.answer_due ? std::max(session.answer_deadline_ms - now_ms, 0L) : -1;
}

Step CheckAnswerTime(const PadSession &session, long now_ms) {
    // Both -1 and a positive wait mean there is nothing to report yet.
    if (AnswerWaitMs(session, now_ms) != 0) {
        return {};
    }
    return Failed(session, "did not answer within " + std::to_string(kAnswerSeconds) + " seconds");
}

void UpdateSize(PadSession &session, const TerminalSize &size) {
    session.size = size;
    // Strokes and the pen are kept in pad coordinates, so a resize needs a new layout but no
    // change to the drawing.
    session.layout = LayoutFor(size.rows, size.cols);
    if (session.layout.clipped) {
        session.state.message = "The terminal is larger than the pad draws on: it takes " +
                                std::to_string(session.layout.cols) + " x " +
                                std::to_string(session.layout.rows) + " cells.";
    }
}

Step HandleEvent(PadSession &session, const InputEvent &event) {
    switch (event.type) {
        case EventType::kKey:
            return HandleKey(session, event);
        case EventType::kMouse:
            return HandleMouse(session, event);
        case EventType::kModeReport:
            if (event.mode == 1016) {
                int width, height;
                bool on = event.mode_state == 1 || event.mode_state == 3;
                // Pixel positions can be used only when the pixel size is known at this moment.
                // Otherwise the mode is switched off again and reports are read as cells; a size
                // that arrives later does not turn it back on.
                session.pixel_reports = on && PixelSize(session, &width, &height);
                if (on && !session.pixel_reports) {
                    TerminalWrite(session.terminal, kPixelReportsOff);
                }
            }
            return {};
        case EventType::kTextAreaPixels:
            // PixelSize falls back on these when the terminal's own size has no pixels.
            session.queried_width_px = event.width_px;
            session.queried_height_px = event.height_px;
            return {};
    }
    return {};
}
