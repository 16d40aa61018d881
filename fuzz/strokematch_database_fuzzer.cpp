// Database loader and scorer on hostile bytes: the input is a drawing and a
// database file (drawing_and_file.h). Every section is scored through its
// index and byte by byte, which must agree.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drawing_and_file.h"
#include "recognizer.h"
#include "stroke_database.h"
#include "stroke_input.h"
#include "stroke_scorer.h"

namespace {

// The picks and diagnostics of one scoring of entries.
struct Outcome {
    uint32_t count;
    Score scores[kPickLimit];
    size_t offsets[kPickLimit];
    char *err;
    size_t err_size;
};

Outcome ScoreEntries(const uint8_t *entries, const SectionIndex *index, const InputStroke *strokes,
                     int n) {
    Outcome outcome = {};
    FILE *sink = stderr;
    stderr = open_memstream(&outcome.err, &outcome.err_size);
    if (stderr == nullptr) {
        abort();
    }
    StrokeScorer *scorer = StrokeScorerNew(entries, strokes, n);
    StrokeScorerProcessWith(scorer, -1, OfferPick, index);
    if (scorer != nullptr) {
        outcome.count = scorer->pick_count;
        for (uint32_t k = 0; k < scorer->pick_count; k++) {
            outcome.scores[k] = scorer->picks[k].score;
            outcome.offsets[k] = static_cast<size_t>(scorer->picks[k].entry - entries);
        }
    }
    TopPicks *picks = StrokeScorerTopPicks(scorer);
    StrokeScorerFree(scorer);
    if (picks != nullptr) {
        for (uint32_t k = 0; k < picks->count; k++) {
            if (picks->strings[k] == nullptr) {
                abort();
            }
        }
        free(picks);
    }
    fclose(stderr);
    stderr = sink;
    return outcome;
}

// Scores section n against the drawn strokes, taken round again as often as
// needed to make n strokes: through the section's index, and byte by byte
// from a copy of it (entries never reach past the first zero byte). Both
// must give the same picks and the same diagnostics.
void ScoreSection(Recognizer *recognizer, const InputStroke *drawn, int drawn_count, int n) {
    const uint8_t *section = StrokeDatabaseSection(n);
    if (section == nullptr || drawn_count == 0) {
        return;
    }
    static InputStroke strokes[kMaxStrokes];
    for (int s = 0; s < n; s++) {
        strokes[s] = drawn[s % drawn_count];
    }
    size_t length = strlen(reinterpret_cast<const char *>(section)) + 1;
    uint8_t *copy = static_cast<uint8_t *>(malloc(length));
    if (copy == nullptr) {
        return;
    }
    memcpy(copy, section, length);
    Outcome indexed = ScoreEntries(section, RecognizerSectionIndex(recognizer, n), strokes, n);
    Outcome bytes = ScoreEntries(copy, nullptr, strokes, n);
    bool same = indexed.count == bytes.count && indexed.err_size == bytes.err_size &&
                memcmp(indexed.err, bytes.err, bytes.err_size) == 0;
    for (uint32_t k = 0; same && k < indexed.count; k++) {
        same = indexed.scores[k] == bytes.scores[k] && indexed.offsets[k] == bytes.offsets[k];
    }
    if (!same) {
        abort();
    }
    free(indexed.err);
    free(bytes.err);
    free(copy);
}

}  // namespace

// Hostile sections make ScoreEntry report damaged entries on every run:
// stderr goes to /dev/null (or, while a section is scored, to memory).
#include "quiet_stderr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    DrawingAndFile parts;
    if (!SplitDrawingAndFile(data, size, parts)) {
        return 0;
    }
    int fd = memfd_create("strokedb", 0);
    if (fd < 0) {
        return 0;
    }
    if (write(fd, parts.file, parts.file_size) == static_cast<ssize_t>(parts.file_size) &&
        lseek(fd, 0, SEEK_SET) == 0 && StrokeDatabaseRead(fd)) {
        static InputStroke drawn[kMaxStrokes];
        int count = ReadDrawing(parts, drawn);
        Recognizer recognizer;
        FILE *sink = fopen("/dev/null", "w");
        AnswerBlock(&recognizer, drawn, count, sink);
        fclose(sink);
        for (int n = 1; n <= kMaxStrokes; n++) {
            ScoreSection(&recognizer, drawn, count, n);
        }
        RecognizerRelease(&recognizer);
    }
    close(fd);
    StrokeDatabaseClear();
    return 0;
}
