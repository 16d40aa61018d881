/*
 * Checks how BackendTakeLine cuts lines off the front of a backend's output buffer: each case
 * fills the buffer by hand, takes lines until the status is no longer kLine, then compares the
 * lines, that last status and what is left.
 */
#include "backend_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BackendTakeLine, TakesWholeLinesAndRefusesOnesLongerThanAnyAnswer) {
    const std::string longest(kMaxAnswerBytes, 'A');
    struct Case {
        std::string output;
        std::vector<std::string> lines;  // taken before the status below
        LineStatus last;
        std::string left;  // what stays in the buffer
    };
    // The limit counts the bytes before the newline: kMaxAnswerBytes of them are accepted, one
    // more gives kTooLong with or without a newline, and the refused bytes stay in the buffer.
    const Case cases[] = {
        {"", {}, LineStatus::kNone, ""},
        {"ab\ncd\nef", {"ab", "cd"}, LineStatus::kNone, "ef"},
        {"\n\n", {"", ""}, LineStatus::kNone, ""},
        {longest + "\n", {longest}, LineStatus::kNone, ""},
        {longest, {}, LineStatus::kNone, longest},  // it may still end
        {longest + "A", {}, LineStatus::kTooLong, longest + "A"},
        {"ab\n" + longest + "A\n", {"ab"}, LineStatus::kTooLong, longest + "A\n"},
    };
    for (const Case &c : cases) {
        Backend backend;
        backend.output = c.output;
        std::vector<std::string> lines;
        std::string line;
        LineStatus status;
        while ((status = BackendTakeLine(backend, &line)) == LineStatus::kLine) {
            lines.push_back(line);
        }
        // A failure is labelled with the size, since the output itself can be longer than
        // kMaxAnswerBytes.
        EXPECT_EQ(lines, c.lines) << c.output.size();
        EXPECT_EQ(status, c.last) << c.output.size();
        EXPECT_EQ(backend.output, c.left) << c.output.size();
    }
}

}  // namespace
