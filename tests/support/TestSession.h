// A session as the main window opens one, with lists, a seed and a settings folder of the
// test's own, for the windows that show it (game window, settings dialog).
#pragma once

#include "base/GameParameters.h"
#include "game/headless/RecordingNotices.h"
#include "session/Session.h"
#include "support/Child.h"
#include "support/TestLists.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace pivro {

// Lists of five letters in which TABLE is the only possible answer, BALLE and TRAIN allowed.
inline WordLists OneAnswerLists() { return MakeLists(5, {"BALLE", "TABLE", "TRAIN"}, {"TABLE"}); }

struct TestSession {
    QTemporaryDir folder;
    RecordingNotices notices;
    Session session;

    // No settings file: the dialog shows its defaults, and a game is played with them. The
    // notices are recorded, or shown by shownBy.
    explicit TestSession(WordLists lists = OneAnswerLists(), Notices* shownBy = nullptr)
        : session(SettingsPathIn(folder), 1, std::move(lists), shownBy ? *shownBy : notices) {}
    // A settings file holding parameters, read as "Commencer" reads it before a game.
    explicit TestSession(const GameParameters& parameters, WordLists lists = OneAnswerLists(), Notices* shownBy = nullptr)
        : TestSession(std::move(lists), shownBy) {
        StoreParameters(parameters);
    }

    std::string SettingsPath() const { return SettingsPathIn(folder); }
    // The settings file written with parameters, and read for the next game.
    void StoreParameters(const GameParameters& parameters);
    // The texts of the notices recorded, in order.
    QStringList Texts() const;

private:
    static std::string SettingsPathIn(const QTemporaryDir& folder) { return folder.filePath("paramètres.txt").toStdString(); }
};

inline void TestSession::StoreParameters(const GameParameters& p) {
    QFile file(QString::fromStdString(SettingsPath()));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the test's settings file");
    file.write(QString("%1\r\n%2\r\n%3\r\n%4\r\n").arg(p.WordLength).arg(p.RowCount).arg(p.QuestionCount).arg(p.Difficulty).toUtf8());
    file.close();
    session.ReadGameParameters();
}

inline QStringList TestSession::Texts() const {
    QStringList texts;
    for (const Notice& n : notices.shown) texts << QString::fromStdString(n.text);
    return texts;
}

} // namespace pivro
