#include "pad_loop.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include "clipboard.h"
#include "database_sections.h"
#include "entry_panel.h"
#include "entry_text.h"
#include "pad_session.h"
#include "pad_view.h"
#include "screen_buffer.h"
#include "signal_pipe.h"
#include "standard_output.h"

namespace {

// How long an unfinished escape sequence may wait for the rest of it.
constexpr int kEscapeWaitMs = 30;

// Brings the terminal from `shown` (what it shows) to the pad's state; a
// full redraw clears it first.
void Redraw(PadSession &session, ScreenBuffer &shown, bool full) {
    RefreshPanel(session.state, session.lookup.open ? &session.lookup.table : nullptr,
                 session.answer_due);
    ScreenBuffer next = PadScreen(session.layout, session.state);
    std::string bytes;
    if (full || shown.rows != next.rows || shown.cols != next.cols) {
        bytes = session.terminal.strings.plain + session.terminal.strings.clear;
        shown = BlankScreen(next.rows, next.cols);
    }
    bytes += ScreenChanges(shown, next, session.terminal);
    TerminalWrite(session.terminal, bytes);
    shown = std::move(next);
}

void Enter(PadSession &session, ScreenBuffer &shown) {
    TerminalEnter(session.terminal);
    UpdateSize(session, TerminalQuerySize(session.terminal));
    Redraw(session, shown, true);
}

// Ctrl-Z or SIGTSTP: the terminal as it was while the job is stopped, the
// pad again when it goes on.
void Suspend(PadSession &session, ScreenBuffer &shown) {
    TerminalLeave(session.terminal);
    SuspendSelf();
    Enter(session, shown);
}

void Leave(PadSession &session) {
    TerminalLeave(session.terminal);
    BackendStop(session.backend);
}

// What Enter writes: the text, or with -l the entry of each character.
std::string Result(const PadSession &session) {
    const std::vector<Candidate> &picked = session.state.picked;
    if (!session.options.entries) {
        return PickedText(session.state) + "\n";
    }
    bool open = session.lookup.open;
    auto entries = LookUp(picked, open ? &session.lookup.table : nullptr);
    return session.options.json ? EntriesJson(picked, entries) : EntryBlocks(picked, entries, open);
}

int End(PadSession &session, const Step &step) {
    if (step.outcome == Outcome::kDone && session.options.clipboard) {
        TerminalWrite(session.terminal, ClipboardSequence(PickedText(session.state)));
    }
    Leave(session);
    std::string text = PickedText(session.state);
    switch (step.outcome) {
        case Outcome::kDone:
            return WriteStandardOutput(Result(session)) ? 0 : 2;
        case Outcome::kQuit:
            return 1;
        case Outcome::kInterrupt:
            return 130;
        default:
            break;
    }
    // The recognizer failed: what was picked is kept.
    if (!text.empty()) {
        WriteStandardOutput(text + "\n");
    }
    std::fprintf(stderr, "fude: %s\n", step.failure.c_str());
    return 2;
}

// Signals that arrived, all of them taken before any is answered: one that
// ends the run ends the process here, however many resizes came before it,
// and a run of resizes is drawn once.
void HandleSignals(PadSession &session, ScreenBuffer &shown) {
    bool resized = false, suspended = false, continued = false;
    int signal_number;
    while ((signal_number = SignalPipeNext()) != 0) {
        switch (signal_number) {
            case SIGWINCH:
                resized = true;
                break;
            case SIGTSTP:
                suspended = true;
                break;
            case SIGCONT:
                continued = true;
                break;
            default:
                Leave(session);
                DieOfSignal(signal_number);
        }
    }
    if (suspended) {
        Suspend(session, shown);  // drawn again at the size then
        return;
    }
    if (continued && !session.terminal.active) {
        TerminalEnter(session.terminal);
    }
    if (resized || continued) {
        UpdateSize(session, TerminalQuerySize(session.terminal));
        if (resized && session.pixel_reports && session.size.width_px == 0) {
            TerminalWrite(session.terminal, "\x1b[14t");
        }
        Redraw(session, shown, true);
    }
}

void UseUtf8Widths() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// How long the loop may sleep: until an unfinished escape sequence is
// complete or a due answer is late; -1 without bound.
int PollTimeout(const PadSession &session, const InputParser &parser, bool *escape_wait) {
    long answer = AnswerWaitMs(session, MonotonicMilliseconds());
    *escape_wait = parser.Pending() && (answer < 0 || answer >= kEscapeWaitMs);
    return *escape_wait ? kEscapeWaitMs : static_cast<int>(answer);
}

Step BackendEnded(PadSession &session) {
    return {Outcome::kBackendFailed,
            session.backend_name + " " + BackendEndReport(session.backend)};
}

// What the recognizer wrote, and what it is to read next; a failure when it
// went away or answered wrong.
Step ServeBackend(PadSession &session, const pollfd &output, const pollfd &errors,
                  const pollfd &input) {
    Backend &backend = session.backend;
    if (input.revents && !BackendFlushInput(backend)) {
        return BackendEnded(session);
    }
    if (output.revents || errors.revents) {
        bool open = BackendPoll(backend);
        Step step = TakeAnswers(session);
        if (step.outcome != Outcome::kGoOn) {
            return step;
        }
        if (!open) {
            return BackendEnded(session);
        }
    }
    return CheckAnswerTime(session, MonotonicMilliseconds());
}

}  // namespace

int RunPad(const PadOptions &options) {
    UseUtf8Widths();
    PadSession session;
    std::string error;
    if (!TerminalOpen(session.terminal, error)) {
        std::fprintf(stderr, "fude: %s\n", error.c_str());
        return 2;
    }
    // The database is looked at here, so that a wrong one is reported before
    // the screen is taken over.
    SectionCounts sections;
    if (!ReadSectionCounts(options.database, sections, error)) {
        std::fprintf(stderr, "fude: %s\n", error.c_str());
        return 2;
    }
    if (!ReadTemplatesBeside(options.database, error)) {
        session.state.message =
            "No stroke templates (" + error + "): strokes are matched in drawing order only.";
    }
    // Distinct candidates, strokes matched in any order, and an answer line
    // for every block.
    std::vector<std::string> args = {"-u", "-o", options.database};
    session.backend_name = options.backend;
    session.options = options;
    // Without readings the pad works as before and says so once.
    if (!LookupOpen(session.lookup, options.lookup, error)) {
        std::string &message = session.state.message;
        message += (message.empty() ? "" : " ") + ("Readings are not available: " + error);
    }
    if (!SignalPipeInstall(TerminalLeaveFromHandler)) {
        std::fprintf(stderr, "fude: %s\n", std::strerror(errno));
        return 2;
    }
    session.terminal.wake_fd = SignalPipeFd();
    if (!BackendStart(session.backend, options.backend, args, error)) {
        std::fprintf(stderr, "fude: %s\n", error.c_str());
        return 2;
    }
    ScreenBuffer shown;
    Enter(session, shown);

    InputParser parser;
    std::vector<InputEvent> events;
    while (true) {
        const Backend &backend = session.backend;
        pollfd fds[5] = {{session.terminal.fd, POLLIN, 0},
                         {SignalPipeFd(), POLLIN, 0},
                         {backend.from_child, POLLIN, 0},
                         {backend.errors, POLLIN, 0},
                         {backend.input.empty() ? -1 : backend.to_child, POLLOUT, 0}};
        bool escape_wait = false;
        int ready = poll(fds, 5, PollTimeout(session, parser, &escape_wait));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return End(session, {Outcome::kBackendFailed, std::strerror(errno)});
        }
        if (fds[1].revents) {
            HandleSignals(session, shown);
        }
        Step served = ServeBackend(session, fds[2], fds[3], fds[4]);
        if (served.outcome != Outcome::kGoOn) {
            return End(session, served);
        }
        events.clear();
        if (ready == 0 && escape_wait) {
            parser.Flush(events);
        }
        if (fds[0].revents) {
            char bytes[4096];
            ssize_t got = read(session.terminal.fd, bytes, sizeof bytes);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
                // The terminal went away.
                Leave(session);
                DieOfSignal(SIGHUP);
            }
            if (got > 0) {
                parser.Feed(bytes, static_cast<size_t>(got), events);
            }
        }
        for (const InputEvent &event : events) {
            Step step = HandleEvent(session, event);
            if (step.outcome == Outcome::kSuspend) {
                Suspend(session, shown);
            } else if (step.outcome != Outcome::kGoOn) {
                return End(session, step);
            }
        }
        Redraw(session, shown, false);
    }
}
