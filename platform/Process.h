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

} // namespace pivro
