// For the targets whose code reports damaged input on every run (the
// recognizer's ReportError lines), which would fill the fuzzer's log: the C
// stream stderr goes to /dev/null. libFuzzer and the sanitizers write their
// reports through their own handle on file descriptor 2, so those still
// show. Included by one source file of a target, it is that target's
// LLVMFuzzerInitialize.
#pragma once

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FILE *sink = fopen("/dev/null", "w");
    if (sink != nullptr) {
        stderr = sink;
    }
    return 0;
}
