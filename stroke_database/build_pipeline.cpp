/*
 * Reads stroke outlines, character facts and optional variants, and turns them into a database
 * file and a template file beside it. The selected characters feed the sections, and both feed the
 * templates, so the steps depend on this order. Nothing is written until the inputs have been
 * read, and a failing step returns before the summary is filled.
 */
#include "build_pipeline.h"

#include <filesystem>
#include <map>
#include <vector>

#include "database_build.h"
#include "drawn_count_build.h"
#include "kanjidic.h"
#include "kanjivg_reader.h"
#include "template_build.h"
#include "whole_file.h"

bool BuildDatabaseFiles(const BuildRequest &request, BuildSummary &summary, std::string &error) {
    std::string folder = request.kanjivg, variant_folder = request.variants;
    // One known glyph file tells the two layouts apart. Without it the folder is used as given and
    // no variants are searched for.
    if (std::filesystem::is_regular_file(folder + "/kanji/04e00.svg")) {
        // The top of a KanjiVG tree was given: its variants come along.
        if (variant_folder.empty() && std::filesystem::is_directory(folder + "/variants"))
            variant_folder = folder + "/variants";
        folder += "/kanji";
    }
    std::vector<KanjiVGCharacter> characters;
    if (!ReadKanjiVGFolder(folder, characters, error))
        return false;
    std::map<char32_t, KanjiFacts> facts;
    if (!ReadKanjidic(request.kanjidic, facts, error)) {
        error += " (install the kanjidic package or give --kanjidic FILE)";
        return false;
    }
    auto sources = SelectCharacters(characters, facts);
    auto sections = BuildSections(sources, BuildOptions{});
    std::vector<KanjiVGVariant> variants;
    if (!variant_folder.empty() && !ReadKanjiVGVariantFolder(variant_folder, variants, error))
        return false;
    auto templates = BuildTemplates(sources, sections, SelectVariants(variants));
    // If the database can't be written the templates are not tried; if the templates fail, the
    // database already written is not removed.
    if (!WriteWholeFile(request.output, EncodeDatabase(sections), error) ||
        !WriteWholeFile(request.output + ".templates",
                        EncodeTemplates(templates, BuildDrawnCounts(sources, facts)), error))
        return false;
    summary = {sources.size(), 0, sections.size(), templates.size()};
    for (const auto &s : sections)
        summary.entries += s.entries.size();
    return true;
}
