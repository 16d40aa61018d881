/*
 * Checks the way from SVG path data to stroke points. The first tests give path strings to
 * ParseSvgPath and compare the points; the later ones read whole KanjiVG documents, where strokes
 * have to be found, ordered and parsed, and decode the code point in a file name. Refused input
 * must also come with an error text.
 */
#include "svg_path.h"

#include <gtest/gtest.h>

#include "kanjivg_reader.h"

namespace {

// A failed parse is recorded but doesn't stop the test, so callers check the number of points
// before they index.
std::vector<PathPoint> Parse(const char *d) {
    std::vector<PathPoint> points;
    std::string error;
    EXPECT_TRUE(ParseSvgPath(d, points, error)) << d << ": " << error;
    return points;
}

void ExpectPoint(PathPoint p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(SvgPath, LinesAbsoluteRelativeAndImplicit) {
    // Straight commands add one point each. H and v change one coordinate and keep the other: H5
    // goes from (30,30) to (5,30), v-5 on to (5,25).
    auto p = Parse("M10,20 L30,20 l0,10 H5 v-5 h1");
    ASSERT_EQ(p.size(), 6u);
    ExpectPoint(p[1], 30, 20);
    ExpectPoint(p[2], 30, 30);
    ExpectPoint(p[3], 5, 30);
    ExpectPoint(p[4], 5, 25);
    ExpectPoint(p[5], 6, 25);
    // Pairs after a moveto are linetos, relative after a lowercase m.
    auto q = Parse("m1 1 2 2 3 3");
    ASSERT_EQ(q.size(), 3u);
    // Each pair is added to the point before: (1,1), then (3,3), then (6,6).
    ExpectPoint(q[2], 6, 6);
}

TEST(SvgPath, CompactNumbers) {
    // "1.5.5" is 1.5 and .5; "3-2" is 3 and -2; exponents are read.
    auto p = Parse("M1.5.5L3-2l1e1,-.5E1");
    ASSERT_EQ(p.size(), 3u);
    ExpectPoint(p[0], 1.5, 0.5);
    ExpectPoint(p[1], 3, -2);
    // 1e1 is 10 and -.5E1 is -5, relative to (3,-2).
    ExpectPoint(p[2], 13, -7);
}

TEST(SvgPath, CurvesEndOnTheirEndPoints) {
    auto p = Parse("M0,0c10,0,20,10,20,20s0,20,-20,20");
    ExpectPoint(p.back(), 0, 40);
    // The S control point reflects the previous one: the curve leaves (20,20)
    // going down, so the sample just after it lies below it.
    size_t joint = (p.size() - 1) / 2;
    // Both curves add the same number of samples after the starting point, so the middle index is
    // where the first one ends. Its last control point (20,10) reflects to (20,30), straight
    // below.
    ExpectPoint(p[joint], 20, 20);
    EXPECT_GT(p[joint + 1].y, 20);
    EXPECT_NEAR(p[joint + 1].x, 20, 0.5);
    auto q = Parse("M0,0Q10,10,20,0T40,0");
    ExpectPoint(q.back(), 40, 0);
    auto z = Parse("M1,1L5,1L5,5z");
    // z adds the starting point of the path again.
    ExpectPoint(z.back(), 1, 1);
}

TEST(SvgPath, MalformedDataIsRefused) {
    // Among these are a path that doesn't start with a moveto, half a coordinate pair, an arc,
    // numbers after z, and 1e999, which is too large for a double.
    const char *bad[] = {
        "",      "   ",      "L1,2",   "10,10",    "M1",      "M1,2C3,4,5", "M1,2A1,1,0,0,1,5,5",
        "M1,2X", "M1,2z3,4", "M--1,2", "M1,2L.,3", "M1e999,2"};
    for (const char *d : bad) {
        std::vector<PathPoint> points;
        std::string error;
        EXPECT_FALSE(ParseSvgPath(d, points, error)) << d;
        EXPECT_FALSE(error.empty()) << d;
    }
}

TEST(KanjiVGReader, StrokesInTheOrderOfTheirNumbers) {
    const char *plain = R"(<svg><g id="kvg:04e03">
    <path id="kvg:04e03-s2" kvg:type="x" d="M50,10L50,90"/>
    <path id="kvg:04e03-s1" d="M10,50L90,50"/>
  </g></svg>)";
    // Only <path> elements are strokes: not one in a comment or a CDATA
    // section, not one whose name merely begins with "path"; '>' may stand
    // in an attribute value, a character reference in the path data.
    const char *xml = R"(<?xml version="1.0"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.0//EN" "http://www.w3.org/svg10.dtd" [
<!ATTLIST g kvg:element CDATA #IMPLIED>
]>
<svg><!-- <path id="kvg:x-s9" d="M1,1L2,2"/> -->
  <pathology d="M5,5L6,6"/>
  <path id="kvg:04e03-s2" kvg:type="a>b" d="M50,10&#10;L50,90"/>
  <path id="kvg:04e03-s1" d='M10,50L90,50'/>
  <![CDATA[ <path d="M3,3L4,4"/> ]]>
</svg>)";
    // Both texts hold stroke 2 before stroke 1, so the order must come from the number in the id.
    // &#10; is a newline, which separates the commands like a blank.
    for (const char *svg : {plain, xml}) {
        std::vector<StrokePath> strokes;
        std::string error;
        ASSERT_TRUE(ReadKanjiVGStrokes(svg, strokes, error)) << error;
        ASSERT_EQ(strokes.size(), 2u) << svg;
        ExpectPoint(strokes[0][0], 10, 50);
        ExpectPoint(strokes[1][0], 50, 10);
        ExpectPoint(strokes[1].back(), 50, 90);
    }
}

TEST(KanjiVGReader, MalformedFiles) {
    std::vector<StrokePath> strokes;
    std::string error;
    EXPECT_FALSE(ReadKanjiVGStrokes(R"(<path id="a-s1" d="M1">)", strokes, error));
    // The message names the stroke whose path data is at fault.
    EXPECT_NE(error.find("stroke 1"), std::string::npos);
    struct Case {
        const char *svg, *error;
    } bad[] = {
        {"<svg></svg>", "no stroke path"},
        {"<svg><path id=\"a\"/></svg>", "<path> element without path data"},
        {"<svg><path d=\"M1,1L2,2\"></svg>", "line 1: mismatched tag"},
        {"<svg><path d=\"M1,1L2,2\"/>", "line 1: no element found"},
        {"<!DOCTYPE svg [<!ENTITY a \"M1,1L2,2\">]><svg><path d=\"&a;\"/></svg>",
         "entity declarations are not read"},
        {"<svg><path d=\"M1,1L2,2\" d=\"M3,3\"/></svg>", "line 1: duplicate attribute"},
    };
    for (const Case &c : bad) {
        EXPECT_FALSE(ReadKanjiVGStrokes(c.svg, strokes, error)) << c.svg;
        EXPECT_EQ(error, c.error) << c.svg;
    }
}

TEST(KanjiVGReader, FileNames) {
    EXPECT_EQ(KanjiVGFileCodePoint("05b57.svg"), U'字');
    EXPECT_EQ(KanjiVGFileCodePoint("030a2.svg"), U'ア');
    // The result is 0 unless the name is exactly five lowercase hex digits and .svg.
    EXPECT_EQ(KanjiVGFileCodePoint("05b57-Kaisho.svg"), 0u);
    EXPECT_EQ(KanjiVGFileCodePoint("05B57.svg"), 0u);
    EXPECT_EQ(KanjiVGFileCodePoint("5b57.svg"), 0u);
    EXPECT_EQ(KanjiVGFileCodePoint("05b57.xml"), 0u);
}

}  // namespace
