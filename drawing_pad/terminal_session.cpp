#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "descriptors.h"

// Button-event tracking (1002), and any-event tracking (1003) where the
// terminal has it, so that a mouse moved over a candidate highlights it; SGR
// reports (1006), and pixel positions
// (1016) where the terminal has them; the query asks whether 1016 took
// (DECRQM), and CSI 14 t asks for the text area in pixels.
const char kPixelReportsOff[] = "\x1b[?1016l";
namespace {

const char kMouseOn[] = "\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?1016h";
const char kPixelQueries[] = "\x1b[14t\x1b[?1016$p";
const char kMouseOff[] = "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1002l";
// How long leaving waits for a terminal that takes no output, per write.
constexpr int kLeaveWaitMs = 1000;

// A copy of what giving the terminal back takes, for a signal handler; made
// when the pad takes the terminal over.
struct HandlerRestore {
    int fd = -1;
    termios saved{};
    char bytes[256] = {};
    size_t size = 0;
};
HandlerRestore handler_restore;
volatile sig_atomic_t handler_restore_armed = 0;

std::string Capability(const char *name, const char *fallback) {
    char *value = tigetstr(const_cast<char *>(name));
    if (value == nullptr || value == reinterpret_cast<char *>(-1)) {
        return fallback;
    }
    return value;
}

// Strips the padding marks ($<5>) that terminfo strings may carry.
std::string WithoutPadding(std::string text) {
    size_t at;
    while ((at = text.find("$<")) != std::string::npos) {
        size_t end = text.find('>', at);
        if (end == std::string::npos) {
            break;
        }
        text.erase(at, end - at + 1);
    }
    return text;
}

std::string LeaveBytes(const TerminalSession &session) {
    const TerminalStrings &s = session.strings;
    return s.plain + s.clear + kMouseOff + s.show_cursor + s.leave_screen;
}

// Raw mode on or off; pending input is dropped. TCSANOW, since TCSAFLUSH
// waits for the output to drain, which a terminal that takes nothing never
// does.
void SetModes(const TerminalSession &session, const termios &modes) {
    tcsetattr(session.fd, TCSANOW, &modes);
    tcflush(session.fd, TCIFLUSH);
}

// Writes all of `bytes`, waiting up to `wait_ms` (-1: without bound) each
// time the terminal takes nothing.
void WriteAll(const TerminalSession &session, const std::string &bytes, int wait_ms) {
    size_t at = 0;
    while (at < bytes.size()) {
        ssize_t put = write(session.fd, bytes.data() + at, bytes.size() - at);
        if (put > 0) {
            at += static_cast<size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put == 0 || errno != EAGAIN) {
            return;
        }
        pollfd fds[2] = {{session.fd, POLLOUT, 0}, {session.wake_fd, POLLIN, 0}};
        int ready = poll(fds, session.wake_fd >= 0 ? 2 : 1, wait_ms);
        if (ready == 0 || (ready > 0 && fds[1].revents != 0)) {
            return;
        }
    }
}

}  // namespace

bool TerminalOpen(TerminalSession &session, std::string &error) {
    session.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (session.fd < 0 || !MoveAboveStandardStreams(session.fd)) {
        error = std::string("no terminal to draw on (/dev/tty: ") + std::strerror(errno) + ")";
        return false;
    }
    if (tcgetattr(session.fd, &session.saved) != 0) {
        error = std::string("no terminal to draw on (/dev/tty: ") + std::strerror(errno) + ")";
        close(session.fd);
        session.fd = -1;
        return false;
    }
    int status = 0;
    TerminalStrings &s = session.strings;
    s.from_terminfo = setupterm(nullptr, session.fd, &status) == 0;  // OK
    // Without a terminfo entry, the sequences of the terminals that report
    // the mouse in SGR form (xterm and those that follow it).
    auto get = [&](const char *name, const char *fallback) {
        return s.from_terminfo ? WithoutPadding(Capability(name, fallback)) : fallback;
    };
    s.enter_screen = get("smcup", "\x1b[?1049h");
    s.leave_screen = get("rmcup", "\x1b[?1049l");
    s.hide_cursor = get("civis", "\x1b[?25l");
    s.show_cursor = get("cnorm", "\x1b[?25h");
    s.clear = get("clear", "\x1b[H\x1b[2J");
    s.plain = get("sgr0", "\x1b[m");
    s.reverse = get("rev", "\x1b[7m");
    return true;
}

void TerminalEnter(TerminalSession &session) {
    termios raw = session.saved;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    std::string leave = LeaveBytes(session);
    handler_restore.fd = session.fd;
    handler_restore.saved = session.saved;
    handler_restore.size = std::min(leave.size(), sizeof handler_restore.bytes);
    std::memcpy(handler_restore.bytes, leave.data(), handler_restore.size);
    handler_restore_armed = 1;
    SetModes(session, raw);
    const TerminalStrings &s = session.strings;
    TerminalWrite(session, s.enter_screen + s.hide_cursor + s.clear + kMouseOn + kPixelQueries);
    session.active = true;
}

void TerminalLeave(TerminalSession &session) {
    if (!session.active) {
        return;
    }
    session.active = false;
    handler_restore_armed = 0;
    WriteAll(session, LeaveBytes(session), kLeaveWaitMs);
    SetModes(session, session.saved);
}

void TerminalLeaveFromHandler() {
    if (!handler_restore_armed) {
        return;
    }
    handler_restore_armed = 0;
    ssize_t put = write(handler_restore.fd, handler_restore.bytes, handler_restore.size);
    (void)put;
    tcsetattr(handler_restore.fd, TCSANOW, &handler_restore.saved);
}

TerminalSize TerminalQuerySize(const TerminalSession &session) {
    TerminalSize size;
    winsize window{};
    if (ioctl(session.fd, TIOCGWINSZ, &window) == 0) {
        size.rows = window.ws_row;
        size.cols = window.ws_col;
        size.width_px = window.ws_xpixel;
        size.height_px = window.ws_ypixel;
    }
    if (size.rows == 0 || size.cols == 0) {
        size.rows = 24;
        size.cols = 80;
    }
    return size;
}

void TerminalWrite(const TerminalSession &session, const std::string &bytes) {
    WriteAll(session, bytes, -1);
}

std::string MoveTo(const TerminalSession &session, int row, int col) {
    if (session.strings.from_terminfo) {
        char *cup = tigetstr(const_cast<char *>("cup"));
        if (cup != nullptr && cup != reinterpret_cast<char *>(-1)) {
            return WithoutPadding(tiparm(cup, row, col));
        }
    }
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}
