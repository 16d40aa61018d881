// zinnia behind the same line protocol as strokematch, for the benchmark:
// reads blocks of stroke lines (x y x y ..., a line without a point ends a
// block) and answers each block with the five best characters on one line,
// flushed at once.
//
// usage: zinnia_lines MODEL
#include <zinnia.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char **argv) {
    if (argc != 2) {
        fputs("usage: zinnia_lines MODEL\n", stderr);
        return 2;
    }
    zinnia_recognizer_t *recognizer = zinnia_recognizer_new();
    if (!zinnia_recognizer_open(recognizer, argv[1])) {
        fprintf(stderr, "zinnia_lines: %s\n", zinnia_recognizer_strerror(recognizer));
        return 1;
    }
    zinnia_character_t *character = zinnia_character_new();
    std::string line;
    size_t stroke = 0;
    auto reset = [&] {
        zinnia_character_clear(character);
        zinnia_character_set_width(character, 256);
        zinnia_character_set_height(character, 256);
        stroke = 0;
    };
    reset();
    while (std::getline(std::cin, line)) {
        std::istringstream numbers(line);
        long x, y;
        bool any = false;
        while (numbers >> x >> y) {
            zinnia_character_add(character, stroke, static_cast<int>(x), static_cast<int>(y));
            any = true;
        }
        if (any) {
            stroke++;
            continue;
        }
        if (stroke > 0) {
            zinnia_result_t *result = zinnia_recognizer_classify(recognizer, character, 5);
            if (result != nullptr) {
                for (size_t k = 0; k < zinnia_result_size(result); k++) {
                    fputs(zinnia_result_value(result, k), stdout);
                }
                zinnia_result_destroy(result);
            }
            fputc('\n', stdout);
            fflush(stdout);
        }
        reset();
    }
    zinnia_character_destroy(character);
    zinnia_recognizer_destroy(recognizer);
    return 0;
}
