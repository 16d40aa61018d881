// Hebrew numerals: letters by value (ת is the largest, 400, and repeats),
// 15 and 16 as ט״ו and ט״ז, a geresh after a single letter and a gershayim
// before the last of several, thousands as letters with a geresh in front
// (a whole number of thousands is those letters and the geresh alone).
#include <cstring>

#include "ovrin.h"

namespace {

const char kGeresh[] = "׳";     // U+05F3
const char kGershayim[] = "״";  // U+05F4

const char *const kHundreds[5] = {"", "ק", "ר", "ש", "ת"};
const char *const kTens[10] = {"", "י", "כ", "ל", "מ", "נ", "ס", "ע", "פ", "צ"};
const char *const kUnits[10] = {"", "א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט"};

// A text being built in a fixed buffer; every letter is two bytes.
struct Text {
    char bytes[96];
    size_t length;
};

void append(Text &t, const char *s) {
    size_t n = strlen(s);
    if (t.length + n < sizeof t.bytes) {
        memcpy(t.bytes + t.length, s, n);
        t.length += n;
        t.bytes[t.length] = '\0';
    }
}

// The letters of 1..999 with no punctuation.
void append_letters(Text &t, int32_t n) {
    for (int32_t hundreds = n / 100; hundreds > 0; hundreds -= 4)
        append(t, kHundreds[hundreds > 4 ? 4 : hundreds]);
    n %= 100;
    if (n == 15 || n == 16) {
        append(t, "ט");
        append(t, n == 15 ? "ו" : "ז");
        return;
    }
    append(t, kTens[n / 10]);
    append(t, kUnits[n % 10]);
}

// Letters of 1..999 with a geresh after one letter or a gershayim before
// the last of several.
void append_punctuated(Text &t, int32_t n) {
    size_t start = t.length;
    append_letters(t, n);
    size_t letters = (t.length - start) / 2;
    if (letters == 1) {
        append(t, kGeresh);
        return;
    }
    char last[3] = {t.bytes[t.length - 2], t.bytes[t.length - 1], '\0'};
    t.length -= 2;
    append(t, kGershayim);
    append(t, last);
}

// The numeral of `number` into `text`; empty outside 1..999999.
void write_numeral(Text &text, int32_t number) {
    text.length = 0;
    text.bytes[0] = '\0';
    if (number < 1 || number > 999999)
        return;
    int32_t thousands = number / 1000;
    int32_t rest = number % 1000;
    if (thousands > 0) {
        append_letters(text, thousands);
        append(text, kGeresh);
        if (rest == 0)
            return;
    }
    append_punctuated(text, rest);
}

}  // namespace

extern "C" const char *ovrin_get_int_string(int32_t number) {
    static thread_local Text text;
    write_numeral(text, number);
    return text.bytes;
}

extern "C" int ovrin_get_int_string_r(int32_t number, char *buffer, size_t size) {
    Text text;
    write_numeral(text, number);
    if (buffer != nullptr && size > 0) {
        // Whole letters only: every letter and mark is two bytes.
        size_t kept = text.length < size ? text.length : (size - 1) & ~static_cast<size_t>(1);
        memcpy(buffer, text.bytes, kept);
        buffer[kept] = '\0';
    }
    return static_cast<int>(text.length);
}
