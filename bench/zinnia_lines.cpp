// zinnia behind strokematch's line protocol, for the benchmarks: reads
// blocks of stroke lines (x y x y ..., a line without a point ends a block)
// and answers each block with zinnia's five best characters on one line, in
// UTF-8 separated by blanks, flushed at once. With -t it also writes the
// processor time spent recognising to standard error at the end, as
// "seconds S drawings N".
//
// usage: zinnia_lines [-t] MODEL
#include <zinnia.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

int main(int argc, char **argv) {
    bool timing = argc == 3 && std::strcmp(argv[1], "-t") == 0;
    if (argc != 2 && !timing) {
        std::fputs("usage: zinnia_lines [-t] MODEL\n", stderr);
        return 2;
    }
    std::unique_ptr<zinnia::Recognizer> recognizer(zinnia::Recognizer::create());
    if (!recognizer->open(argv[argc - 1])) {
        std::fprintf(stderr, "zinnia_lines: %s\n", recognizer->what());
        return 1;
    }
    std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
    size_t strokes = 0;
    double seconds = 0;
    size_t drawings = 0;
    auto reset = [&] {
        character->clear();
        character->set_width(256);
        character->set_height(256);
        strokes = 0;
    };
    auto answer = [&] {
        std::clock_t start = std::clock();
        std::unique_ptr<zinnia::Result> result(recognizer->classify(*character, 5));
        seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        for (size_t i = 0; result && i < result->size(); ++i)
            std::cout << (i ? " " : "") << result->value(i);
        std::cout << std::endl;
        ++drawings;
        reset();
    };
    reset();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream numbers(line);
        int x, y;
        bool any = false;
        while (numbers >> x >> y) {
            character->add(strokes, x, y);
            any = true;
        }
        if (any)
            strokes++;
        else if (strokes > 0)
            answer();
    }
    if (strokes > 0)
        answer();
    if (timing)
        std::fprintf(stderr, "seconds %.6f drawings %zu\n", seconds, drawings);
    return 0;
}
