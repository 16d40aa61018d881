// The terminal's clipboard, through the OSC 52 control string: the text
// goes base64-encoded to the terminal, which puts it on the system
// clipboard (where it allows it: tmux needs set-clipboard on, some
// terminals an option that allows programs to set it).
#pragma once

#include <string>
#include <string_view>

std::string Base64(std::string_view bytes);

// The control string that sets the clipboard to `text`.
std::string ClipboardSequence(std::string_view text);
