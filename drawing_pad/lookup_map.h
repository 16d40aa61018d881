// The lookup file that fude shows readings from, mapped into memory and read
// in place: opening it costs a map and a check of its index, not a parse.
#pragma once

#include <string>

#include "lookup_file.h"

struct LookupMap {
    void *address = nullptr;
    size_t size = 0;
    LookupTable table;
    bool open = false;
};

// The lookup file that goes with a database: its path with ".lookup" in
// place of ".strokedb" (or after it, for another name).
std::string LookupPathFor(const std::string &database);

// Maps the file at `path` and checks it; false with a message in `error`
// when it cannot be opened or is not a sound lookup file.
bool LookupOpen(LookupMap &lookup, const std::string &path, std::string &error);
void LookupClose(LookupMap &lookup);
