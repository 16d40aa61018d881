// Fuzz target: the set calls, the holiday, portion and Omer lookups, the sun
// and evening times and the names with arbitrary 32-bit arguments. Every record must be one
// consistent day of the range, every text a NUL-terminated string, and a numeral written into a
// caller's buffer the same as the library's own.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ovrin.h"

namespace {

int32_t take(const uint8_t *&data, size_t &size) {
    uint32_t v = 0;
    size_t n = size < 4 ? size : 4;
    memcpy(&v, data, n);
    data += n;
    size -= n;
    return static_cast<int32_t>(v);
}

void check(const OvrinDate &d) {
    OvrinDate again;
    if (d.julian_day < OVRIN_JD_MIN || d.julian_day > OVRIN_JD_MAX)
        abort();
    ovrin_set_jd(&again, d.julian_day);
    if (memcmp(&again, &d, sizeof d) != 0)
        abort();
    int code = ovrin_get_holyday(&d, d.weekday & 1);
    if (code < 0 || code >= OVRIN_HOLYDAY_COUNT || strlen(ovrin_get_holyday_string(code, 0)) > 64)
        abort();
    int32_t combined = -1;
    int portion = ovrin_get_parasha(&d, d.weekday & 2, &combined);
    if (portion < 0 || portion > 53 || (combined != 0 && combined != 1) ||
        (portion == 0 && combined != 0) ||
        (portion != 0 && *ovrin_get_parasha_string(portion, combined) == '\0'))
        abort();
    int omer = ovrin_get_omer(&d);
    if (omer < 0 || omer > 49)
        abort();
}

// Sun and evening times at a place made of the arguments (some of them out
// of range): a time is written only with 1, and it falls within two days of
// the day's noon.
void check_times(const OvrinDate &d, int32_t a, int32_t b, int32_t c) {
    OvrinPlace place{a / 1.0e7, b / 1.0e7, static_cast<double>(c & 0xffff) - 100.0};
    OvrinEveningRules rules{c & 1, (c >> 16) & 0xff, (c >> 24) & 0x7f, (a & 0xff) / 10.0 - 5};
    const int64_t noon = (int64_t{d.julian_day} - 2440588) * 86400 + 43200;
    int64_t times[6];
    int ok[6] = {
        ovrin_get_sunrise(&d, &place, &times[0]),
        ovrin_get_sunset(&d, &place, &times[1]),
        ovrin_get_dawn(&d, &place, rules.nightfall_degrees, &times[2]),
        ovrin_get_dusk(&d, &place, b / 1.0e7, &times[3]),
        ovrin_get_candle_lighting(&d, &place, &rules, &times[4]),
        ovrin_get_havdalah(&d, &place, &rules, &times[5]),
    };
    for (int i = 0; i < 6; ++i)
        if (ok[i] != 0 &&
            (ok[i] != 1 || times[i] < noon - 2 * 86400 || times[i] > noon + 2 * 86400))
            abort();
}

// The numeral into a buffer of `size` bytes agrees with the shared one: the
// same length, the same bytes as far as they fit, never a byte past `size`.
void check_numeral(int32_t number, size_t size) {
    const char *shared = ovrin_get_int_string(number);
    size_t length = strlen(shared);
    if (length >= OVRIN_INT_STRING_SIZE)
        abort();
    char buffer[OVRIN_INT_STRING_SIZE + 2];
    memset(buffer, 'x', sizeof buffer);
    if (ovrin_get_int_string_r(number, size == 0 ? nullptr : buffer, size) !=
        static_cast<int>(length))
        abort();
    if (size == 0)
        return;
    size_t kept = strlen(buffer);
    if (kept >= size || kept % 2 != 0 || memcmp(buffer, shared, kept) != 0)
        abort();
    if (kept < length && kept + 2 < size)
        abort();  // cut more than one letter short
    for (size_t i = size; i < sizeof buffer; ++i)
        if (buffer[i] != 'x')
            abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    while (size > 0) {
        int32_t call = take(data, size);
        int32_t a = take(data, size), b = take(data, size), c = take(data, size);
        OvrinDate d;
        switch (static_cast<uint32_t>(call) % 4) {
            case 0:
                if (a == 0 && b == 0 && c == 0)
                    a = 1;  // today is not reproducible
                ovrin_set_gdate(&d, a, b, c);
                break;
            case 1:
                ovrin_set_hebrew_date(&d, a, b, c);
                break;
            case 2:
                ovrin_set_jd(&d, a);
                break;
            default:
                // A record that no set call made.
                memcpy(&d, &a, sizeof a);
                d.hebrew_month = b;
                d.hebrew_year_length = c;
                d.weekday = a ^ c;
                d.julian_day = b ^ c;
                ovrin_get_holyday(&d, b);
                ovrin_get_parasha(&d, c, nullptr);
                ovrin_get_omer(&d);
                ovrin_get_parasha_string(a, b);
                ovrin_get_holyday_type(a);
                ovrin_get_month_string(a, b);
                ovrin_get_hebrew_month_string(b, c);
                ovrin_get_day_string(c, a);
                check_numeral(a, static_cast<uint32_t>(b) % (OVRIN_INT_STRING_SIZE + 2));
                continue;
        }
        check(d);
        check_times(d, a, b, c);
    }
    return 0;
}
