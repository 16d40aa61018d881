// page.cpp - document head with the style sheet, and the document foot.
#include "page.h"

#include <cstdio>

namespace {

// Laid out right to left, so that Sunday stands in the rightmost column.
// css/quilm.css holds the same rules for pages written with -i.
const char embedded_style_sheet[] =
    "\n"
    "body {\n"
    "  direction: rtl;\n"
    "}\n"
    "\n"
    "img { \n"
    "    margin:0;\n"
    "    padding: 0;\n"
    "    vertical-align: middle;\n"
    "    border: 0;\n"
    "}\n"
    "\n"
    "p {\n"
    "  \n"
    "}\n"
    "\n"
    "table {\n"
    "\twidth: 80%;\n"
    "\ttable-layout: fixed;\n"
    "\tfont-size: 14pt;\n"
    "\tborder: solid #aaaaaa;\n"
    "}\n"
    "\n"
    "th {\n"
    "\tbackground-color: #aaaaaa;\n"
    "\ttext-align: center;\n"
    "}\n"
    "\n"
    "td {\n"
    "\ttext-align: center;\n"
    "}\n"
    "\n"
    "div.today {\n"
    "\n"
    "}\n"
    "\n"
    "div.gmonth {\n"
    "\tfont-size: 16pt;\n"
    "}\n"
    "\n"
    "div.gyear {\n"
    "\tfont-size: 24pt;\n"
    "\tfont-weight: bold;\n"
    "}\n"
    "\n"
    "div.gday {\n"
    "\t\n"
    "}\n"
    "\n"
    "div.hmonth {\n"
    "\tfont-size: 16pt;\n"
    "}\n"
    "\n"
    "div.hyear {\n"
    "\tfont-size: 24pt;\n"
    "\tfont-weight: bold;\n"
    "}\n"
    "\n"
    "div.hday {\n"
    "\t\n"
    "}\n"
    "\n"
    "div.holiday_name {\n"
    "\t\n"
    "}\n"
    "\n"
    "td.sat {\n"
    "\tborder: solid #777777;\n"
    "}\n"
    "\n"
    "td.regular {\n"
    "\tborder: solid #aaaaaa;\n"
    "}\n"
    "\n"
    "td.holiday {\n"
    "\tcolor: #990000;\n"
    "\tborder: solid #888888;\n"
    "}\n"
    "\n"
    "td.out_of_month {\n"
    "\tcolor: #dddddd;\n"
    "\tborder: solid #dddddd;\n"
    "}\n";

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

void write_page_head(int32_t external_css) {
    std::fputs(page_start, stdout);
    write_style_block(external_css);
    std::fputs(head_end, stdout);
}

void write_style_block(int32_t external_css) {
    if (external_css) {
        std::fputs("\n\t@import \"quilm.css\";\n", stdout);
    } else {
        std::fputs(embedded_style_sheet, stdout);
    }
}

void write_page_foot() {
    std::fputs(page_end, stdout);
}
