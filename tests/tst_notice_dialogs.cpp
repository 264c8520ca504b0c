// The real notice dialogs: title, icon, text, a single OK, and everything that closes them.
#include "platform/gui/DialogNotices.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace pivro;

namespace {
struct Seen {
    QString title, text;
    bool icon = false;
    QSize iconSize;
    QStringList buttons;
    bool okIsDefault = false;
    int textMaxWidth = 0;
};

Seen Inspect(QWidget* dialog) {
    Seen s;
    s.title = dialog->windowTitle();
    if (auto* t = dialog->findChild<QLabel*>("noticeText")) {
        s.text = t->text();
        s.textMaxWidth = t->maximumWidth();
    }
    if (auto* i = dialog->findChild<QLabel*>("noticeIcon")) {
        s.icon = !i->pixmap().isNull();
        s.iconSize = i->pixmap().size() / i->pixmap().devicePixelRatio();
    }
    for (auto* b : dialog->findChildren<QPushButton*>()) {
        s.buttons << b->text();
        s.okIsDefault = b->isDefault();
    }
    return s;
}
} // namespace

class TestNoticeDialogs : public QObject {
    Q_OBJECT
private slots:
    void eachKindShowsItsTitleIconAndText_data();
    void eachKindShowsItsTitleIconAndText();
    void closedByOkEnterEscOrCloseBox_data();
    void closedByOkEnterEscOrCloseBox();
    void longLinesWrapAtHalfTheScreen();
    void fatalErrorQuitsTheRunningLoop();
};

void TestNoticeDialogs::eachKindShowsItsTitleIconAndText_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("information") << 0 << "Information" << true << "Gagné !";
    QTest::newRow("error") << 1 << "Erreur" << true << "Erreur !\n\nVotre mot n'est pas dans le dictionnaire !";
    QTest::newRow("plain") << 2 << "Pivro" << false << "Fini !";
}

void TestNoticeDialogs::eachKindShowsItsTitleIconAndText() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(bool, icon);
    QFETCH(QString, text);
    DialogNotices notices;
    Seen seen;
    WhenModal([&](QWidget* d) {
        seen = Inspect(d);
        static_cast<QDialog*>(d)->accept();
    });
    if (kind == 0) notices.ShowInfo("Gagné !", false);
    else if (kind == 1) notices.ShowError("\nVotre mot n'est pas dans le dictionnaire !", false, false);
    else notices.ShowMessage("Fini !");
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.icon, icon);
    if (icon) QCOMPARE(seen.iconSize, QSize(32, 32));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QVERIFY(seen.okIsDefault);
    QVERIFY(!notices.TerminationRequested());
}

void TestNoticeDialogs::closedByOkEnterEscOrCloseBox_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void TestNoticeDialogs::closedByOkEnterEscOrCloseBox() {
    QFETCH(QString, how);
    DialogNotices notices;
    bool acted = false;
    WhenModal([&](QWidget* d) {
        acted = true;
        if (how == "ok") QTest::mouseClick(d->findChild<QPushButton*>("noticeOk"), Qt::LeftButton);
        else if (how == "enter") QTest::keyClick(d, Qt::Key_Return);
        else if (how == "esc") QTest::keyClick(d, Qt::Key_Escape);
        else d->close();
    });
    QElapsedTimer t;
    t.start();
    notices.ShowInfo("x", false);  // returns only once the dialog is closed
    QVERIFY(acted);
    QVERIFY(t.elapsed() < 4000);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestNoticeDialogs::longLinesWrapAtHalfTheScreen() {
    DialogNotices notices;
    Seen seen;
    QSize size;
    WhenModal([&](QWidget* d) {
        seen = Inspect(d);
        size = d->size();
        static_cast<QDialog*>(d)->accept();
    });
    const QString longLine = QString("mot ").repeated(400);
    notices.ShowInfo(longLine.toStdString(), false);
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    QCOMPARE(seen.textMaxWidth, half);
    QVERIFY(size.width() < half + 200);
}

void TestNoticeDialogs::fatalErrorQuitsTheRunningLoop() {
    DialogNotices notices;
    WhenModal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });  // Esc: the program ends all the same
    notices.ShowError("Ressource F7 non trouvée", true, false);
    QVERIFY(notices.TerminationRequested());
    // The request waits for the main event loop, which then ends at once.
    QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(99); });
    QElapsedTimer t;
    t.start();
    const int code = QApplication::exec();
    QVERIFY(code != 99);
    QVERIFY(t.elapsed() < 2000);
}

QTEST_MAIN(TestNoticeDialogs)
#include "tst_notice_dialogs.moc"
