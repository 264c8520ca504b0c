// Failures of the platform layer, each carrying the French message the player may read.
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

class ListIndexError : public Exception { using Exception::Exception; };      // bad position in a string list
class ResourceNotFound : public Exception { using Exception::Exception; };    // missing built-in resource
class ReadError : public Exception { using Exception::Exception; };      // a stream gave fewer bytes than asked
class FileOpenError : public Exception { using Exception::Exception; };     // a file cannot be opened
class FileCreateError : public Exception { using Exception::Exception; };   // a file cannot be created
class WriteError : public Exception { using Exception::Exception; };     // not every byte could be written
class ConvertError : public Exception { using Exception::Exception; };   // text that is not an integer

// Checks a position in a list of count entries: 0..count - 1.
inline void CheckListIndex(int index, int count) {
    if (index < 0 || index >= count) throw ListIndexError("Indice de liste hors limites (" + std::to_string(index) + ")");
}

} // namespace pivro
