/*
 * Turns each call into one finished Notice and passes it to the subclass's Present.
 */
#include "base/Notices.h"

#include "base/Version.h"

namespace pivro {

void Notices::ShowInfo(const std::string& msg, Beep beep) {
    Present({NoticeKind::Information, "Information", msg, beep == Beep::With ? NoticeSound::Information : NoticeSound::None});
}

void Notices::ShowError(const std::string& msg, Fatality fatality, Beep beep) {
    const bool fatal = fatality == Fatality::Fatal;
    // A message starting with a line feed, like kWrongSizeText, leaves a blank line under this
    // heading.
    const std::string text = std::string(fatal ? "Erreur fatale !" : "Erreur !") + "\n" + msg;
    Present({NoticeKind::Error, "Erreur", text, beep == Beep::With ? NoticeSound::Error : NoticeSound::None});
    // Comes after Present, so the player has closed the message before quitting is requested.
    if (fatal) RequestTermination();
}

void Notices::ShowMessage(const std::string& msg) {
    Present({NoticeKind::Plain, kProgramName, msg, NoticeSound::None});
}

} // namespace pivro
