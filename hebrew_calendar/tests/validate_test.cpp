// Pages checked against the HTML 4.01 Strict DTD with OpenSP's onsgmls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "quilm_run.h"
#include "test_files.h"

namespace {

const std::string dtd_dir = "/usr/share/sgml/html/dtd/4.01";

// Needs both the program and the DTD file; the tests below skip when either is missing.
bool validator_present() {
    struct stat info;
    return suite_test::CommandExists("onsgmls") &&
           stat((dtd_dir + "/strict.dtd").c_str(), &info) == 0;
}

// onsgmls's error lines for `html`; empty when the page is valid.
suite_test::RunResult validate(const std::string &html, const std::string &name) {
    std::string path = suite_test::TempPath(name + ".html");
    suite_test::WriteFile(path, html);
    suite_test::RunOptions options;
    // -s suppresses the normal output, leaving just the messages, and -c names the catalog that
    // maps the page's public identifier to the local DTD. The SGML declaration must come before
    // the page, since onsgmls reads its files in order.
    options.args = {"onsgmls", "-s", "-c", dtd_dir + "/catalog", dtd_dir + "/HTML4.decl", path};
    options.environment = {{"SP_CHARSET_FIXED", "YES"}, {"SP_ENCODING", "UTF-8"}};
    return suite_test::RunProgram("/usr/bin/env", options);
}

TEST(QuilmValidation, PagesAreValidHtml401Strict) {
    if (!validator_present())
        GTEST_SKIP() << "onsgmls or the HTML 4.01 DTD (sgml-data) missing";
    const suite_test::RunOptions day = QuilmOn("2026-09-14");
    const std::vector<std::string> pages[] = {{"-h", "9", "2026"},
                                              {"-h", "-i", "9", "2026"},
                                              {"-h", "2026"},
                                              {"-h", "-i", "-d", "5787"},
                                              // With the events of every day in the cells.
                                              {"-h", "-e", "-L", "Jerusalem", "2026"},
                                              {"-h", "-e", "-d", "-L", "40.7,-74", "-y", "5787"}};
    for (const auto &args : pages) {
        std::string name = "valid";
        // Cutting at the comma turns "40.7,-74" into "40.7", so the last page is named
        // valid_-h_-e_-d_-L_40.7_-y_5787.
        for (const std::string &arg : args)
            name += "_" + arg.substr(0, arg.find(','));
        suite_test::RunResult page = RunQuilm(args, day);
        suite_test::RunResult check = validate(page.out, name);
        EXPECT_EQ(check.status, 0) << name << ":\n" << check.err;
        // Checked besides the status so that a message that leaves the status at 0 fails the test
        // too.
        EXPECT_EQ(check.err, "") << name;
    }
    // Hebrew names are text like any other.
    if (suite_test::LocaleAvailable("he_IL.UTF-8")) {
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"-h", "2026"}, {"-h", "-e", "-L", "Jerusalem", "2026"}}) {
            suite_test::RunResult page = RunQuilm(args, QuilmOn("2026-09-14", "he_IL.UTF-8"));
            // The argument count tells the two pages apart: valid_hebrew2 and valid_hebrew5.
            EXPECT_EQ(validate(page.out, "valid_hebrew" + std::to_string(args.size())).err, "");
        }
    }
}

// Shows that validate does report errors; without that, the empty results expected above would
// prove nothing.
TEST(QuilmValidation, ValidatorCatchesABrokenPage) {
    if (!validator_present())
        GTEST_SKIP() << "onsgmls or the HTML 4.01 DTD (sgml-data) missing";
    std::string html = RunQuilm({"-h", "9", "2026"}, QuilmOn("2026-09-14")).out;
    // Removes the first closing tag, 8 characters long. If the page had none, erase would throw
    // and the test would fail.
    html.erase(html.find("</table>"), 8);
    suite_test::RunResult check = validate(html, "broken");
    EXPECT_NE(check.status, 0);
    // HTML's SGML declaration folds element names to upper case, so the message says TABLE
    // although the page writes table.
    EXPECT_NE(check.err.find("TABLE"), std::string::npos) << check.err;
}

}  // namespace
