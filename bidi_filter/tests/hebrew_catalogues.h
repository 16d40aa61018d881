// Real Hebrew text for the tests: the Hebrew message catalogues installed
// on this machine, read back by bench/visorder/hebrew_catalogues.py.
#pragma once

#include <string>

// The translated lines as UTF-8 text, one per line.
const std::string &HebrewTranslations();
// The whole catalogues as .po text: mostly left-to-right lines (comments,
// English originals) with the Hebrew translations among them.
const std::string &HebrewCatalogues();
