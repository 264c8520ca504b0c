// What the process needs from its surroundings before anything else runs.
#pragma once

namespace pivro {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed. Run before
// anything opens a file or a connection: otherwise the first one opened takes a free standard
// number, and whatever a library then writes to standard error (the sound library's messages,
// the toolkit's warnings) goes into that file or connection.
void OpenStandardStreams();

// A write past the file-size limit, or into a pipe nobody reads, only fails (EFBIG, EPIPE)
// instead of ending the process by SIGXFSZ or SIGPIPE: every writer already handles a failed
// write, the settings save with its notice.
void IgnoreWriteFailureSignals();

// The line printed when the program ends for want of memory.
extern const char* const kOutOfMemoryMessage;

// A memory allocation that fails where nothing can go on without it (std::bad_alloc thrown
// through the toolkit's event loop, by the toolkit's own code as much as the program's) ends
// the program with kOutOfMemoryMessage and exit status 1, not with an abort and a core dump.
// Any other exception left uncaught still aborts. Run at start-up.
void EndPlainlyWithoutMemory();

// An end signal (SIGTERM, SIGHUP, SIGINT: a logout, a closed terminal, Ctrl+C) that comes
// while a file is being replaced waits until the replacement is over, then ends the process as
// it would have: otherwise the temporary file, holding the new content, stays beside the file.
// At any other moment it ends the process at once, as before. A signal ignored at start-up
// (nohup) stays ignored. Run at start-up.
void HoldEndSignalsDuringSaves();

// While one lives, the end signals wait (see HoldEndSignalsDuringSaves); the last one to go
// ends the process by the first that came meanwhile. Without HoldEndSignalsDuringSaves it
// changes nothing.
class EndSignalsHeld {
public:
    EndSignalsHeld();
    ~EndSignalsHeld();
    EndSignalsHeld(const EndSignalsHeld&) = delete;
    EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;
};

} // namespace pivro
