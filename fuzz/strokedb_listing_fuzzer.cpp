// Fuzzes the readers of strokedb: the listing that `strokedb compile`
// reads, and database bytes that `strokedb dump` reads. Whatever a listing
// compiles to must list and compile again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "database_file.h"
#include "listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<StrokeSection> sections;
    std::string error;
    if (ParseListing(input, sections, error)) {
        std::string bytes = EncodeDatabase(sections);
        std::vector<StrokeSection> decoded;
        size_t undecodable = 0;
        bool ok = DecodeDatabase(bytes, decoded, error);
        // A listing may hold its sections in any order; the listing of the
        // decoded database holds them in ascending order, and compiles to the
        // same bytes from then on.
        std::string listing = WriteListing(decoded, undecodable);
        std::vector<StrokeSection> again;
        if (!ok || !ParseListing(listing, again, error))
            std::abort();
        std::string sorted = EncodeDatabase(decoded);
        if (EncodeDatabase(again) != sorted)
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
