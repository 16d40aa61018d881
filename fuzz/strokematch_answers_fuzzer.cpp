// strokematch's command line and answer modes on hostile bytes. The input
// is four parts, each but the last after a two-byte little-endian length:
// the arguments (one a line, after the program name), the drawn blocks,
// the template file and the database. The options are read as strokematch
// reads them; with a database argument every block is answered in the
// chosen mode (AnswerBlock, as RecognizeCharacter answers). With -u or -o
// each block gets exactly one answer line, and every code in it is a
// two-byte Shift JIS code.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "offered_codes.h"
#include "recognizer.h"
#include "stroke_database.h"
#include "stroke_input.h"
#include "stroke_templates.h"

namespace {

// The next part: a two-byte length, then that many bytes (or what is left).
std::string_view TakePart(std::string_view &data) {
    if (data.size() < 2) {
        data = {};
        return {};
    }
    size_t length = static_cast<uint8_t>(data[0]) | size_t{static_cast<uint8_t>(data[1])} << 8;
    data.remove_prefix(2);
    std::string_view part = data.substr(0, length);
    data.remove_prefix(part.size());
    return part;
}

bool LoadDatabase(std::string_view bytes) {
    int fd = memfd_create("strokedb", 0);
    if (fd < 0) {
        return false;
    }
    bool loaded = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  lseek(fd, 0, SEEK_SET) == 0 && StrokeDatabaseRead(fd);
    close(fd);
    return loaded;
}

// Checks the answers of a mode that answers every block.
void CheckAnswers(const std::string &answers, int blocks) {
    int lines = 0;
    size_t start = 0;
    for (size_t end; (end = answers.find('\n', start)) != std::string::npos; start = end + 1) {
        lines++;
        if ((end - start) % 2 != 0) {
            abort();
        }
        for (size_t k = start; k < end; k += 2) {
            if (!IsTwoByteShiftJis(static_cast<uint8_t>(answers[k]),
                                   static_cast<uint8_t>(answers[k + 1]))) {
                abort();
            }
        }
    }
    if (lines != blocks || start != answers.size()) {
        abort();
    }
}

}  // namespace

// Damaged entries are reported each time they are scored.
#include "quiet_stderr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    std::string arguments(TakePart(rest));
    std::string_view drawing = TakePart(rest);
    std::string_view template_bytes = TakePart(rest);
    std::string_view database = rest;

    std::vector<std::string> words = {"strokematch"};
    for (size_t start = 0; start <= arguments.size();) {
        size_t end = arguments.find('\n', start);
        if (end == std::string::npos) {
            end = arguments.size();
        }
        if (end > start || end < arguments.size()) {
            words.push_back(arguments.substr(start, end - start));
        }
        start = end + 1;
    }
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    Recognizer recognizer;
    int argc = static_cast<int>(words.size());
    int at = ReadOptions(argc, argv.data(), &recognizer);
    if (at < 1 || at > argc) {
        abort();
    }
    if (at == argc || !LoadDatabase(database)) {
        StrokeDatabaseClear();
        return 0;
    }
    if (recognizer.any_order) {
        recognizer.templates = TemplateSetParse(
            reinterpret_cast<const uint8_t *>(template_bytes.data()), template_bytes.size());
    }
    char *answers = nullptr;
    size_t answers_size = 0;
    FILE *output = open_memstream(&answers, &answers_size);
    FILE *input = fmemopen(const_cast<char *>(drawing.data()), drawing.size(), "r");
    int blocks = 0;
    if (output != nullptr && input != nullptr) {
        static InputStroke strokes[kMaxStrokes];
        int count = 0;
        while (ReadStrokeBlock(input, strokes, &count)) {
            AnswerBlock(&recognizer, strokes, count, output);
            blocks++;
        }
    }
    if (input != nullptr) {
        fclose(input);
    }
    if (output != nullptr) {
        fclose(output);
        if (recognizer.distinct || recognizer.any_order) {
            CheckAnswers(std::string(answers, answers_size), blocks);
        }
        free(answers);
    }
    RecognizerRelease(&recognizer);
    StrokeDatabaseClear();
    return 0;
}
