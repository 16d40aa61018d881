// The pad's session on arbitrary steps: terminal sizes (pixels included),
// terminal input through the parser, mouse reports with any position, the
// recognizer's output in any pieces and the passing of time, each step
// followed by the screen drawn. The session must stay within its bounds:
// at most 32 strokes of at most 256 points, at most five candidates, every
// one a character, one block with the recognizer at a time, and a screen of
// at most kMaxRows x kMaxCols cells whose changes can be written. The
// readings panel is drawn from a lookup table with a long entry for every
// two-byte code, and the highlight stays on a candidate.
//
// Each step is one byte, its kind (modulo 5), and what the kind reads:
//   0 resize:   rows, columns, width and height in pixels, two bytes each
//   1 input:    a length byte, then that many bytes from the terminal
//   2 mouse:    action, button, x and y (two bytes each, from -32768 on)
//   3 output:   a length byte, then that many bytes from the recognizer
//   4 time:     the due answer's time is up: late exactly when one is due
#include <fcntl.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "entry_panel.h"
#include "input_parser.h"
#include "lookup_file.h"
#include "pad_session.h"
#include "pad_view.h"
#include "screen_buffer.h"

namespace {

// The largest screen drawn after a step, so that a run stays fast; a
// larger layout is checked without being drawn (its screen is no
// different, only slower to draw).
constexpr long kDrawnCells = 100 * 50;

struct Bytes {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool Empty() const { return at >= size; }
    int Byte() { return at < size ? data[at++] : 0; }
    int Word() { return Byte() << 8 | Byte(); }
    std::string Text() {
        size_t length = static_cast<size_t>(Byte());
        length = std::min(length, size - at);
        std::string text(reinterpret_cast<const char *>(data + at), length);
        at += length;
        return text;
    }
};

void Check(const PadSession &session) {
    const PadLayout &layout = session.layout;
    if (layout.rows > kMaxRows || layout.cols > kMaxCols ||
        (layout.fits && layout.message_row >= layout.rows)) {
        abort();
    }
    const PadState &state = session.state;
    if (state.drawing.strokes.size() > kMaxStrokes || state.candidates.size() > kMaxCandidates) {
        abort();
    }
    for (const Stroke &stroke : state.drawing.strokes) {
        if (stroke.points.empty() || stroke.points.size() > kMaxStrokePoints) {
            abort();
        }
    }
    for (const Candidate &candidate : state.candidates) {
        if (candidate.utf8.empty() || !FirstBrokenCode(candidate.shift_jis).empty()) {
            abort();
        }
    }
    if (session.block_stale && !session.answer_due) {
        abort();
    }
}

// Every two-byte code with readings and a list of meanings wider than any
// screen.
const LookupTable &Readings() {
    static std::string bytes;
    static LookupTable table;
    if (bytes.empty()) {
        std::vector<LookupEntry> entries;
        for (uint32_t code = 0x8140; code <= 0xfcfc; code++) {
            LookupEntry entry;
            entry.shift_jis = static_cast<uint16_t>(code);
            entry.code_point = 0x4e00 + (code & 0xfff);
            entry.on_readings = {"ゴ"};
            entry.kun_readings = {"かた.る", "かた.らう"};
            entry.meanings.assign(40, "a meaning of some length");
            entries.push_back(entry);
        }
        std::string error;
        if (!EncodeLookup(entries, bytes, error) || !table.Attach(bytes, error)) {
            abort();
        }
    }
    return table;
}

void Draw(PadSession &session, ScreenBuffer &shown, const TerminalSession &terminal) {
    RefreshPanel(session.state, &Readings(), session.answer_due);
    const PadState &state = session.state;
    if (!state.candidates.empty() && state.highlight >= state.candidates.size()) {
        abort();
    }
    ScreenBuffer next = PadScreen(session.layout, session.state);
    if (next.cells.size() != static_cast<size_t>(next.rows) * next.cols) {
        abort();
    }
    if (shown.rows != next.rows || shown.cols != next.cols) {
        shown = BlankScreen(next.rows, next.cols);
    }
    ScreenChanges(shown, next, terminal);
    shown = std::move(next);
}

void Apply(PadSession &session, const InputEvent &event) {
    Step step = HandleEvent(session, event);
    (void)step;  // an ending step ends the real loop; here the session goes on
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Blocks for the recognizer go nowhere.
    static const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    PadSession session;
    session.backend.to_child = sink;
    session.backend_name = "recognizer";
    UpdateSize(session, {24, 80, 0, 0});
    TerminalSession terminal;  // plain sequences, written nowhere
    InputParser parser;
    ScreenBuffer shown;
    Bytes bytes{data, size};
    std::vector<InputEvent> events;
    while (!bytes.Empty()) {
        switch (bytes.Byte() % 5) {
            case 0: {
                TerminalSize terminal_size;
                terminal_size.rows = bytes.Word();
                terminal_size.cols = bytes.Word();
                terminal_size.width_px = bytes.Word();
                terminal_size.height_px = bytes.Word();
                UpdateSize(session, terminal_size);
                break;
            }
            case 1: {
                std::string text = bytes.Text();
                events.clear();
                parser.Feed(text.data(), text.size(), events);
                parser.Flush(events);
                for (const InputEvent &event : events) {
                    Apply(session, event);
                }
                break;
            }
            case 2: {
                InputEvent event;
                event.type = EventType::kMouse;
                event.action = static_cast<MouseAction>(bytes.Byte() % 3);
                event.button = bytes.Byte() % 4;
                event.x = bytes.Word() - 32768;
                event.y = bytes.Word() - 32768;
                Apply(session, event);
                break;
            }
            case 3:
                session.backend.output += bytes.Text();
                (void)TakeAnswers(session);
                break;
            case 4: {
                Step late = CheckAnswerTime(session, session.answer_deadline_ms);
                if ((late.outcome == Outcome::kBackendFailed) != session.answer_due) {
                    abort();
                }
                break;
            }
        }
        Check(session);
        if (static_cast<long>(session.layout.rows) * session.layout.cols <= kDrawnCells) {
            Draw(session, shown, terminal);
        }
    }
    return 0;
}
