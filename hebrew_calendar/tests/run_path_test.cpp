// Where quilm finds libovrin: its run path, in the build tree and installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "quilm_run.h"
#include "test_files.h"

namespace {

// The RUNPATH of `binary` as readelf shows it, split at colons; empty when
// it has none.
std::vector<std::string> run_path(const std::string &binary) {
    suite_test::RunOptions options;
    options.args = {"-d", binary};
    suite_test::RunResult r = suite_test::RunProgram("/usr/bin/readelf", options);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string label = "Library runpath: [";
    size_t start = r.out.find(label);
    if (start == std::string::npos)
        return {};
    start += label.size();
    std::string value = r.out.substr(start, r.out.find(']', start) - start);
    std::vector<std::string> elements;
    size_t from = 0;
    for (size_t colon; (colon = value.find(':', from)) != std::string::npos; from = colon + 1)
        elements.push_back(value.substr(from, colon - from));
    elements.push_back(value.substr(from));
    return elements;
}

std::string folder_of(const std::string &path) {
    return path.substr(0, path.rfind('/'));
}

// Every element is a folder that holds libovrin, named relative to the
// binary ($ORIGIN) or absolutely; none is empty (the current folder).
void expect_sound_run_path(const std::string &binary) {
    std::vector<std::string> elements = run_path(binary);
    ASSERT_FALSE(elements.empty()) << binary << " has no run path";
    bool finds_library = false;
    for (const std::string &element : elements) {
        EXPECT_FALSE(element.empty()) << binary << ": an empty run path element";
        std::string folder = element;
        if (folder.rfind("$ORIGIN", 0) == 0)
            folder = folder_of(binary) + folder.substr(7);
        EXPECT_EQ(folder.rfind('/', 0), 0u) << binary << ": relative element " << element;
        finds_library = finds_library || access((folder + "/libovrin.so.1").c_str(), R_OK) == 0;
    }
    EXPECT_TRUE(finds_library) << binary;
}

TEST(QuilmRunPath, BuildTreeQuilmHasNoEmptyElement) {
    expect_sound_run_path(suite_test::ProgramPath("quilm"));
}

TEST(QuilmRunPath, InstalledQuilmFindsTheInstalledLibrary) {
    const std::string prefix = suite_test::TempPath("prefix");
    suite_test::RunOptions install;
    install.args = {"--install", QUILM_BUILD_DIR, "--prefix", prefix};
    suite_test::RunResult installed = suite_test::RunProgram(CMAKE_COMMAND, install);
    ASSERT_EQ(installed.status, 0) << installed.err;
    const std::string quilm = prefix + "/bin/quilm";
    expect_sound_run_path(quilm);
    // Run from a folder of its own, with nothing pointing at the build tree.
    suite_test::RunOptions options = QuilmOn("2026-09-14");
    options.directory = suite_test::TempFolder();
    options.args = {"9", "2026"};
    suite_test::RunResult r = suite_test::RunProgram(quilm, options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, RunQuilm({"9", "2026"}).out);
}

}  // namespace
