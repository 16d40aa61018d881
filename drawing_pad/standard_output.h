// The one thing fude writes on standard output (the text, or the help):
// written, flushed and closed, each step checked, since output that is lost
// on a full disk or a closed descriptor must not pass for success.
#pragma once

#include <string_view>

// Writes `text`, then flushes and closes standard output; when any step
// fails, says "fude: write error: REASON" on standard error and gives false.
bool WriteStandardOutput(std::string_view text);
