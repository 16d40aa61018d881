/*
 * Gives the tests file access, a temporary folder, text helpers and checks of the machine they run
 * on. The folder is created by the first call of TempFolder, directly or through TempPath or
 * DeviceToRefuse, and is held by a static object whose destructor removes it at normal exit. File
 * errors and failure to create the folder are thrown as std::runtime_error, while the checks for
 * locales and commands answer with a bool.
 */
#include "test_files.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace suite_test {
namespace {

// Removes the temporary folder when the test process ends normally.
struct FolderOwner {
    std::string path;
    // Recorded at creation, because a forked child has a copy of this object and may run its
    // destructor too.
    pid_t owner = getpid();
    ~FolderOwner() {
        std::error_code ignored;
        if (!path.empty() && getpid() == owner)  // not in a forked child
            std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    // An empty file sets the failure flag of the text stream, but the result is still the empty
    // string.
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

const std::string &TempFolder() {
    static FolderOwner folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "suite-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern then holds the real path.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        // The object is built directly in the static variable; a temporary copy would delete the
        // folder when destroyed.
        return FolderOwner{pattern};
    }();
    return folder.path;
}

std::string TempPath(const std::string &name) {
    return TempFolder() + "/" + name;
}

std::vector<std::string> SplitLines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Stopping at the end of the text means that "a\n" yields one line and an empty text none.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

size_t CountOf(const std::string &text, const std::string &needle) {
    if (needle.empty())
        return 0;
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + needle.size()))
        count++;
    return count;
}

bool LocaleAvailable(const char *locale) {
    const char *previous = std::setlocale(LC_CTYPE, nullptr);
    // Copied because the next setlocale call may overwrite the string that the previous one
    // returned.
    std::string saved = previous != nullptr ? previous : "C";
    bool available = std::setlocale(LC_CTYPE, locale) != nullptr;
    std::setlocale(LC_CTYPE, saved.c_str());
    return available;
}

bool CommandExists(const std::string &name) {
    const char *path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string DeviceToRefuse() {
    if (geteuid() != 0)
        return "/dev/null";
    std::string path = TempPath("null-device");
    struct stat status;
    // A node left by an earlier call in this process is reused, as mknod would fail on an existing
    // path.
    if (stat(path.c_str(), &status) != 0 && mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        throw std::runtime_error("cannot make " + path);
    return path;
}

}  // namespace suite_test
