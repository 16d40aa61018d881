// The stroke database: one section of dictionary entries per stroke count,
// loaded whole at start-up and read in place afterwards.
#pragma once

#include <cstdint>

// Loads the database file at database_path. Returns 1 on success; 0 after
// writing the diagnostic to standard error when the file can't be opened
// ("Can't open PATH" and a line end) or is corrupt ("Corrupt stroke
// database", no line end); the program then ends with status 1.
int StrokeDatabaseLoad(const char *database_path);

// Reads the records of an open database file into the database, replacing
// what it held. Returns 1 on success, 0 when the file is corrupt or a
// section can't be allocated (the database is then empty). Never exits.
int StrokeDatabaseRead(int fd);

// Releases every section and empties the database.
void StrokeDatabaseClear();

// First byte of the section for stroke_count (1 to 32), or null when the
// database has none. Every section is followed in memory by one zero byte.
const uint8_t *StrokeDatabaseSection(int stroke_count);
