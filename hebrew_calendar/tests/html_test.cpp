// HTML pages: the page frame, the style element, and the month fragment.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_quilm.h"

namespace {

const RunSettings on_day{"2026-09-14"};

std::string page(const std::vector<std::string> &args) {
    RunResult r = run_quilm(args, on_day);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    return r.out;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string style_sheet_file(const std::string &name) {
    return read_file(std::string(QUILM_STYLE_DIR) + "/" + name);
}

const char head_before_style[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"\n"
    "   \"http://www.w3.org/TR/html4/strict.dtd\">\n"
    "<html>\n"
    "<head>\n"
    "<meta name=\"generator\" content=\"quilm (libovrin)\">\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
    "<style title=\"Normal\" type=\"text/css\" media=\"all\">";

const char head_after_style[] =
    "</style>\n"
    "<link rel=\"alternate stylesheet\" title=\"High contrast\" type=\"text/css\" "
    "media=\"screen\" href=\"high_contrast.css\">\n"
    "<link rel=\"alternate stylesheet\" title=\"Colorful\" type=\"text/css\" "
    "media=\"screen\" href=\"colorful.css\">\n"
    "<link rel=\"alternate stylesheet\" title=\"Print\" type=\"text/css\" "
    "media=\"all\" href=\"print.css\">\n"
    "<title>Hebrew Calendar</title>\n"
    "</head>\n"
    "<body>\n";

const char page_foot[] =
    "<!-- <p>\n"
    "<a href=\"http://validator.w3.org/check?uri=referer\">\n"
    "<img src=\"http://www.w3.org/Icons/valid-html401\"\n"
    "alt=\"Valid HTML 4.01!\" height=\"31\" width=\"88\" />\n"
    "</a>\n"
    "<a href=\"http://jigsaw.w3.org/css-validator/check/referer\">\n"
    "<img src=\"http://jigsaw.w3.org/css-validator/images/vcss\" alt=\"Valid CSS!\">\n"
    "</a>\n"
    "</p> -->\n"
    "</body>\n"
    "</html>\n";

// The page cut at the style element: head before it, its contents, the rest.
struct PageParts {
    std::string before, style, after;
};

PageParts split_page(const std::string &html) {
    size_t open = html.find("media=\"all\">") + 12;
    size_t close = html.find("</style>\n");
    return {html.substr(0, open), html.substr(open, close - open), html.substr(close)};
}

TEST(QuilmHtmlPage, HeadAndFootByteForByte) {
    std::string html = page({"-h", "9", "2026"});
    EXPECT_EQ(html.rfind(std::string(head_before_style) + "\nbody {\n  direction: rtl;\n}\n", 0),
              0u);
    size_t body = html.find("<body>\n") + 7;
    EXPECT_EQ(html.substr(0, body).substr(html.find("}\n</style>\n") + 2), head_after_style);
    EXPECT_EQ(html.compare(body, 21, "<div class=\"gmonth\">\n"), 0);
    const std::string foot = "</tr>\n</table>\n</div>\n" + std::string(page_foot);
    EXPECT_EQ(html.substr(html.size() - foot.size()), foot);
}

TEST(QuilmHtmlPage, EmbeddedSheetIsTheShippedQuilmCss) {
    PageParts parts = split_page(page({"-h", "9", "2026"}));
    // A line feed ends the style start tag; the sheet's last "}" is followed
    // by its line feed and </style> at once.
    ASSERT_EQ(parts.style.substr(0, 1), "\n");
    EXPECT_EQ(parts.style.substr(1), style_sheet_file("quilm.css"));
    EXPECT_EQ(parts.style.substr(parts.style.size() - 3), "\n}\n");
    // A few of the layout rules that are easy to lose.
    EXPECT_NE(parts.style.find("\nimg { \n    margin:0;\n    padding: 0;\n"), std::string::npos);
    EXPECT_NE(parts.style.find("\np {\n  \n}\n\ntable {\n\twidth: 80%;\n"), std::string::npos);
    EXPECT_NE(parts.style.find("\ndiv.today {\n\n}\n\ndiv.gmonth {\n\tfont-size: 16pt;\n}\n"),
              std::string::npos);
    EXPECT_NE(parts.style.find("\ndiv.holiday_name {\n\t\n}\n\ntd.sat {\n"), std::string::npos);
    EXPECT_EQ(count_of(parts.style, "{"), 18u);
    EXPECT_EQ(count_of(parts.style, "\n\n"), 18u);  // 17 between rules, 1 in div.today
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
    EXPECT_EQ(count_of(html, "<!DOCTYPE"), 1u);
    EXPECT_EQ(count_of(html, "<head>"), 1u);
    EXPECT_EQ(count_of(html, "<body>"), 1u);
    EXPECT_EQ(count_of(html, "</body>\n</html>\n"), 1u);
    EXPECT_EQ(count_of(html, "<table>"), 12u);
    EXPECT_EQ(count_of(html, "<td class="), 12u * 42u);
    EXPECT_EQ(count_of(html, "<tr>\n"), 12u * 7u);
    // Each month's fragment ends its line after the table: months follow on.
    EXPECT_EQ(count_of(html, "</table>\n</div>\n<div class=\"gmonth\">\n"), 11u);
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

TEST(QuilmHtmlMonth, HebrewNamesUnderAHebrewLocale) {
    if (!locale_exists("he_IL.UTF-8"))
        GTEST_SKIP() << "locale he_IL.UTF-8 not generated";
    RunSettings hebrew{"2026-09-14", "he_IL.UTF-8"};
    std::string html = run_quilm({"-h", "9", "2026"}, hebrew).out;
    std::string english = page({"-h", "9", "2026"});
    // Same frame and same cells; only names differ.
    EXPECT_EQ(split_page(html).before, split_page(english).before);
    EXPECT_EQ(count_of(html, "<td class=\"sat\">"), count_of(english, "<td class=\"sat\">"));
    EXPECT_EQ(count_of(html, "<div class=\"holiday_name\">"),
              count_of(english, "<div class=\"holiday_name\">"));
    std::regex latin_name("<(th|div class=\"holiday_name\")>[^<]*[A-Za-z]");
    EXPECT_FALSE(std::regex_search(html, latin_name));
    EXPECT_EQ(html.find("Rosh Hashana"), std::string::npos);
}

// Every class that a fragment writes has a rule in every shipped sheet (the
// embedded one may leave month_table out), and every sheet keeps Sunday on
// the right.
TEST(QuilmStyleSheets, EveryWrittenClassIsStyled) {
    std::string html = page({"-h", "2026"});
    std::set<std::string> classes;
    std::regex written("<(div|td) class=\"([a-z_]+)\">");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), written);
         it != std::sregex_iterator(); ++it) {
        classes.insert((*it)[1].str() + "." + (*it)[2].str());
    }
    EXPECT_EQ(classes.size(), 12u);
    for (const char *name : {"quilm.css", "high_contrast.css", "colorful.css", "print.css"}) {
        std::string sheet = style_sheet_file(name);
        ASSERT_FALSE(sheet.empty()) << name;
        EXPECT_TRUE(std::regex_search(sheet, std::regex("body \\{[^}]*direction: rtl;"))) << name;
        EXPECT_EQ(count_of(sheet, "{"), count_of(sheet, "}")) << name;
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
