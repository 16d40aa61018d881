// A GoogleTest fixture with a folder of its own: one in TempFolder(), named
// for the running test and made before it starts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_files.h"

namespace suite_test {

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = TempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }

    // A path in the test's folder.
    std::string Path(const std::string &name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

}  // namespace suite_test
