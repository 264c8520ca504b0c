// The real notice dialogs: title, icon, text, a single OK, and everything that closes them.
#include "game/Game.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "platform/gui/DialogNotices.h"
#include "settings/DialogFields.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace pivro;

namespace {
// What a test notes about an open notice. The values are copied while the dialog is up and
// compared after the Show call has returned, so no comparison needs the closed dialog or its
// labels.
struct Seen {
    QString title, text;
    bool icon = false;
    QSize iconSize;
    QStringList buttons;
    bool okIsDefault = false;
    int textMaxWidth = 0;
    int textWidth = 0, textHeight = 0;
};

// Finds the labels by object name. A label that is not there leaves its fields at their defaults,
// so a dialog without "noticeText" gives an empty text and zero sizes, which the comparisons then
// report, rather than a crash.
Seen Inspect(QWidget* dialog) {
    Seen s;
    s.title = dialog->windowTitle();
    if (auto* t = dialog->findChild<QLabel*>("noticeText")) {
        s.text = t->text();
        s.textMaxWidth = t->maximumWidth();
        s.textWidth = t->width();
        s.textHeight = t->height();
    }
    if (auto* i = dialog->findChild<QLabel*>("noticeIcon")) {
        s.icon = !i->pixmap().isNull();
        // A pixmap's size is in device pixels. Dividing by its ratio gives the size on screen:
        // 64x64 at ratio 2 counts as 32x32.
        s.iconSize = i->pixmap().size() / i->pixmap().devicePixelRatio();
    }
    for (auto* b : dialog->findChildren<QPushButton*>()) {
        s.buttons << b->text();
        // Each button overwrites this, so it speaks for OK only because the test also requires
        // "OK" to be the single button.
        s.okIsDefault = b->isDefault();
    }
    return s;
}
} // namespace

// The Show calls of DialogNotices return only once the dialog is closed, so each test that makes
// one hands its inspection and closing to WhenModal first. Only heldKeysDoNotCloseIt shows a
// NoticeDialog directly and sends it events itself. A slot ending in _data fills the rows for the
// slot of the same name, which runs once per row.
class TestNoticeDialogs : public QObject {
    Q_OBJECT
private slots:
    void eachKindShowsItsTitleIconAndText_data();
    void eachKindShowsItsTitleIconAndText();
    void closedByOkEnterEscOrCloseBox_data();
    void closedByOkEnterEscOrCloseBox();
    void heldKeysDoNotCloseIt_data();
    void heldKeysDoNotCloseIt();
    void longLinesWrapAtHalfTheScreen();
    void eachTextLineStaysOneLine_data();
    void eachTextLineStaysOneLine();
    void fatalErrorQuitsTheRunningLoop();
};

void TestNoticeDialogs::eachKindShowsItsTitleIconAndText_data() {
    // The kind only selects the call made in the test: 0 is ShowInfo, 1 is ShowError and anything
    // else ShowMessage.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("information") << 0 << "Information" << true << "Gagné !";
    // The heading comes from the dialog, not from the caller: the message passed starts with a
    // line break, and "Erreur !" with its own line break goes before it, which leaves one blank
    // line between them.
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
    // Must come before the Show call, which blocks: nothing after that call runs until this action
    // has accepted the dialog.
    WhenModal([&](QWidget* d) {
        seen = Inspect(d);
        static_cast<QDialog*>(d)->accept();
    });
    if (kind == 0) notices.ShowInfo("Gagné !", Beep::Without);
    else if (kind == 1) notices.ShowError("\nVotre mot n'est pas dans le dictionnaire !", Fatality::NotFatal, Beep::Without);
    else notices.ShowMessage("Fini !");
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.icon, icon);
    if (icon) QCOMPARE(seen.iconSize, QSize(32, 32));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QVERIFY(seen.okIsDefault);
    // None of these three calls is fatal, so none may ask the program to end.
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
    // Without this flag, a ShowInfo that returned at once and never opened a dialog would pass the
    // checks below.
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
    notices.ShowInfo("x", Beep::Without);  // returns only once the dialog is closed
    QVERIFY(acted);
    QVERIFY(t.elapsed() < 4000);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestNoticeDialogs::heldKeysDoNotCloseIt_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Esc") << Qt::Key_Escape;
}

void TestNoticeDialogs::heldKeysDoNotCloseIt() {
    // The Enter that submitted a proposal may still be held when the notice opens.
    QFETCH(Qt::Key, key);
    Notice notice{NoticeKind::Error, "Erreur", "Erreur !\nVotre mot n'est pas dans le dictionnaire !", NoticeSound::None};
    NoticeDialog dialog(notice);
    // Shown without a loop of its own, so the test keeps control and can look at the dialog after
    // each event.
    dialog.show();
    QWidget* ok = dialog.findChild<QPushButton*>("noticeOk");
    ok->setFocus();
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the press as an auto-repeat, which is what a key still held down
        // produces. keyClick below sends an ordinary press and release instead.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(ok, &repeat);
    }
    QVERIFY(dialog.isVisible());
    QTest::keyClick(ok, key);  // a new press closes it
    QVERIFY(!dialog.isVisible());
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
    // 1600 characters with no line break, so every line of the label's text comes from wrapping.
    const QString longLine = QString("mot ").repeated(400);
    notices.ShowInfo(longLine.toStdString(), Beep::Without);
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    QCOMPARE(seen.textMaxWidth, half);
    // The label must fill the whole width allowed, not wrap earlier. The window itself may be up
    // to 200 pixels wider, for what surrounds the text.
    QCOMPARE(seen.textWidth, half);
    QVERIFY(seen.textHeight > 10 * QFontMetrics(QApplication::font("QMessageBox")).lineSpacing());
    QVERIFY(size.width() < half + 200);
}

namespace {
// How the dialog draws its text: the height it takes at the label's width, in lines.
int DrawnLines(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    // Wraps only if the label does, so the count follows the label's own setting.
    const int flags = Qt::AlignLeft | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // The width is the label's, while the height is large enough never to limit the text. A
    // resulting height of 51 with a line spacing of 17 counts as 3 lines.
    const QRect room(QPoint(), QSize(label->contentsRect().width(), 100000));
    return metrics.boundingRect(room, flags, label->text()).height() / metrics.lineSpacing();
}

// Less than this, no frame could show the whole title: the title in bold (as title bars most
// often draw it) beside an icon and three buttons, each a square as tall as the title's
// letters, with no room at all between them.
int TitleFloor(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // A title 60 pixels wide in a font 18 high needs at least 60 + 4 * 18 = 132 pixels.
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

// What the program says when a built-in list is missing.
QString MissingListText() {
    // Finds no list whatever the name, so OpenResource throws and the text measured is the
    // program's own message, not a copy kept here.
    struct NoResources : ResourceLookup {
        std::unique_ptr<Stream> Open(const std::string&) const override { return nullptr; }
    };
    try {
        OpenResource(NoResources(), "E7");
    } catch (const ResourceNotFound& missing) {
        return QString::fromStdString(missing.Message());
    }
    return {};
}
} // namespace

// Every notice the program shows, as it shows it.
void TestNoticeDialogs::eachTextLineStaysOneLine_data() {
    // Numbered as in the first test, with 3 added for an error shown as fatal.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("msg");
    const auto text = [](const std::string& t) { return QString::fromStdString(t); };
    QTest::newRow("won") << 0 << text(kWonText);
    QTest::newRow("answer") << 0 << text(AnswerText("PALET"));
    QTest::newRow("answer, nine letters") << 0 << text(AnswerText("ABRICOTIER"));
    QTest::newRow("wrong length") << 1 << text(kWrongSizeText);
    QTest::newRow("not in the list") << 1 << text(kNotInDictionaryText);
    QTest::newRow("end of the game") << 2 << text(kGameOverText);
    QTest::newRow("no column") << 1 << text(RefusalText(DialogRefusal::NoColumnCount));
    QTest::newRow("no row") << 1 << text(RefusalText(DialogRefusal::NoRowCount));
    QTest::newRow("question count") << 1 << text(RefusalText(DialogRefusal::BadQuestionCount));
    QTest::newRow("question count too long") << 1 << text(RefusalText(DialogRefusal::QuestionCountTooLong));
    QTest::newRow("not saved") << 1 << text(kNotSavedText);
    QTest::newRow("list missing") << 3 << MissingListText();
}

void TestNoticeDialogs::eachTextLineStaysOneLine() {
    QFETCH(int, kind);
    QFETCH(QString, msg);
    DialogNotices notices;
    QString title, text;
    int drawnLines = 0, textWidth = 0, width = 0;
    WhenModal([&](QWidget* d) {
        auto* label = d->findChild<QLabel*>("noticeText");
        title = d->windowTitle();
        // Read back from the label, so a heading added by the dialog is measured along with the
        // message.
        text = label->text();
        drawnLines = DrawnLines(label);
        textWidth = label->contentsRect().width();
        width = d->width();
        static_cast<QDialog*>(d)->accept();
    });
    const std::string m = msg.toStdString();
    if (kind == 0) notices.ShowInfo(m, Beep::Without);
    else if (kind == 2) notices.ShowMessage(m);
    else notices.ShowError(m, kind == 3 ? Fatality::Fatal : Fatality::NotFatal, Beep::Without);

    const QStringList lines = text.split('\n');
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    for (const QString& line : lines) {
        // Half the screen is where the label's width stops and wrapping begins, so each line has
        // to stay below it.
        QVERIFY2(metrics.horizontalAdvance(line) < half, qPrintable("wider than half the screen: " + line));
        QVERIFY2(metrics.horizontalAdvance(line) <= textWidth, qPrintable("cut: " + line));
    }
    // Blank lines count on both sides: "a", an empty line and "b" make 3. A line that wrapped
    // would make the drawn count larger.
    QCOMPARE(drawnLines, lines.size());
    QVERIFY2(width >= TitleFloor(title), qPrintable(QString("%1 px for the title \"%2\"").arg(width).arg(title)));
}

void TestNoticeDialogs::fatalErrorQuitsTheRunningLoop() {
    DialogNotices notices;
    WhenModal([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });  // Esc: the program ends all the same
    notices.ShowError("Ressource F7 non trouvée", Fatality::Fatal, Beep::Without);
    QVERIFY(notices.TerminationRequested());
    // The request waits for the main event loop, which then ends at once.
    QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(99); });
    // Started after the notice has closed, so only the time the main loop takes to end is
    // measured.
    QElapsedTimer t;
    t.start();
    const int code = QApplication::exec();
    // 99 comes only from the timer above, so it means the loop was still running after three
    // seconds.
    QVERIFY(code != 99);
    QVERIFY(t.elapsed() < 2000);
}

QTEST_MAIN(TestNoticeDialogs)
#include "tst_notice_dialogs.moc"
