/*
 * Feeds terminal input to InputParser and compares the events, written out as text, with a table.
 * Parse feeds the bytes, flushes as a pause in the input would, and joins what Describe makes of
 * each event. The table runs twice, with the bytes in one piece and one at a time, and both must
 * give the same text, so the parser has to carry its state from one Feed to the next. The last
 * tests look at that held state directly and at very long sequences.
 */
#include "input_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Key events leave the first switch and are named by the second; the other types return at once. A
// space comes out as itself, which is why the first case of the table has a gap between two bars.
std::string Describe(const InputEvent &event) {
    switch (event.type) {
        case EventType::kMouse: {
            const char *action = event.action == MouseAction::kPress  ? "press"
                                 : event.action == MouseAction::kDrag ? "drag"
                                                                      : "release";
            return std::string("mouse ") + action + " " + std::to_string(event.button) + " " +
                   std::to_string(event.x) + "," + std::to_string(event.y);
        }
        case EventType::kModeReport:
            return "mode " + std::to_string(event.mode) + "=" + std::to_string(event.mode_state);
        case EventType::kTextAreaPixels:
            return "pixels " + std::to_string(event.width_px) + "x" +
                   std::to_string(event.height_px);
        case EventType::kKey:
            break;
    }
    switch (event.key) {
        case Key::kChar:
            return std::string(1, event.ch);
        case Key::kEnter:
            return "Enter";
        case Key::kBackspace:
            return "Backspace";
        case Key::kEscape:
            return "Escape";
        case Key::kUp:
            return "Up";
        case Key::kDown:
            return "Down";
        case Key::kLeft:
            return "Left";
        case Key::kRight:
            return "Right";
        case Key::kInterrupt:
            return "Ctrl-C";
        case Key::kEndOfFile:
            return "Ctrl-D";
        case Key::kSuspend:
            return "Ctrl-Z";
        case Key::kTab:
            return "Tab";
        case Key::kBackTab:
            return "Shift-Tab";
    }
    return "?";
}

std::string Parse(const std::string &bytes, bool byte_by_byte = false) {
    InputParser parser;
    std::vector<InputEvent> events;
    if (byte_by_byte) {
        // The parser sees the address of a loop variable that is overwritten for the next byte, so
        // it must have taken in what it needs before Feed returns.
        for (char byte : bytes) {
            parser.Feed(&byte, 1, events);
        }
    } else {
        parser.Feed(bytes.data(), bytes.size(), events);
    }
    // Only here is a lone escape known to be the Escape key, since more bytes could have made it a
    // sequence. Other unfinished sequences are dropped without an event.
    parser.Flush(events);
    std::string text;
    for (const InputEvent &event : events) {
        text += (text.empty() ? "" : " | ") + Describe(event);
    }
    return text;
}

// `events` is the text Parse returns, with " | " between events and empty when all of the input is
// dropped; `name` labels a failure.
struct ParseCase {
    const char *name;
    std::string bytes;
    const char *events;
};

// In SGR reports the button number carries flags: 32 is motion, so 32 is a drag of button 0 and 35
// a drag of 3, which means no button; 20 is button 0 with the modifiers 16 and 4 taken off. The
// wheel's 64 is kept. A final M is a press, m a release. The text area report gives the height
// first, so 480;800 becomes 800x480. Some literals are split because a hex escape would swallow a
// following letter such as "a" or "A" as one more digit.
const ParseCase kCases[] = {
    {"keys", "1q h", "1 | q |   | h"},
    {"enter and line feed", "\r\n", "Enter | Enter"},
    {"backspace both ways", std::string("\x7f\x08"), "Backspace | Backspace"},
    {"control keys", "\x03\x04\x1a", "Ctrl-C | Ctrl-D | Ctrl-Z"},
    {"other control bytes", "\x01\x07\x1f", ""},
    {"tab and shift-tab", "\t\x1b[Z", "Tab | Shift-Tab"},
    {"motion without a button", "\x1b[<35;7;3M", "mouse drag 3 7,3"},
    {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", "Up | Down | Right | Left"},
    {"application arrows", "\x1bOA\x1bOD", "Up | Left"},
    {"arrows with modifiers", "\x1b[1;5C", "Right"},
    {"lone escape", "\x1b", "Escape"},
    {"two escapes", "\x1b\x1b", "Escape | Escape"},
    {"escape then a control key", "\x1b\x03", "Escape | Ctrl-C"},
    {"alt with a key is dropped", "\x1bq1", "1"},
    {"SGR press, drag, release", "\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;12;6m",
     "mouse press 0 10,5 | mouse drag 0 11,5 | mouse release 0 12,6"},
    {"SGR with modifiers", "\x1b[<20;3;4M", "mouse press 0 3,4"},
    {"SGR right button and wheel", "\x1b[<2;1;1M\x1b[<64;1;1M",
     "mouse press 2 1,1 | mouse press 64 1,1"},
    {"SGR pixel positions", "\x1b[<0;1234;567M", "mouse press 0 1234,567"},
    {"SGR with too few numbers", "\x1b[<0;10M", ""},
    {"huge numbers saturate", "\x1b[<0;99999999999999999999;1M", "mouse press 0 1000000,1"},
    {"mode report", "\x1b[?1016;1$y", "mode 1016=1"},
    {"mode report, not recognised", "\x1b[?1016;0$y", "mode 1016=0"},
    {"text area size", "\x1b[4;480;800t", "pixels 800x480"},
    {"other window reports", "\x1b[8;24;80t", ""},
    {"function keys", "\x1b[15~\x1b[3~\x1bOP", ""},
    {"focus and cursor reports", "\x1b[I\x1b[O\x1b[12;40R", ""},
    {"osc with BEL", "\x1b]11;rgb:0000/0000/0000\x07x", "x"},
    {"osc with ST", "\x1b]52;c;aGVsbG8=\x1b\\y", "y"},
    {"device control string", "\x1bP1$r0m\x1b\\z", "z"},
    {"utf-8 text is dropped",
     "\xe6\x97\xa5"
     "a",
     "a"},
    {"8-bit controls are dropped",
     "\x9b"
     "A",
     "A"},
    {"too many parameters", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17A", ""},
    {"a private marker in the middle", "\x1b[1<A", ""},
    {"a control byte cuts a sequence", "\x1b[<0;1\r", "Enter"},
    {"escape starts over inside a sequence", "\x1b[<0;\x1b[A", "Up"},
    {"unfinished sequence at a pause", "\x1b[<0;10;5", ""},
    {"unfinished string at a pause", "\x1b]0;title", ""},
};

TEST(InputParser, ReadsKeysMouseReportsAndAnswersAndDropsTheRest) {
    for (const ParseCase &c : kCases) {
        EXPECT_EQ(Parse(c.bytes), c.events) << c.name;
    }
}

TEST(InputParser, GivesTheSameEventsWhenBytesComeOneByOne) {
    for (const ParseCase &c : kCases) {
        EXPECT_EQ(Parse(c.bytes, true), c.events) << c.name;
    }
}

TEST(InputParser, HoldsAnUnfinishedSequenceUntilItEnds) {
    InputParser parser;
    std::vector<InputEvent> events;
    // The cut falls right after a digit, so the 4 read so far has to be kept: the number could go
    // on in the next piece.
    parser.Feed("\x1b[<0;4", 6, events);
    EXPECT_TRUE(parser.Pending());
    EXPECT_TRUE(events.empty());
    // The semicolon ends the held number, and M completes the report as a press at 4,2.
    parser.Feed(";2M", 3, events);
    EXPECT_FALSE(parser.Pending());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Describe(events[0]), "mouse press 0 4,2");
}

TEST(InputParser, ReadsOnAfterALongUnknownSequence) {
    // The first sequence ends at X, a final byte that gives no event, and the second, a control
    // string, at BEL. Reading a and b afterwards shows that neither length makes the parser lose
    // the end. "b" is a literal of its own, since \x07b would be a single character.
    std::string bytes = "\x1b[" + std::string(10000, '1') + "Xa\x1b]" + std::string(10000, 'x') +
                        "\x07"
                        "b";
    EXPECT_EQ(Parse(bytes), "a | b");
}

}  // namespace
