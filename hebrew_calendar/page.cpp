// page.cpp - document head with the style sheet, and the document foot.
#include "page.h"

#include <string_view>

// kEmbeddedStyleSheet: the bytes of css/quilm.css, laid out right to left so
// that Sunday stands in the rightmost column (made at build time).
#include "embedded_style_sheet.h"

namespace {

const char page_start[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"\n"
    "   \"http://www.w3.org/TR/html4/strict.dtd\">\n"
    "<html>\n"
    "<head>\n"
    "<meta name=\"generator\" content=\"quilm (libovrin)\">\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
    "<style title=\"Normal\" type=\"text/css\" media=\"all\">";

const char head_end[] =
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

// Where the rules for the events of the days begin in css/quilm.css; a page
// without events embeds the sheet up to the line feed before it.
const char event_rules_start[] = "\n/* Events of the days";

// The validation badges stay in a comment, so that a browser shows none.
const char page_end[] =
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

}  // namespace

void write_page_head(int32_t external_css, bool events, std::string &out) {
    out += page_start;
    write_style_block(external_css, events, out);
    out += head_end;
}

void write_style_block(int32_t external_css, bool events, std::string &out) {
    if (external_css) {
        out += "\n\t@import \"quilm.css\";\n";
        return;
    }
    std::string_view sheet(kEmbeddedStyleSheet);
    if (!events)
        sheet = sheet.substr(0, sheet.find(event_rules_start));
    out += "\n";
    out += sheet;
}

void write_page_foot(std::string &out) {
    out += page_end;
}
