/*
 * Checks the path from stroke outlines to the template file the recognizer loads. The first tests
 * pin the scaling of outlines into bytes, the next the pairing of dictionary entries with outlines
 * in BuildTemplates. The last two read encoded templates back through TemplateSetParse and pick
 * variant drawings out of a folder. Expected values are written out as numbers, so a change in
 * rounding or byte layout shows here.
 */
#include "template_build.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "line_outline.h"
#include "stroke_templates.h"
#include "test_files.h"

namespace {

using Ends = std::vector<std::array<uint8_t, 4>>;

TEST(TemplateBuild, EndsScaledByTheBoundingBox) {
    // An L 40 wide and 80 high: the height spans the box, the width is centred.
    Ends ends = ScaledStrokeEnds({Line(100, 50, 100, 130), Line(100, 130, 140, 130)});
    // The longer side, 80, fills 0 to 255, so the width of 40 becomes 127.5 and leaves 63.75 on
    // each side: x 100 goes to 64, x 140 to 191.
    EXPECT_EQ(ends, (Ends{{64, 0, 64, 255}, {64, 255, 191, 255}}));
    // A single horizontal line lies across the middle.
    EXPECT_EQ(ScaledStrokeEnds({Line(10, 20, 30, 20)}), (Ends{{0, 128, 255, 128}}));
}

TEST(TemplateBuild, CoursesInTheSameBox) {
    // The L again: its points along it and its turning, a quarter turn
    // counterclockwise on the page.
    auto courses = ScaledStrokeCourses({Line(100, 50, 100, 130), Line(100, 130, 140, 130)});
    ASSERT_EQ(courses.size(), 2u);
    // The first six bytes are the points at one, two and three quarters of the stroke: y is 63.75,
    // 127.5 and 191.25, rounded to 64, 128 and 191. The last two stay zero because a straight
    // stroke neither turns nor bends.
    EXPECT_EQ(courses[0], (std::array<uint8_t, kCourseBytes>{64, 64, 64, 128, 64, 191, 0, 0}));
    EXPECT_EQ(courses[1], (std::array<uint8_t, kCourseBytes>{96, 255, 128, 255, 159, 255, 0, 0}));
    Outline corner = {{100, 50}, {100, 130}, {140, 130}};
    std::array<uint8_t, kCourseBytes> l = ScaledStrokeCourses({corner})[0];
    // A negative turning is counterclockwise, and kTurningSteps is a full turn.
    EXPECT_EQ(CourseTurning(l.data()), -kTurningSteps / 4);
    // Its bending as much, less the slack of the one or two chords that
    // meet at the corner.
    EXPECT_LE(CourseBending(l.data()), kTurningSteps / 4);
    EXPECT_GE(CourseBending(l.data()), kTurningSteps / 4 - 2 * kBendingSlack);
}

// The clause flag follows from the text, so this helper can't make an entry with a bar and no text
// after it.
StrokeEntry Entry(uint16_t code, std::vector<std::string> descriptions, std::string clauses = "") {
    StrokeEntry e;
    e.code = code;
    e.descriptions = std::move(descriptions);
    e.has_clauses = !clauses.empty();
    e.clauses = clauses;
    return e;
}

TEST(TemplateBuild, TextbookEntriesThenVariantsThatDiffer) {
    SourceCharacter l{0x4e00, 0x88ea, {Line(100, 50, 100, 130), Line(100, 130, 140, 130)}};
    SourceCharacter one{0x4e01, 0x88eb, {Line(10, 20, 30, 20)}};
    std::vector<StrokeSection> sections = {
        {1, {Entry(0x88eb, {"F"})}},
        {2, {Entry(0x88ea, {"B", "F"}, "y2-y1"), Entry(0x88ea, {"F", "B"})}}};
    // The same L again, the L drawn foot first, and a form of three strokes.
    std::vector<SourceCharacter> variants = {
        l,
        {0x4e00, 0x88ea, {l.strokes[1], l.strokes[0]}},
        {0x4e01, 0x88eb, {Line(10, 20, 30, 20), Line(20, 10, 20, 40), Line(10, 40, 30, 40)}}};
    auto templates = BuildTemplates({l, one}, sections, variants);
    // Two textbook characters and three variants give four templates, because the first variant
    // repeats the textbook L and is dropped.
    ASSERT_EQ(templates.size(), 4u);
    EXPECT_EQ(templates[0].entry.clauses, "y2-y1");
    EXPECT_EQ(templates[0].ends, ScaledStrokeEnds(l.strokes));
    EXPECT_EQ(templates[0].course, ScaledStrokeCourses(l.strokes));
    // Templates follow the order of the characters, not of the sections: the L comes first though
    // its section is second.
    EXPECT_EQ(templates[1].entry.descriptions, std::vector<std::string>{"F"});
    EXPECT_EQ(templates[2].entry.descriptions, (std::vector<std::string>{"F", "B"}));
    EXPECT_FALSE(templates[2].entry.has_clauses);
    // No section of three strokes is given, yet this form still yields a template with all its
    // strokes.
    EXPECT_EQ(templates[3].ends.size(), 3u);
    EXPECT_EQ(templates[3].course.size(), 3u);
}

TEST(TemplateBuild, EncodedFileReadsBackInTheRecognizer) {
    // Each byte differs, so a read at a wrong offset shows up as a wrong value.
    const std::array<uint8_t, kCourseBytes> course{9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<CharacterTemplate> templates = {
        {Entry(0x88ea, {"B", "F"}, "y2-y1"),
         {{64, 0, 64, 255}, {64, 255, 191, 255}},
         {course, course}},
        {Entry(0x88eb, {"F"}), {{0, 128, 255, 128}}, {course}},
        {Entry(0x88ec, {"Jj", "F"}), {{1, 2, 3, 4}, {5, 6, 7, 8}}, {course, course}}};
    std::string bytes = EncodeTemplates(templates);
    TemplateSet *set =
        TemplateSetParse(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    ASSERT_NE(set, nullptr);
    // Sections are indexed by stroke count, so index 1 holds the single one-stroke template.
    EXPECT_EQ(set->sections[1].count, 1u);
    ASSERT_EQ(set->sections[2].count, 2u);
    const StrokeTemplate &first = set->sections[2].templates[0];
    // The string is built up to the first zero byte, so the entry must be zero-terminated in the
    // set. The literal is split after the code because B and F are hex digits and would be read as
    // part of the escape.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(first.entry)),
              "\x88\xea"
              "BF|y2-y1");
    // Four bytes a stroke: index 6 is the third byte of the second stroke, {64, 255, 191, 255}.
    EXPECT_EQ(first.points[6], 191);
    EXPECT_EQ(set->sections[2].templates[1].points[7], 8);
    // Courses lie one after another, so this is the last byte of the second stroke's course.
    EXPECT_EQ(first.course[kCourseBytes + 7], 16);
    TemplateSetFree(set);
}

TEST(TemplateBuild, ReadsOnlyVariantFiles) {
    std::string folder = suite_test::TempPath("variants");
    std::filesystem::create_directories(folder);
    const char *svg =
        "<svg><path id=\"kvg:05b57-s1\" d=\"M10,10 L50,10\"/>"
        "<path id=\"kvg:05b57-s2\" d=\"M30,0 L30,60\"/></svg>";
    // The contents are the same in each file, so the name alone decides: only the first has a code
    // point, a variant name and the svg extension.
    for (const char *name : {"05b57-Kaisho.svg", "05b57.svg", "junk.svg", "05b57-HzFst.txt"})
        suite_test::WriteFile(folder + "/" + name, svg);
    std::vector<KanjiVGVariant> variants;
    std::string error;
    ASSERT_TRUE(ReadKanjiVGVariantFolder(folder, variants, error)) << error;
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_EQ(variants[0].character.code_point, 0x5b57u);
    EXPECT_EQ(variants[0].name, "Kaisho");
    EXPECT_EQ(variants[0].character.strokes.size(), 2u);
    auto selected = SelectVariants(variants);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].code, 0x8e9a);  // 字 in Shift JIS
    EXPECT_FALSE(ReadKanjiVGVariantFolder(folder + "/missing", variants, error));
}

}  // namespace
