// text_format.cpp - printf-style formatting onto the end of a string.
#include "text_format.h"

#include <cstdarg>
#include <cstdio>

void append_format(std::string &out, const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // An empty result or a formatting error leaves out unchanged.
    if (length > 0) {
        size_t start = out.size();
        // Leaves room for vsnprintf's NUL, trimmed afterwards: "42" grows out by 3, then drops 1.
        out.resize(start + static_cast<size_t>(length) + 1);
        std::vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, again);
        out.resize(start + static_cast<size_t>(length));
    }
    va_end(again);
}
