// quilm_run.h - quilm of this build on a fixed day, through the shared runner.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "program_run.h"

// Options for a run under faketime on `today` ("YYYY-MM-DD") with LC_ALL set
// to `locale`.
inline suite_test::RunOptions QuilmOn(const std::string &today, const std::string &locale = "C") {
    suite_test::RunOptions options;
    options.today = today;
    options.locale = locale;
    return options;
}

inline suite_test::RunResult RunQuilm(std::vector<std::string> args,
                                      suite_test::RunOptions options = QuilmOn("2026-09-14")) {
    options.args = std::move(args);
    return suite_test::Run("quilm", options);
}
