/*
 * Checks that a locale is present and runs visorder in one, both through the suite_test helpers.
 * run_in_locale does not look for the locale itself, so that check is left to the caller.
 */
#include "visorder_run.h"

#include <utility>

#include "test_files.h"

testing::AssertionResult locale_installed(const char *locale) {
    if (suite_test::LocaleAvailable(locale))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "locale " << locale << " is missing (scripts/install-deps generates it)";
}

suite_test::RunResult run_in_locale(const char *locale, std::vector<std::string> arguments,
                                    std::string input) {
    suite_test::RunOptions options;
    options.args = std::move(arguments);
    options.input = std::move(input);
    options.locale = locale;
    return suite_test::Run("visorder", options);
}
