// Pages checked against the HTML 4.01 Strict DTD with OpenSP's onsgmls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_quilm.h"

namespace {

const std::string dtd_dir = "/usr/share/sgml/html/dtd/4.01";

bool validator_present() {
    struct stat info;
    return command_exists("onsgmls") && stat((dtd_dir + "/strict.dtd").c_str(), &info) == 0;
}

// onsgmls's error lines for `html`; empty when the page is valid.
RunResult validate(const std::string &html, const std::string &name) {
    std::string path = test_output_dir() + "/" + name + ".html";
    std::ofstream(path, std::ios::binary) << html;
    return run_program({"env", "SP_CHARSET_FIXED=YES", "SP_ENCODING=UTF-8", "onsgmls", "-s", "-c",
                        dtd_dir + "/catalog", dtd_dir + "/HTML4.decl", path},
                       "");
}

TEST(QuilmValidation, PagesAreValidHtml401Strict) {
    if (!validator_present())
        GTEST_SKIP() << "onsgmls or the HTML 4.01 DTD (sgml-data) missing";
    RunSettings day{"2026-09-14"};
    const std::vector<std::string> pages[] = {
        {"-h", "9", "2026"}, {"-h", "-i", "9", "2026"}, {"-h", "2026"}, {"-h", "-i", "-d", "5787"}};
    for (const auto &args : pages) {
        std::string name = "valid";
        for (const std::string &arg : args)
            name += "_" + arg;
        RunResult page = run_quilm(args, day);
        RunResult check = validate(page.out, name);
        EXPECT_EQ(check.status, 0) << name << ":\n" << check.err;
        EXPECT_EQ(check.err, "") << name;
    }
    // Hebrew names are text like any other.
    if (locale_exists("he_IL.UTF-8")) {
        RunResult page = run_quilm({"-h", "2026"}, {"2026-09-14", "he_IL.UTF-8"});
        EXPECT_EQ(validate(page.out, "valid_hebrew").err, "");
    }
}

TEST(QuilmValidation, ValidatorCatchesABrokenPage) {
    if (!validator_present())
        GTEST_SKIP() << "onsgmls or the HTML 4.01 DTD (sgml-data) missing";
    std::string html = run_quilm({"-h", "9", "2026"}, {"2026-09-14"}).out;
    html.erase(html.find("</table>"), 8);
    RunResult check = validate(html, "broken");
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.err.find("TABLE"), std::string::npos) << check.err;
}

}  // namespace
