// Runs of the built visorder for the tests that check its output in a
// chosen locale.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

// Whether `locale` is installed here; the failure says how to install it.
testing::AssertionResult locale_installed(const char *locale);

// visorder with `arguments` on `input` in `locale`.
suite_test::RunResult run_in_locale(const char *locale, std::vector<std::string> arguments,
                                    std::string input);
