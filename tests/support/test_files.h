// Files, text and machine facts that the test suites share.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace suite_test {

std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &text);

// A folder of this test process under the system's temporary folder, made
// on first use and removed with everything in it when the process exits.
const std::string &TempFolder();
// A path in TempFolder().
std::string TempPath(const std::string &name);

// A character device that a test may hand to a program as a file it must
// refuse to replace: as root a null device of the test's own in
// TempFolder() (so that a program that does replace it harms nothing), else
// /dev/null, which only root can replace.
std::string DeviceToRefuse();

// Lines of `text`, split at line feeds (a final line feed ends the last line).
std::vector<std::string> SplitLines(const std::string &text);
// How often `needle` occurs in `text`, without overlaps.
size_t CountOf(const std::string &text, const std::string &needle);

// Whether `locale` can be set on this machine.
bool LocaleAvailable(const char *locale);
// Whether `name` is a command on PATH.
bool CommandExists(const std::string &name);

// Whether this build runs under AddressSanitizer.
constexpr bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace suite_test
