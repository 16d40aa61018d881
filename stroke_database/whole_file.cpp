/*
 * Reads a regular file into memory, and replaces one by way of a temporary file renamed over it. A
 * write first lets FollowLinks find the real target, then checks its type, fills and syncs the
 * temporary file, closes it, renames it and syncs the folder. That order is what keeps the old
 * file whole when a step fails. Messages name the path the caller passed, even when the trouble
 * lies at the end of a chain of links.
 */
#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Symbolic links followed at most, as the kernel's own limit.
constexpr int kMaxLinkHops = 40;

std::string Reason(int error_number) {
    return std::strerror(error_number);
}

// Why a file of this type is refused.
std::string NotAFileReason(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder, not a regular file";
    if (S_ISFIFO(mode))
        return "a FIFO, not a regular file";
    if (S_ISSOCK(mode))
        return "a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a regular file";
    return "not a regular file";
}

// The path a chain of symbolic links at `path` ends at, and what stands
// there (`exists` false when nothing does).
bool FollowLinks(const std::string &path, std::string &target, struct stat &status, bool &exists,
                 std::string &error) {
    target = path;
    for (int hops = 0;; ++hops) {
        // lstat looks at the link itself, not at what it names. ENOENT is no error here: the chain
        // ends at a name that is free to be made.
        if (lstat(target.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                error = "can't write " + path + ": " + Reason(errno);
                return false;
            }
            exists = false;
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            exists = true;
            return true;
        }
        // Tested only after another link is found, so 40 links are followed and a 41st gives
        // ELOOP; this also ends a loop of links.
        if (hops == kMaxLinkHops) {
            error = "can't write " + path + ": " + Reason(ELOOP);
            return false;
        }
        std::error_code ec;
        std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = "can't write " + path + ": " + ec.message();
            return false;
        }
        // A relative link counts from the folder that holds it: "b" in "/a/link" gives "/a/b". An
        // absolute link replaces the whole path.
        target = (std::filesystem::path(target).parent_path() / link).string();
    }
}

// write may take only part of the bytes, so the rest is offered again until all are taken. On
// failure errno holds the reason for the caller.
bool WriteAll(int fd, const std::string &bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            // A write of zero bytes sets no errno, so one is supplied for the message.
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

mode_t NewFileMode() {
    // The umask can be read only by setting it, so it is put back at once.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself durable; a folder that can't be synced (some
// file systems) leaves the file written all the same.
void SyncFolder(const std::string &folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool ReadWholeFile(const std::string &path, std::string &bytes, std::string &error) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer before it is refused.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "can't read " + path + ": " + Reason(errno);
        return false;
    }
    struct stat status;
    // Asks about the open descriptor, not the path, so the check holds for the very file that is
    // read.
    if (fstat(fd, &status) != 0) {
        error = "can't read " + path + ": " + Reason(errno);
        close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "can't read " + path + ": " + NotAFileReason(status.st_mode);
        close(fd);
        return false;
    }
    // Non-blocking mode was needed only for the open.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    // The size is just a hint for the reserve; the loop reads until the end, whatever the length
    // turns out to be.
    text.reserve(static_cast<size_t>(status.st_size));
    std::vector<char> chunk(1 << 16);
    for (;;) {
        ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = "can't read " + path + ": " + Reason(errno);
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        text.append(chunk.data(), static_cast<size_t>(n));
    }
    close(fd);
    // Assigned only after a complete read, so a failure leaves the caller's bytes as they were.
    bytes = std::move(text);
    return true;
}

bool WriteWholeFile(const std::string &path, const std::string &bytes, std::string &error) {
    std::string target;
    struct stat status;
    bool exists = false;
    if (!FollowLinks(path, target, status, exists, error))
        return false;
    if (exists && !S_ISREG(status.st_mode)) {
        error = "can't write " + path + ": " + NotAFileReason(status.st_mode);
        return false;
    }
    // A bare name such as "db" has no parent path; the folder is then the working directory.
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty())
        folder = ".";
    std::string temporary = target + ".XXXXXX";
    // Made beside the target because rename can't cross file systems. The call fills in the X's in
    // place and creates a file that did not exist before.
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "can't write " + path + ": can't make a temporary file in " + folder + ": " +
                Reason(errno);
        return false;
    }
    // mkostemp creates the file with mode 0600, and fchmod ignores the umask, so a new file's mode
    // must have it taken off already.
    mode_t mode = exists ? status.st_mode & 07777 : NewFileMode();
    // The bytes are synced before the rename, so that the new name doesn't reach the disk ahead of
    // its contents. The chain stops at the first failure, whose errno is kept before close or
    // unlink can change it.
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    // The descriptor is closed in either case, but a close error counts only when nothing failed
    // earlier.
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        error = "can't write " + path + ": " + Reason(failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}
