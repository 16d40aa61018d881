// make_test_db OUT: writes the stroke database described by the readable
// entries on standard input (see test_database.h) to the file OUT.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "test_database.h"
#include "test_files.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        fputs("usage: make_test_db OUT < entries\n", stderr);
        return 2;
    }
    std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    try {
        suite_test::WriteFile(argv[1], testdb::Database(text));
    } catch (const std::exception &e) {
        fprintf(stderr, "make_test_db: %s\n", e.what());
        return 1;
    }
    return 0;
}
