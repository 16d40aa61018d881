// HTML pages: the page frame, the style element, and the month fragment.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "quilm_run.h"
#include "test_files.h"

namespace {

const suite_test::RunOptions on_day = QuilmOn("2026-09-14");

std::string page(const std::vector<std::string> &args) {
    suite_test::RunResult r = RunQuilm(args, on_day);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    return r.out;
}

std::string style_sheet_file(const std::string &name) {
    return suite_test::ReadFile(std::string(QUILM_STYLE_DIR) + "/" + name);
}

// The page cut at the style element: head before it, its contents, the rest.
struct PageParts {
    std::string before, style, after;
};

PageParts split_page(const std::string &html) {
    size_t open = html.find("media=\"all\">") + 12;
    size_t close = html.find("</style>\n");
    return {html.substr(0, open), html.substr(open, close - open), html.substr(close)};
}

// data/page_frame.html is a page written with -i without its months: the
// head up to <body>, a line that stands for the month fragments, the foot.
TEST(QuilmHtmlPage, FrameByteForByte) {
    const std::string frame = suite_test::ReadFile(QUILM_TEST_DATA "/page_frame.html");
    const std::string months_line = "<!-- month fragments -->\n";
    size_t cut = frame.find(months_line);
    ASSERT_NE(cut, std::string::npos);
    const std::string head = frame.substr(0, cut);
    const std::string foot = frame.substr(cut + months_line.size());
    for (const char *months : {"9", "0"}) {
        std::string html = page({"-h", "-i", months, "2026"});
        ASSERT_GT(html.size(), head.size() + foot.size()) << months;
        EXPECT_EQ(html.substr(0, head.size()), head) << months;
        EXPECT_EQ(html.substr(html.size() - foot.size()), foot) << months;
        EXPECT_EQ(html.compare(head.size(), 21, "<div class=\"gmonth\">\n"), 0) << months;
        EXPECT_EQ(html.compare(html.size() - foot.size() - 22, 22, "</tr>\n</table>\n</div>\n"), 0)
            << months;
    }
}

// The embedded sheet is css/quilm.css byte for byte, after the line feed
// that ends the style start tag; a page without events leaves out the
// sheet's rules for them, from their comment on.
TEST(QuilmHtmlPage, EmbeddedSheetIsTheShippedQuilmCss) {
    const std::string sheet = style_sheet_file("quilm.css");
    size_t event_rules = sheet.find("\n/* Events of the days");
    ASSERT_NE(event_rules, std::string::npos);
    EXPECT_EQ(split_page(page({"-h", "9", "2026"})).style, "\n" + sheet.substr(0, event_rules));
    EXPECT_EQ(split_page(page({"-h", "-e", "9", "2026"})).style, "\n" + sheet);
}

TEST(QuilmHtmlPage, ExternalSheetChangesOnlyTheStyleElement) {
    for (const char *months : {"9", "0"}) {
        PageParts embedded = split_page(page({"-h", months, "2026"}));
        PageParts external = split_page(page({"-h", "-i", months, "2026"}));
        EXPECT_EQ(external.style, "\n\t@import \"quilm.css\";\n");
        EXPECT_EQ(external.before, embedded.before);
        EXPECT_EQ(external.after, embedded.after);
    }
}

TEST(QuilmHtmlPage, TwelveMonthsHaveOneHeadAndOneFoot) {
    std::string html = page({"-h", "2026"});
    EXPECT_EQ(suite_test::CountOf(html, "<!DOCTYPE"), 1u);
    EXPECT_EQ(suite_test::CountOf(html, "<head>"), 1u);
    EXPECT_EQ(suite_test::CountOf(html, "<body>"), 1u);
    EXPECT_EQ(suite_test::CountOf(html, "</body>\n</html>\n"), 1u);
    EXPECT_EQ(suite_test::CountOf(html, "<table>"), 12u);
    EXPECT_EQ(suite_test::CountOf(html, "<td class="), 12u * 42u);
    EXPECT_EQ(suite_test::CountOf(html, "<tr>\n"), 12u * 7u);
    // Each month's fragment ends its line after the table: months follow on.
    EXPECT_EQ(suite_test::CountOf(html, "</table>\n</div>\n<div class=\"gmonth\">\n"), 11u);
    EXPECT_EQ(html.find('\033'), std::string::npos);  // HTML marks no day as today
}

TEST(QuilmHtmlMonth, TitlesAndWeekdayRow) {
    std::string html = page({"-h", "9", "2026"});
    const char titles[] =
        "<body>\n"
        "<div class=\"gmonth\">\nSeptember\n</div>\n"
        "<div class=\"gyear\">\n2026\n</div>\n"
        "<div class=\"hmonth\">\nElul-Tishrei \n</div>\n"
        "<div class=\"hyear\">\nה׳תשפ״ו\n</div>\n"
        "<div class=\"month_table\">\n<table>\n<tr>\n"
        "<th>Sunday</th>\n<th>Monday</th>\n<th>Tuesday</th>\n<th>Wednesday</th>\n"
        "<th>Thursday</th>\n<th>Friday</th>\n<th>Saturday</th>\n</tr>\n"
        "<tr>\n<td class=\"out_of_month\">\n";
    EXPECT_NE(html.find(titles), std::string::npos);
    // One name when the 1st and the next 1st share a Hebrew month.
    EXPECT_NE(page({"-h", "2", "2014"}).find("<div class=\"hmonth\">\nAdar I \n</div>\n"),
              std::string::npos);
}

std::string cell(const char *cls, const char *gday, const char *hday, const char *holiday) {
    std::string text = std::string("<td class=\"") + cls + "\">\n<div class=\"gday\">" + gday +
                       "</div>\n<div class=\"hday\">" + hday + "</div>\n";
    if (holiday)
        text += std::string("<div class=\"holiday_name\">") + holiday + "</div>\n";
    return text + "</td>\n";
}

TEST(QuilmHtmlMonth, CellClassesAndHolidayNames) {
    std::string israel = page({"-h", "9", "2026"});
    std::string diaspora = page({"-h", "-d", "9", "2026"});
    const std::string in_both[] = {
        // Row starts: leading days of August keep their numbers.
        "<tr>\n" + cell("out_of_month", "30", "י״ז", nullptr),
        cell("regular", " 1", "י״ט", nullptr),
        // Rosh Hashana on a Saturday: class sat, and still its name.
        cell("sat", "12", "א׳", "Rosh Hashana I") + "</tr>\n",
        "<tr>\n" + cell("holiday", "13", "ב׳", "Rosh Hashana II"),
        cell("holiday", "14", "ג׳", "Tzom Gedaliah"),
        cell("sat", "19", "ח׳", nullptr) + "</tr>\n",
        // Holidays outside the month keep their names.
        cell("out_of_month", " 2", "כ״א", "Hoshana Rabba"),
        cell("out_of_month", " 3", "כ״ב", "Shemini Atzeret") + "</tr>\n",
    };
    for (const std::string &expected : in_both) {
        EXPECT_NE(israel.find(expected), std::string::npos) << expected;
        EXPECT_NE(diaspora.find(expected), std::string::npos) << expected;
    }
    EXPECT_NE(israel.find(cell("holiday", "27", "ט״ז", "Chol HaMoed Sukkot")), std::string::npos);
    EXPECT_NE(diaspora.find(cell("holiday", "27", "ט״ז", "Sukkot II")), std::string::npos);
    EXPECT_NE(israel.find("<tr>\n" + cell("out_of_month", " 4", "כ״ג", nullptr)),
              std::string::npos);
    EXPECT_NE(diaspora.find("<tr>\n" + cell("out_of_month", " 4", "כ״ג", "Simchat Torah")),
              std::string::npos);
}

// With -e each day of the month holds its events after its holiday name,
// one division each; the holiday is not repeated, days outside hold none.
TEST(QuilmHtmlMonth, EventsStandInTheirDayCells) {
    std::string html = page({"-h", "-e", "-L", "Jerusalem", "4", "2026"});
    std::string plain = page({"-h", "4", "2026"});
    std::string text = page({"-e", "-L", "Jerusalem", "4", "2026"});
    // Every line of -e but the holidays, in the cell of its day.
    size_t lines = 0;
    for (const std::string &line : suite_test::SplitLines(text)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab > 2 || line.find('/') != std::string::npos)
            continue;
        std::string day = line.substr(0, tab);
        std::string event = line.substr(tab + 1);
        const char *kind = event.rfind("Parashat ", 0) == 0          ? "parashat"
                           : event.rfind("Omer day ", 0) == 0        ? "omer"
                           : event.rfind("Candle lighting ", 0) == 0 ? "candles"
                           : event.rfind("Havdalah ", 0) == 0        ? "havdalah"
                                                                     : nullptr;
        if (kind == nullptr)
            continue;
        lines++;
        std::regex in_cell("<td class=\"[a-z_]+\">\n<div class=\"gday\">" +
                           std::string(day.size() < 2 ? " " : "") + day +
                           "</div>\n(<div [^\n]*\n)*<div class=\"" + kind + "\">" + event +
                           "</div>\n");
        EXPECT_TRUE(std::regex_search(html, in_cell)) << line;
    }
    EXPECT_GT(lines, 30u);  // the Omer alone has 28 days in April 2026
    EXPECT_EQ(suite_test::CountOf(html, "<div class=\"omer\">"), 28u);
    EXPECT_EQ(suite_test::CountOf(html, "<div class=\"holiday_name\">"),
              suite_test::CountOf(plain, "<div class=\"holiday_name\">"));
    // Without the event divisions, the page is the plain one but its sheet.
    std::string stripped = std::regex_replace(
        html, std::regex("<div class=\"(parashat|omer|candles|havdalah)\">[^<]*</div>\n"), "");
    EXPECT_EQ(split_page(stripped).after, split_page(plain).after);
}

TEST(QuilmHtmlMonth, HebrewNamesUnderAHebrewLocale) {
    if (!suite_test::LocaleAvailable("he_IL.UTF-8"))
        GTEST_SKIP() << "locale he_IL.UTF-8 not generated";
    const suite_test::RunOptions hebrew = QuilmOn("2026-09-14", "he_IL.UTF-8");
    std::string html = RunQuilm({"-h", "9", "2026"}, hebrew).out;
    std::string english = page({"-h", "9", "2026"});
    // Same frame and same cells; only names differ.
    EXPECT_EQ(split_page(html).before, split_page(english).before);
    EXPECT_EQ(suite_test::CountOf(html, "<td class=\"sat\">"),
              suite_test::CountOf(english, "<td class=\"sat\">"));
    EXPECT_EQ(suite_test::CountOf(html, "<div class=\"holiday_name\">"),
              suite_test::CountOf(english, "<div class=\"holiday_name\">"));
    std::regex latin_name("<(th|div class=\"holiday_name\")>[^<]*[A-Za-z]");
    EXPECT_FALSE(std::regex_search(html, latin_name));
    EXPECT_EQ(html.find("Rosh Hashana"), std::string::npos);
}

// Every class that a fragment writes has a rule in every shipped sheet (the
// embedded one may leave month_table out), and every sheet keeps Sunday on
// the right.
TEST(QuilmStyleSheets, EveryWrittenClassIsStyled) {
    std::string html = page({"-h", "2026"});
    html += page({"-h", "-e", "-L", "Jerusalem", "2026"});
    std::set<std::string> classes;
    std::regex written("<(div|td) class=\"([a-z_]+)\">");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), written);
         it != std::sregex_iterator(); ++it) {
        classes.insert((*it)[1].str() + "." + (*it)[2].str());
    }
    // Twelve without events, and the four kinds of events of a year.
    EXPECT_EQ(classes.size(), 16u);
    for (const char *name : {"quilm.css", "high_contrast.css", "colorful.css", "print.css"}) {
        std::string sheet = style_sheet_file(name);
        ASSERT_FALSE(sheet.empty()) << name;
        EXPECT_TRUE(std::regex_search(sheet, std::regex("body \\{[^}]*direction: rtl;"))) << name;
        EXPECT_EQ(suite_test::CountOf(sheet, "{"), suite_test::CountOf(sheet, "}")) << name;
        for (const std::string &cls : classes) {
            if (cls == "div.month_table" && std::string(name) == "quilm.css")
                continue;
            std::regex rule("(^|\n|, *)" + std::regex_replace(cls, std::regex("\\."), "\\.") +
                            "[ ,\n]");
            EXPECT_TRUE(std::regex_search(sheet, rule)) << name << " lacks " << cls;
        }
    }
}

}  // namespace
