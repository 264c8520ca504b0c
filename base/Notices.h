// The program's notices: information, error (possibly fatal) and the plain message.
#pragma once

#include <string>

namespace pivro {

enum class NoticeKind { Information, Error, Plain };
enum class NoticeSound { None, Information, Error };

// Whether a notice plays its kind's sound as it opens.
enum class Beep { Without, With };
// Whether an error ends the program.
enum class Fatality { NotFatal, Fatal };

// One notice as the player sees it.
struct Notice {
    NoticeKind kind;
    std::string title;  // "Information", "Erreur" or the program's name (kProgramName)
    std::string text;   // UTF-8; a line feed breaks a line
    NoticeSound sound;
    bool operator==(const Notice&) const = default;
};

// Builds every notice the same way whatever shows it; a subclass only presents the finished
// notice (a real dialog, or a record for tests) and carries out the request to quit.
class Notices {
public:
    virtual ~Notices() = default;

    void ShowInfo(const std::string& msg, Beep beep);
    // A fatal error asks the program to quit once control is back in the event loop;
    // this call returns normally and the caller stops its own work.
    void ShowError(const std::string& msg, Fatality fatality, Beep beep);
    void ShowMessage(const std::string& msg);

protected:
    // Shows the notice modally and returns when the player has closed it.
    virtual void Present(const Notice& notice) = 0;
    virtual void RequestTermination() = 0;
};

} // namespace pivro
