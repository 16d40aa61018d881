// Turns the bytes that the terminal sends into keys, mouse reports and the
// answers to the pad's queries. SGR mouse reports (modes 1006 and 1016),
// DECRQM mode reports and the text area size report are read here by hand;
// every other sequence and byte is dropped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class EventType { kKey, kMouse, kModeReport, kTextAreaPixels };

enum class Key {
    kChar,  // a printable ASCII character, in `ch`
    kEnter,
    kBackspace,
    kEscape,
    kUp,
    kDown,
    kLeft,
    kRight,
    kInterrupt,  // Ctrl-C
    kEndOfFile,  // Ctrl-D
    kSuspend,    // Ctrl-Z
    kTab,
    kBackTab,  // Shift-Tab (CSI Z)
};

enum class MouseAction { kPress, kDrag, kRelease };

struct InputEvent {
    EventType type = EventType::kKey;
    Key key = Key::kChar;
    char ch = 0;
    // Mouse: the button bits of the report (0 left, 1 middle, 2 right, 64
    // and up the wheel; modifier and motion bits removed), and the position
    // as reported: cells or pixels, counted from 1.
    MouseAction action = MouseAction::kPress;
    int button = 0;
    int x = 0;
    int y = 0;
    // Mode report: the mode and its state (0 unknown, 1 set, 2 reset,
    // 3 permanently set, 4 permanently reset).
    int mode = 0;
    int mode_state = 0;
    // Text area size in pixels.
    int width_px = 0;
    int height_px = 0;
};

class InputParser {
public:
    // Reads `size` bytes; completed events are appended to `events`.
    void Feed(const char *bytes, size_t size, std::vector<InputEvent> &events);
    // No more bytes came for a while: a lone Escape is the Escape key, any
    // other unfinished sequence is dropped.
    void Flush(std::vector<InputEvent> &events);
    // Whether bytes of an unfinished sequence are held.
    bool Pending() const { return state_ != State::kGround; }

private:
    enum class State { kGround, kEscape, kCsi, kSs3, kString, kStringEscape };
    void Ground(char byte, std::vector<InputEvent> &events);
    // A new numeric parameter, or the sequence marked overlong when it has
    // as many as it may.
    void StartParam();
    void Csi(char byte, std::vector<InputEvent> &events);
    void Dispatch(char final, std::vector<InputEvent> &events);

    State state_ = State::kGround;
    // The sequence being read: its private marker (<, =, >, ?), its numeric
    // parameters, its intermediate bytes.
    char marker_ = 0;
    std::vector<long> params_;
    std::string intermediates_;
    bool in_number_ = false;
    bool overlong_ = false;
};
