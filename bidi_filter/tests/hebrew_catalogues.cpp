/*
 * Has a Python script write one form of the Hebrew text to a temporary file, reads that file back,
 * and keeps the text for the rest of the process, so the script runs once for each form.
 */
#include "hebrew_catalogues.h"

#include <cstdlib>
#include <stdexcept>

#include "test_files.h"

namespace {

std::string catalogue_text(const std::string &mode) {
    std::string path = suite_test::TempPath("hebrew-" + mode + ".txt");
    std::string command = std::string("python3 ") + SUITE_SOURCE_DIR +
                          "/bench/visorder/hebrew_catalogues.py " + mode + " " + path;
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("cannot read the Hebrew catalogues: " + command +
                                 " (scripts/install-deps installs them)");
    std::string text = suite_test::ReadFile(path);
    if (text.size() < 10000)
        throw std::runtime_error("too little Hebrew text from " + command);
    return text;
}

}  // namespace

const std::string &HebrewTranslations() {
    // Built on the first call; if that throws, the next call runs the script again.
    static const std::string text = catalogue_text("text");
    return text;
}

const std::string &HebrewCatalogues() {
    static const std::string text = catalogue_text("po");
    return text;
}
