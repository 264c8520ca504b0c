#include "session/Session.h"

#include "base/Notices.h"
#include "platform/FileReplace.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsFolder.h"

#include <utility>

namespace pivro {

Session::Session(std::string settingsPath, std::uint64_t seed, WordLists lists, Notices& notices)
    : settingsPath_(std::move(settingsPath)), notices_(notices), lists_(std::move(lists)), random_(seed) {}

DialogFields Session::ReadDialogFields() const { return pivro::ReadDialogFields(settingsPath_); }

bool Session::SaveSettings(const DialogFields& fields) {
    if (const DialogRefusal refusal = CheckDialogFields(fields); refusal != DialogRefusal::None) {
        notices_.ShowError(RefusalText(refusal), Fatality::NotFatal, Beep::With);
        return false;
    }
    if (!SaveDialogFields(fields, settingsPath_)) notices_.ShowError(kNotSavedText, Fatality::NotFatal, Beep::With);
    return true;
}

void Session::ReadGameParameters() { parameters_ = ReadSettingsFile(settingsPath_); }

void Session::PlayIn(GameView& view) { game_.emplace(parameters_, state_, lists_, random_, notices_, view); }

void Session::StartGame() { game_->StartGame(); }
void Session::JudgeProposal() { game_->JudgeProposal(); }

std::unique_ptr<Session> OpenSession(const ResourceLookup& words, Notices& notices) {
    std::string path = MakeSettingsPath();
    // What a save killed before its rename left beside the settings file goes at once; the
    // next save would otherwise be the first to see it.
    RemoveKilledSaves(path);
    const std::uint64_t seed = SeedFromClock();
    WordLists lists;
    LoadWordLists(lists, words, notices);  // a failure is fatal: the program ends
    return std::make_unique<Session>(std::move(path), seed, std::move(lists), notices);
}

} // namespace pivro
