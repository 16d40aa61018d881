// Reading and replacing whole files: what strokedb reads must be a regular
// file, and what it writes replaces the old file in one step or not at all.
#pragma once

#include <string>

// Reads the regular file at `path` (or the one a symbolic link there names)
// into `bytes`. A folder, a device, a FIFO or a socket is refused without
// being read. Returns false with a message that names the path.
bool ReadWholeFile(const std::string &path, std::string &bytes, std::string &error);

// Replaces the file at `path` with `bytes`. A symbolic link is followed to
// the file it names, which may be absent; anything there that is not a
// regular file is refused. The bytes go to a temporary file made with
// mkstemp in the target's folder, are synced and then renamed over the
// target, so a failure leaves an existing file whole. A replaced file keeps
// its permission bits; a new one gets 0666 less the umask. Being a rename,
// the replacement is a new inode: other hard links keep the old bytes.
// Returns false with a message that names the path.
bool WriteWholeFile(const std::string &path, const std::string &bytes, std::string &error);
