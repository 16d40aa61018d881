#include "run_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string &TempFolder() {
    static std::string folder = [] {
        char name[] = "/tmp/strokematch-test-XXXXXX";
        const char *made = mkdtemp(name);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

}  // namespace

std::string StrokematchPath() {
    const char *bin = getenv("SUITE_BIN");
    return std::string(bin != nullptr ? bin : ".") + "/strokematch";
}

std::string TempPath(const std::string &name) {
    return TempFolder() + "/" + name;
}

ProgramResult RunStrokematch(const std::vector<std::string> &args, const std::string &input) {
    static int serial = 0;
    std::string stem = TempPath("run" + std::to_string(serial++));
    std::string in_path = stem + ".in";
    std::string out_path = stem + ".out";
    std::string err_path = stem + ".err";
    {
        std::ofstream in(in_path, std::ios::binary);
        in << input;
    }
    std::string program = StrokematchPath();
    std::vector<char *> argv;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string &arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    ProgramResult result;
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(in_path.c_str(), O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.max_rss_kb = usage.ru_maxrss;
    }
    result.out = ReadAll(out_path);
    result.err = ReadAll(err_path);
    unlink(in_path.c_str());
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    return result;
}
