// The filter on real Hebrew text: the installed message catalogues.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "hebrew_catalogues.h"
#include "line_filter.h"
#include "program_run.h"
#include "test_files.h"

namespace {

// `text` in ISO-8859-8, keeping only the lines that it can hold whole.
std::string iso_lines(const std::string &text, std::string &kept_utf8) {
    iconv_t converter = iconv_open("ISO-8859-8", "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string iso;
    for (const std::string &line : suite_test::SplitLines(text)) {
        std::string in = line + "\n";
        std::string out(in.size(), '\0');
        char *in_p = in.data(), *out_p = out.data();
        size_t in_left = in.size(), out_left = out.size();
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1))
            continue;
        iso += out.substr(0, out.size() - out_left);
        kept_utf8 += in;
    }
    iconv_close(converter);
    return iso;
}

// In ISO-8859-8 text a letter from alef to pe followed by two signs from
// 0x80 to 0xBF would now read as one UTF-8 sequence; in real text this
// does not happen, so the ISO-8859-8 and the UTF-8 form read alike.
TEST(VisorderRealText, IsoAndUtf8FormsOfTheCataloguesReadAlike) {
    std::string utf8;
    std::string iso = iso_lines(HebrewTranslations(), utf8);
    ASSERT_GT(suite_test::CountOf(utf8, "\n"), 5000u);
    suite_test::RunOptions options;
    options.args = {"-w", "60"};
    options.input = utf8;
    suite_test::RunResult from_utf8 = suite_test::Run("visorder", options);
    options.input = iso;
    suite_test::RunResult from_iso = suite_test::Run("visorder", options);
    ASSERT_EQ(from_utf8.status, 0);
    ASSERT_EQ(from_iso.status, 0);
    EXPECT_TRUE(from_utf8.out == from_iso.out) << "the two forms read differently";
}

std::string filter(const std::string &text, const filter_settings &settings, reorder_mode mode) {
    FILE *in = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    direction_state state;
    text_style style;
    EXPECT_EQ(filter_stream(in, out, settings, state, style, mode), filter_outcome::done);
    std::fclose(in);
    std::fclose(out);
    std::string result(buffer, size);
    std::free(buffer);
    return result;
}

// `text` with an SGR before every word and a reset after it, as coloured
// output is, a hyperlink on every seventh word, and a tab for every fifth
// space.
std::string styled_words(const std::string &text) {
    static const char *const kColours[] = {"31", "1;32", "38;5;208", "4", "38;2;10;200;30", "7"};
    std::string styled;
    size_t word = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        bool link = word % 7 == 3;
        if (link)
            styled += "\x1b]8;;https://example.org/" + std::to_string(word) + "\x1b\\";
        styled += std::string("\x1b[") + kColours[word % 6] + "m" +
                  text.substr(start, end - start) + "\x1b[0m";
        if (link)
            styled += "\x1b]8;;\x1b\\";
        if (end < text.size())
            styled += word % 5 == 4 ? '\t' : ' ';
        start = end + 1;
        word++;
    }
    return styled;
}

// Whole streams, cut at several widths, in both scopes and encodings:
// the shortcuts (of the reorderer, and of the reading of plain text and
// SGRs) write what the full path writes.
TEST(VisorderRealText, ShortcutsWriteWhatTheFullPathWrites) {
    const std::string styled = styled_words(HebrewTranslations());
    for (const std::string *text : {&HebrewTranslations(), &HebrewCatalogues(), &styled}) {
        for (int width : {80, 23, 5}) {
            for (int variant = 0; variant < 4; variant++) {
                filter_settings settings;
                settings.width = width;
                settings.direction_scope = variant & 1 ? per_line : per_paragraph;
                settings.utf8_output = !(variant & 2);
                std::string full = filter(*text, settings, reorder_mode::full_path);
                std::string fast = filter(*text, settings, reorder_mode::shortcuts);
                ASSERT_TRUE(full == fast) << "width " << width << " variant " << variant;
            }
        }
    }
}

}  // namespace
