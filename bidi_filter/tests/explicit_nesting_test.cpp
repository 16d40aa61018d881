// Which embeddings, overrides and isolates, and which of the PDF and PDI
// that close them, are ignored past the nesting bound.
#include "explicit_nesting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A sequence written as words: COUNT times a letter, e an embedding, i an
// isolate, p a PDF, d a PDI, x a letter ("60e i d"). The result lists the
// same letters, an ignored control as '-'.
std::string ignored_in(const std::string &words) {
    std::vector<FriBidiCharType> types;
    std::string letters;
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        int count = 1;
        if (word.size() > 1)
            count = std::stoi(word.substr(0, word.size() - 1));
        char kind = word.back();
        FriBidiCharType type = kind == 'e'   ? FRIBIDI_TYPE_RLE
                               : kind == 'i' ? FRIBIDI_TYPE_LRI
                               : kind == 'p' ? FRIBIDI_TYPE_PDF
                               : kind == 'd' ? FRIBIDI_TYPE_PDI
                                             : FRIBIDI_TYPE_LTR;
        for (int i = 0; i < count; i++) {
            types.push_back(type);
            letters += kind;
        }
    }
    ignore_deep_nesting(types.data(), static_cast<int>(types.size()));
    for (size_t i = 0; i < types.size(); i++)
        if (types[i] == FRIBIDI_TYPE_BN)
            letters[i] = '-';
    return letters.substr(letters.size() > 8 ? letters.size() - 8 : 0);
}

TEST(VisorderNesting, InitiatorsPastTheBoundAndWhatClosesThemAreIgnored) {
    static_assert(max_explicit_nesting == 60, "the cases count to 60");
    struct nesting_case {
        const char *words;
        const char *last_eight;  // the last eight letters, '-' where ignored
    };
    const nesting_case cases[] = {
        {"60e x p", "eeeeeexp"},         // at the bound nothing is ignored
        {"61e x p p", "eeee-x-p"},       // the 61st and its PDF; the next PDF closes a kept one
        {"60e i x d p", "eeee-x-p"},     // an isolate past the bound and its PDI
        {"60e i p x d p", "eee--x-p"},   // a PDF inside an ignored isolate closes nothing
        {"59e i e x d p", "eeei-xdp"},   // a kept PDI closes the ignored embedding inside it
        {"60e 2i e d d x", "ee-----x"},  // inside an ignored isolate everything is ignored
        {"x d p x", "xdpx"},             // terminators that close nothing stay
        {"100i 40d x", "-------x"},      // each PDI past the bound closes an ignored isolate
    };
    for (const nesting_case &c : cases)
        EXPECT_EQ(ignored_in(c.words), c.last_eight) << c.words;
}

}  // namespace
