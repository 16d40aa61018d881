#include "input_parser.h"

#include <span>

namespace {

constexpr char kEsc = 0x1b;
// A sequence with more parameters or intermediates than this is read to its
// end and dropped.
constexpr size_t kMaxParams = 16;
constexpr size_t kMaxIntermediates = 4;
constexpr long kNumberCeiling = 1000000;

InputEvent KeyEvent(Key key, char ch = 0) {
    InputEvent event;
    event.type = EventType::kKey;
    event.key = key;
    event.ch = ch;
    return event;
}

// The key that a byte stands for, in one of the tables below.
struct ByteKey {
    char byte;
    Key key;
};

// Control bytes typed on their own.
constexpr ByteKey kControlKeys[] = {
    {'\r', Key::kEnter},     {'\n', Key::kEnter},     {'\t', Key::kTab},
    {0x7f, Key::kBackspace}, {0x08, Key::kBackspace}, {0x03, Key::kInterrupt},
    {0x04, Key::kEndOfFile}, {0x1a, Key::kSuspend},
};

// The final bytes of the arrow keys, after CSI or SS3.
constexpr ByteKey kArrowKeys[] = {
    {'A', Key::kUp},
    {'B', Key::kDown},
    {'C', Key::kRight},
    {'D', Key::kLeft},
};

bool FindKey(std::span<const ByteKey> table, char byte, Key *key) {
    for (const ByteKey &entry : table) {
        if (entry.byte == byte) {
            *key = entry.key;
            return true;
        }
    }
    return false;
}

}  // namespace

void InputParser::Feed(const char *bytes, size_t size, std::vector<InputEvent> &events) {
    for (size_t i = 0; i < size; i++) {
        char byte = bytes[i];
        switch (state_) {
            case State::kGround:
                Ground(byte, events);
                break;
            case State::kEscape:
                if (byte == '[') {
                    state_ = State::kCsi;
                    marker_ = 0;
                    params_.clear();
                    intermediates_.clear();
                    in_number_ = false;
                    overlong_ = false;
                } else if (byte == 'O') {
                    state_ = State::kSs3;
                } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^' ||
                           byte == 'X') {
                    state_ = State::kString;
                } else if (byte == kEsc) {
                    events.push_back(KeyEvent(Key::kEscape));
                } else if (static_cast<unsigned char>(byte) < 0x20) {
                    events.push_back(KeyEvent(Key::kEscape));
                    state_ = State::kGround;
                    Ground(byte, events);
                } else {
                    // Alt with a key, or a sequence the pad has no use for.
                    state_ = State::kGround;
                }
                break;
            case State::kCsi:
                Csi(byte, events);
                break;
            case State::kSs3: {
                state_ = State::kGround;
                Key key;
                if (FindKey(kArrowKeys, byte, &key)) {
                    events.push_back(KeyEvent(key));
                } else if (byte == 'M') {
                    events.push_back(KeyEvent(Key::kEnter));
                } else if (byte == kEsc) {
                    state_ = State::kEscape;
                }
                break;
            }
            case State::kString:
                // Operating system commands and device control strings end
                // with BEL or with ESC backslash.
                if (byte == 0x07) {
                    state_ = State::kGround;
                } else if (byte == kEsc) {
                    state_ = State::kStringEscape;
                }
                break;
            case State::kStringEscape:
                state_ = byte == '\\' ? State::kGround : State::kString;
                break;
        }
    }
}

void InputParser::Flush(std::vector<InputEvent> &events) {
    if (state_ == State::kEscape) {
        events.push_back(KeyEvent(Key::kEscape));
    }
    state_ = State::kGround;
}

void InputParser::Ground(char byte, std::vector<InputEvent> &events) {
    unsigned char code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code < 0x7f) {
        events.push_back(KeyEvent(Key::kChar, byte));
        return;
    }
    Key key;
    if (byte == kEsc) {
        state_ = State::kEscape;
    } else if (FindKey(kControlKeys, byte, &key)) {
        events.push_back(KeyEvent(key));
    }
    // Other control bytes and the bytes of non-ASCII characters are dropped.
}

void InputParser::StartParam() {
    if (params_.size() == kMaxParams) {
        overlong_ = true;
    } else {
        params_.push_back(0);
    }
}

void InputParser::Csi(char byte, std::vector<InputEvent> &events) {
    unsigned char code = static_cast<unsigned char>(byte);
    if (code >= '0' && code <= '9') {
        if (!in_number_) {
            StartParam();
            in_number_ = true;
        }
        if (!overlong_) {
            long &value = params_.back();
            value = value * 10 + (code - '0');
            if (value > kNumberCeiling) {
                value = kNumberCeiling;
            }
        }
    } else if (code == ';' || code == ':') {
        if (!in_number_) {
            StartParam();
        }
        in_number_ = false;
    } else if (code >= 0x3c && code <= 0x3f) {
        // A private marker stands first; anywhere else it spoils the sequence.
        if (params_.empty() && intermediates_.empty() && !in_number_ && marker_ == 0) {
            marker_ = byte;
        } else {
            overlong_ = true;
        }
    } else if (code >= 0x20 && code <= 0x2f) {
        if (intermediates_.size() == kMaxIntermediates) {
            overlong_ = true;
        } else {
            intermediates_ += byte;
        }
    } else if (code >= 0x40 && code <= 0x7e) {
        state_ = State::kGround;
        if (!overlong_) {
            Dispatch(byte, events);
        }
    } else {
        // A control byte or a non-ASCII byte cuts the sequence off; the byte
        // itself counts as typed.
        state_ = State::kGround;
        Ground(byte, events);
    }
}

void InputParser::Dispatch(char final, std::vector<InputEvent> &events) {
    // Every parameter is at most kNumberCeiling, so it fits an int.
    auto param = [&](size_t i) { return i < params_.size() ? static_cast<int>(params_[i]) : 0; };
    if (marker_ == '<' && (final == 'M' || final == 'm') && params_.size() == 3 &&
        intermediates_.empty()) {
        int bits = param(0);
        InputEvent event;
        event.type = EventType::kMouse;
        // Low two bits and the wheel bits name the button; 4, 8 and 16 are
        // Shift, Meta and Control, 32 is motion.
        event.button = bits & ~(4 | 8 | 16 | 32);
        if (final == 'm') {
            event.action = MouseAction::kRelease;
        } else {
            event.action = (bits & 32) ? MouseAction::kDrag : MouseAction::kPress;
        }
        event.x = param(1);
        event.y = param(2);
        events.push_back(event);
        return;
    }
    if (marker_ == '?' && final == 'y' && intermediates_ == "$" && params_.size() == 2) {
        events.push_back(
            {.type = EventType::kModeReport, .mode = param(0), .mode_state = param(1)});
        return;
    }
    if (marker_ == 0 && final == 't' && intermediates_.empty() && params_.size() == 3 &&
        param(0) == 4) {
        events.push_back(
            {.type = EventType::kTextAreaPixels, .width_px = param(2), .height_px = param(1)});
        return;
    }
    Key key;
    if (marker_ == 0 && intermediates_.empty() && FindKey(kArrowKeys, final, &key)) {
        events.push_back(KeyEvent(key));
    } else if (marker_ == 0 && intermediates_.empty() && final == 'Z') {
        events.push_back(KeyEvent(Key::kBackTab));
    }
}
