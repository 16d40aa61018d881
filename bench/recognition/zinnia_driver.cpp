// Feeds drawn characters in strokematch's stroke lines to zinnia and writes
// its five best candidates per drawing, one line each, in UTF-8 separated by
// blanks; the processor time of recognition goes to standard error.
//
//   zinnia_driver MODEL < drawings.strokes > answers.txt
#include <zinnia.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Loads a model, then reads standard input line by line, gathering strokes until a line without
// points closes the drawing. The answer lambda classifies the gathered strokes, prints one line
// and empties the list for the next drawing. The totals go to standard error at the end, apart
// from the answers.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zinnia_driver MODEL\n");
        return 2;
    }
    std::unique_ptr<zinnia::Recognizer> recognizer(zinnia::Recognizer::create());
    if (!recognizer->open(argv[1])) {
        std::fprintf(stderr, "zinnia_driver: %s\n", recognizer->what());
        return 1;
    }
    std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
    std::vector<std::vector<std::pair<int, int>>> strokes;
    std::string line;
    double seconds = 0;
    size_t drawings = 0;
    auto answer = [&]() {
        // Filling the character counts towards the time as well as classifying it; parsing the
        // input, printing and loading the model don't.
        std::clock_t start = std::clock();
        character->clear();
        character->set_width(256);
        character->set_height(256);
        for (size_t s = 0; s < strokes.size(); ++s)
            for (auto [x, y] : strokes[s])
                character->add(s, x, y);
        std::unique_ptr<zinnia::Result> result(recognizer->classify(*character, 5));
        seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        // A null result still yields an empty line, which keeps answers and drawings in step.
        for (size_t i = 0; result && i < result->size(); ++i)
            std::cout << (i ? " " : "") << result->value(i);
        std::cout << '\n';
        ++drawings;
        strokes.clear();
    };
    while (std::getline(std::cin, line)) {
        std::istringstream numbers(line);
        std::vector<std::pair<int, int>> points;
        int x, y;
        while (numbers >> x >> y)
            points.emplace_back(x, y);
        // Repeated blank lines produce no answer, since no strokes are waiting.
        if (points.empty()) {
            if (!strokes.empty())
                answer();
        } else {
            strokes.push_back(std::move(points));
        }
    }
    // Input may end without a blank line after the last drawing.
    if (!strokes.empty())
        answer();
    std::fprintf(stderr, "seconds %.6f drawings %zu\n", seconds, drawings);
    return 0;
}
