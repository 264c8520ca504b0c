// Failures of the platform layer, each carrying the French message the player may read.
// The program catches them by their base class and handles them alike wherever they come
// from: a word list that cannot be loaded ends the program with the failure's message in a
// notice (words/WordLists), a settings file that cannot be read counts as empty
// (settings/SettingsFile) and one that cannot be saved shows the settings' own notice
// (session/Session). The classes name the step that failed, which tests tell apart.
#pragma once

#include <stdexcept>
#include <string>

namespace pivro {

// Base of every platform failure. The message is UTF-8 text, shown unchanged in notices.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A position past a list's end: a fault of the program, since every reader counts the
// entries before it takes one.
class ListIndexError : public Exception { using Exception::Exception; };
// A word list missing from the executable: a broken build, which the player is told of
// before the program ends.
class ResourceNotFound : public Exception { using Exception::Exception; };
// Fewer bytes than a reader needs, or a file too large to be the one expected.
class ReadError : public Exception { using Exception::Exception; };
// A file missing, out of reach or not a regular file.
class FileOpenError : public Exception { using Exception::Exception; };
// A file that cannot be replaced (its folder, its rights, a device in its place): the old
// one is left as it was.
class FileCreateError : public Exception { using Exception::Exception; };
// A new file not wholly written, flushed or renamed into place (a full disk, a size limit):
// it is removed, and the old one left as it was.
class WriteError : public Exception { using Exception::Exception; };

// Checks a position in a list of count entries: 0..count - 1.
inline void CheckListIndex(int index, int count) {
    if (index < 0 || index >= count) throw ListIndexError("Indice de liste hors limites (" + std::to_string(index) + ")");
}

} // namespace pivro
