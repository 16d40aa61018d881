// events.cpp - the events of a day, from libovrin's calls.
#include "events.h"

#include <clocale>
#include <iterator>
#include <string_view>

#include "local_time.h"

namespace {

// The words quilm adds to the library's names, in English and in Hebrew.
struct Words {
    const char *parashat;     // before the portion's name
    const char *omer_before;  // around the day of the Omer
    const char *omer_after;
    const char *candles;  // before the clock time
    const char *havdalah;
};

const Words kEnglish = {"Parashat", "Omer day ", "", "Candle lighting", "Havdalah"};
const Words kHebrew = {"פרשת", "יום ", " לעומר", "הדלקת נרות", "הבדלה"};

// Hebrew when the language of the messages locale is, as for the library's
// names ("he" in "he_IL.UTF-8").
const Words &words() {
    const char *locale = std::setlocale(LC_MESSAGES, nullptr);
    std::string_view name = locale != nullptr ? locale : "";
    return name.substr(0, name.find_first_of("_.@")) == "he" ? kHebrew : kEnglish;
}

// The categories in the order of EventKind.
constexpr const char *kCategories[] = {"holiday", "roshchodesh", "parashat",
                                       "omer",    "candles",     "havdalah"};
static_assert(std::size(kCategories) == static_cast<size_t>(EventKind::havdalah) + 1);

Event timed_event(EventKind kind, const char *word, int64_t when) {
    Event event{kind, word, true, nearest_minute(when)};
    event.text += " " + local_clock(event.when);
    return event;
}

}  // namespace

const char *event_category(EventKind kind) {
    return kCategories[static_cast<size_t>(kind)];
}

std::vector<Event> day_events(const OvrinDate &day, const EventRules &rules) {
    const Words &text = words();
    std::vector<Event> events;
    int holyday = ovrin_get_holyday(&day, rules.diaspora);
    if (holyday != OVRIN_NO_HOLYDAY) {
        EventKind kind =
            holyday == OVRIN_ROSH_CHODESH ? EventKind::roshchodesh : EventKind::holiday;
        events.push_back({kind, ovrin_get_holyday_string(holyday, 0)});
    }
    int32_t combined = 0;
    if (int parasha = ovrin_get_parasha(&day, rules.diaspora, &combined)) {
        std::string name =
            std::string(text.parashat) + " " + ovrin_get_parasha_string(parasha, combined);
        events.push_back({EventKind::parashat, name});
    }
    if (int omer = ovrin_get_omer(&day)) {
        events.push_back(
            {EventKind::omer, text.omer_before + std::to_string(omer) + text.omer_after});
    }
    if (rules.with_place) {
        int64_t when;
        if (ovrin_get_candle_lighting(&day, &rules.place, &rules.evening, &when))
            events.push_back(timed_event(EventKind::candles, text.candles, when));
        if (ovrin_get_havdalah(&day, &rules.place, &rules.evening, &when))
            events.push_back(timed_event(EventKind::havdalah, text.havdalah, when));
    }
    return events;
}
