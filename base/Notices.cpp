/*
 * Wraps each message in a titled notice, with a sound only on request, and passes it to Present.
 */
#include "base/Notices.h"

namespace pivro {

void Notices::ShowInfo(const std::string& msg, bool withBeep) {
    Present({NoticeKind::Information, "Information", msg, withBeep ? NoticeSound::Information : NoticeSound::None});
}

void Notices::ShowError(const std::string& msg, bool fatal, bool withBeep) {
    const std::string text = std::string(fatal ? "Erreur fatale !" : "Erreur !") + "\n" + msg;
    Present({NoticeKind::Error, "Erreur", text, withBeep ? NoticeSound::Error : NoticeSound::None});
    // Asked last, since Present blocks until the player closes the notice, so the error is seen
    // first.
    if (fatal) RequestTermination();
}

void Notices::ShowMessage(const std::string& msg) {
    Present({NoticeKind::Plain, "Pivro", msg, NoticeSound::None});
}

} // namespace pivro
