// Notices: the text, title, kind and sound of each, and the request to quit after a fatal error.
#include "game/headless/RecordingNotices.h"

#include <QtTest>

using namespace pivro;

// Drives a RecordingNotices through its Show calls and checks what it recorded. The table test
// makes one call per row, then compares the single stored Notice and the count of termination
// requests with the row's columns. The other test hooks onPresent to read that count while a fatal
// error is being presented, and reads it again once the call has returned. The metatype
// declarations let both enums serve as column types.
Q_DECLARE_METATYPE(pivro::NoticeKind)
Q_DECLARE_METATYPE(pivro::NoticeSound)

class TestNotices : public QObject {
    Q_OBJECT
private slots:
    void buildsEachKind_data();
    void buildsEachKind();
    void fatalErrorReturnsThenAsksToQuit();
};

void TestNotices::buildsEachKind_data() {
    // Selects the method under test: "info" and "error" by name, any other value falls through to
    // ShowMessage.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<bool>("fatal");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<pivro::NoticeKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<pivro::NoticeSound>("sound");
    QTest::newRow("info with beep") << "info" << "Gagné !" << false << true
        << NoticeKind::Information << "Information" << "Gagné !" << NoticeSound::Information;
    QTest::newRow("info without beep") << "info" << "la réponse était : TABLE !" << false << false
        << NoticeKind::Information << "Information" << "la réponse était : TABLE !" << NoticeSound::None;
    QTest::newRow("error") << "error" << "Vous n'avez pas coché de nombre de lignes !" << false << true
        << NoticeKind::Error << "Erreur" << "Erreur !\nVous n'avez pas coché de nombre de lignes !" << NoticeSound::Error;
    // The heading's own line feed and the message's leading one both stay, which leaves an empty
    // line after "Erreur !".
    QTest::newRow("error starting with LF") << "error" << "\nRaison\n\nSuite" << false << true
        << NoticeKind::Error << "Erreur" << "Erreur !\n\nRaison\n\nSuite" << NoticeSound::Error;
    QTest::newRow("error without beep") << "error" << "x" << false << false
        << NoticeKind::Error << "Erreur" << "Erreur !\nx" << NoticeSound::None;
    // Fatality changes the heading inside the text, while title, kind and sound stay those of an
    // ordinary error.
    QTest::newRow("fatal error") << "error" << "Ressource F7 non trouvée" << true << true
        << NoticeKind::Error << "Erreur" << "Erreur fatale !\nRessource F7 non trouvée" << NoticeSound::Error;
    // ShowMessage receives neither flag, but fatal must still be false here because the expected
    // request count is derived from it.
    QTest::newRow("plain message") << "message" << "Fini !" << false << false
        << NoticeKind::Plain << "Pivro" << "Fini !" << NoticeSound::None;
}

void TestNotices::buildsEachKind() {
    QFETCH(QString, call);
    QFETCH(QString, msg);
    QFETCH(bool, fatal);
    QFETCH(bool, beep);
    QFETCH(pivro::NoticeKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(pivro::NoticeSound, sound);
    RecordingNotices notices;
    const std::string m = msg.toStdString();
    const Beep withBeep = beep ? Beep::With : Beep::Without;
    if (call == "info") notices.ShowInfo(m, withBeep);
    else if (call == "error") notices.ShowError(m, fatal ? Fatality::Fatal : Fatality::NotFatal, withBeep);
    else notices.ShowMessage(m);
    // QCOMPARE leaves the function on failure, so shown[0] below is never read from an empty list.
    QCOMPARE(notices.shown.size(), std::size_t(1));
    const Notice& n = notices.shown[0];
    QCOMPARE(n.kind, kind);
    QCOMPARE(QString::fromStdString(n.title), title);
    QCOMPARE(QString::fromStdString(n.text), text);
    QCOMPARE(n.sound, sound);
    QCOMPARE(notices.terminationRequests, fatal ? 1 : 0);
}

void TestNotices::fatalErrorReturnsThenAsksToQuit() {
    RecordingNotices notices;
    // Starts at -1 so that a hook that never ran cannot pass for a count of 0.
    int requestsWhileOpen = -1;
    notices.onPresent = [&](const Notice&) { requestsWhileOpen = notices.terminationRequests; };
    notices.ShowError("boom", Fatality::Fatal, Beep::Without);
    // The request comes after the dialog is closed, and the call still returns to its caller.
    QCOMPARE(requestsWhileOpen, 0);
    QCOMPARE(notices.terminationRequests, 1);
}

QTEST_GUILESS_MAIN(TestNotices)
#include "tst_notices.moc"
