// The one thing fude writes on standard output (the text, or the help):
// written, flushed and closed, each step checked, since output that is lost
// on a full disk or a closed descriptor must not pass for success.
#pragma once

#include <string>
#include <string_view>

// Writes `text`, then flushes and closes standard output; false with the
// reason in `error` when any step fails.
bool WriteStandardOutput(std::string_view text, std::string &error);
