/*
 * Maps a lookup file read-only and attaches a table that reads the mapped bytes in place, so a
 * LookupMap owns the memory its table depends on. LookupOpen first closes what the map held and
 * fills in its address, size and open flag only after the table accepts the bytes. LookupClose
 * unmaps and resets, and can be called on an empty map.
 */
#include "lookup_map.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

std::string LookupPathFor(const std::string &database) {
    const std::string suffix = ".strokedb";
    // The size test is strict: "a.strokedb" gives "a.lookup", but a bare ".strokedb" gives
    // ".strokedb.lookup".
    if (database.size() > suffix.size() &&
        database.compare(database.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return database.substr(0, database.size() - suffix.size()) + ".lookup";
    }
    return database + ".lookup";
}

bool LookupOpen(LookupMap &lookup, const std::string &path, std::string &error) {
    LookupClose(lookup);
    // O_NONBLOCK: a FIFO named by mistake is refused below, not waited on.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) {
        error = path + ": not a lookup file";
        close(fd);
        return false;
    }
    size_t size = static_cast<size_t>(status.st_size);
    void *address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid without its descriptor.
    close(fd);
    if (address == MAP_FAILED) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string reason;
    if (!lookup.table.Attach(std::string_view(static_cast<const char *>(address), size), reason)) {
        munmap(address, size);
        // Drops whatever the failed attach left pointing into the unmapped bytes.
        lookup.table = LookupTable{};
        error = path + ": " + reason;
        return false;
    }
    lookup.address = address;
    lookup.size = size;
    lookup.open = true;
    return true;
}

void LookupClose(LookupMap &lookup) {
    if (lookup.address != nullptr) {
        munmap(lookup.address, lookup.size);
    }
    lookup = LookupMap{};
}
