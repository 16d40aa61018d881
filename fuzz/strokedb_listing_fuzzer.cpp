// Fuzzes the readers of strokedb: the listing that `strokedb compile`
// reads, and database and template file bytes that `strokedb dump` reads.
// Whatever a listing compiles to must list and compile again to the same
// bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "database_file.h"
#include "listing.h"
#include "template_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<StrokeSection> sections;
    std::vector<CharacterTemplate> templates;
    std::vector<DrawnCount> counts;
    std::string error;
    if (ParseListing(input, sections, templates, counts, error)) {
        std::string bytes = EncodeDatabase(sections);
        std::string template_bytes = EncodeTemplates(templates, counts);
        std::vector<StrokeSection> decoded;
        std::vector<CharacterTemplate> decoded_templates;
        std::vector<DrawnCount> decoded_counts;
        size_t undecodable = 0;
        bool ok = DecodeDatabase(bytes, decoded, error) &&
                  DecodeTemplates(template_bytes, decoded_templates, decoded_counts, error);
        // A listing may hold its sections (and drawn counts) in any order;
        // the listing of the decoded files holds them in ascending order,
        // and compiles to the same bytes from then on.
        std::string listing = WriteListing(decoded, decoded_templates, decoded_counts, undecodable);
        std::vector<StrokeSection> again;
        std::vector<CharacterTemplate> templates_again;
        std::vector<DrawnCount> counts_again;
        if (!ok || !ParseListing(listing, again, templates_again, counts_again, error))
            std::abort();
        if (EncodeDatabase(again) != EncodeDatabase(decoded) ||
            EncodeTemplates(templates_again, counts_again) != template_bytes)
            std::abort();
    }
    // Template file bytes as dump reads them list and compile back the same.
    if (DecodeTemplates(input, templates, counts, error)) {
        size_t undecodable = 0;
        std::string listing = WriteListing({}, templates, counts, undecodable);
        std::vector<CharacterTemplate> again;
        std::vector<DrawnCount> counts_again;
        if (undecodable == 0 &&
            (!ParseListing(listing, sections, again, counts_again, error) ||
             EncodeTemplates(again, counts_again) != EncodeTemplates(templates, counts)))
            std::abort();
    }
    if (DecodeDatabase(input, sections, error)) {
        size_t undecodable = 0;
        std::string listing = WriteListing(sections, undecodable);
        std::vector<StrokeSection> again;
        if (undecodable == 0 && (!ParseListing(listing, again, error) ||
                                 EncodeDatabase(again) != EncodeDatabase(sections)))
            std::abort();
    }
    return 0;
}
