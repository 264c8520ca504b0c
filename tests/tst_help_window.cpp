// The help window: its exact text, title and button; the text as the player sees it, every
// line on screen as the window opens, clear of the OK button, the end within reach of the
// wheel and the keys; and what typing in it does.
#include "support/Child.h"
#include "platform/gui/Fonts.h"
#include "support/ModalDriver.h"
#include "windows/HelpWindow.h"

#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

using namespace pivro;

namespace {

// Each line of the text as laid out on screen, in the window's coordinates: from its first
// letter to its last (trailing blanks left out), and as tall as the line.
QList<QRect> ScreenLines(const QTextEdit* box) {
    QList<QRect> rects;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString text = block.text().mid(line.textStart(), line.textLength());
            const int letters = int(QString(text).remove(QRegularExpression(" +$")).size());
            QTextCursor from(block), to(block);
            from.setPosition(block.position() + line.textStart());
            to.setPosition(block.position() + line.textStart() + letters);
            const QRect a = box->cursorRect(from), b = box->cursorRect(to);
            const QPoint origin = box->viewport()->mapTo(box->window(), QPoint());
            rects << QRect(QPoint(a.left(), a.top()), QPoint(b.left(), a.bottom())).translated(origin);
        }
    }
    return rects;
}

// The distances between the tops of the lines on screen, from one line to the next.
QList<int> LineSteps(const QTextEdit* box) {
    const QList<QRect> lines = ScreenLines(box);
    QList<int> steps;
    for (int i = 1; i < lines.size(); ++i) steps << lines[i].top() - lines[i - 1].top();
    return steps;
}

QRect Viewport(const QTextEdit* box) {
    return QRect(box->viewport()->mapTo(box->window(), QPoint()), box->viewport()->size());
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutions(); }
    void showsTheProgramsTextTitleAndButton();
    void enterInTheHelpTextInsertsALineBreak();
    void wholeTextReadableAsTheWindowOpens();
    void endOfALongerTextReachable_data();
    void endOfALongerTextReachable();
};

void TestHelpWindow::showsTheProgramsTextTitleAndButton() {
    // The box shows the text as it is written, with its own line breaks: thirteen lines, each
    // but the last still ending in its one blank, none trimmed or joined, and the blanks doubled
    // inside the quotes of "  facile " and "  difficulté" kept as they are.
    HelpWindow f;
    const QString shown = Child<QTextEdit>(f, "HelpText")->toPlainText();
    const QStringList lines = shown.split('\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.first(), QString("Pivro dispose de deux dictionnaires de mots. Un nommé "));
    QCOMPARE(lines.last(), QString("expert\"."));
    for (int i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(lines[i].endsWith(' ') && !lines[i].endsWith("  "), qPrintable(QString("line %1: \"%2\"").arg(i + 1).arg(lines[i])));
    QCOMPARE(shown.count("\"  "), 3);
    QCOMPARE(f.windowTitle(), QString("Aide sur la difficulté de Pivro"));
    QCOMPARE(Child<QTextEdit>(f, "HelpText")->font().pixelSize(), 24);
    QVERIFY(!Child<QTextEdit>(f, "HelpText")->isReadOnly());
    QVERIFY(Child<QPushButton>(f, "CloseButton")->isDefault());
    QVERIFY(Child<QPushButton>(f, "CloseButton")->icon().isNull());
    f.show();
    QVERIFY(!Child<QPushButton>(f, "CloseButton")->icon().isNull());
}

void TestHelpWindow::enterInTheHelpTextInsertsALineBreak() {
    HelpWindow f;
    WhenModal([&](QWidget*) {
        Child<QTextEdit>(f, "HelpText")->setFocus();
        Child<QTextEdit>(f, "HelpText")->moveCursor(QTextCursor::Start);
        QTest::keyClicks(Child<QTextEdit>(f, "HelpText"), "Note");
        QTest::keyClick(Child<QTextEdit>(f, "HelpText"), Qt::Key_Return);
        QVERIFY(f.isVisible());  // Enter in the text does not close the window
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());  // nor does Esc
        QTest::mouseClick(Child<QPushButton>(f, "CloseButton"), Qt::LeftButton);
    });
    QCOMPARE(f.ShowModal(), int(QDialog::Accepted));
    QVERIFY(Child<QTextEdit>(f, "HelpText")->toPlainText().startsWith("Note\nPivro dispose"));
    // The line the player made is spaced as the others.
    QCOMPARE(LineSteps(Child<QTextEdit>(f, "HelpText")), QList<int>(13, 28));
    // What the player typed is still there at the next opening.
    WhenModal([&](QWidget*) { f.close(); });
    f.ShowModal();
    QVERIFY(Child<QTextEdit>(f, "HelpText")->toPlainText().startsWith("Note\n"));
    // Undone to the end, the typing gives back the text as it was, spaced as it was.
    while (Child<QTextEdit>(f, "HelpText")->document()->isUndoAvailable()) Child<QTextEdit>(f, "HelpText")->undo();
    QCOMPARE(Child<QTextEdit>(f, "HelpText")->toPlainText(), QString::fromUtf8(HelpWindow::kHelpText));
    QCOMPARE(LineSteps(Child<QTextEdit>(f, "HelpText")), QList<int>(12, 28));
}

void TestHelpWindow::wholeTextReadableAsTheWindowOpens() {
    HelpWindow f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QList<QRect> lines = ScreenLines(Child<QTextEdit>(f, "HelpText"));
    QCOMPARE(lines.size(), 13);  // no line of the text broken again
    // 28 pixels from one line to the next, whatever line spacing the toolkit gives the face.
    QCOMPARE(LineSteps(Child<QTextEdit>(f, "HelpText")), QList<int>(12, 28));
    const QRect viewport = Viewport(Child<QTextEdit>(f, "HelpText")), ok = Child<QPushButton>(f, "CloseButton")->geometry();
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = QString("line %1 at (%2,%3)-(%4,%5)")
                                  .arg(i + 1).arg(lines[i].left()).arg(lines[i].top()).arg(lines[i].right()).arg(lines[i].bottom());
        QVERIFY2(viewport.contains(lines[i]), qPrintable(where + " is outside the box"));
        QVERIFY2(!lines[i].intersects(ok), qPrintable(where + " is under the OK button"));
    }
    QCOMPARE(Child<QTextEdit>(f, "HelpText")->verticalScrollBar()->value(), 0);
}

// A player who types into the box can push the end out of view; the wheel and Ctrl+End
// bring it back, though the box shows no scroll bar.
void TestHelpWindow::endOfALongerTextReachable_data() {
    QTest::addColumn<bool>("wheel");
    QTest::newRow("wheel") << true;
    QTest::newRow("Ctrl+End") << false;
}

void TestHelpWindow::endOfALongerTextReachable() {
    QFETCH(bool, wheel);
    HelpWindow f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    Child<QTextEdit>(f, "HelpText")->setFocus();
    Child<QTextEdit>(f, "HelpText")->moveCursor(QTextCursor::Start);
    for (int i = 0; i < 8; ++i) QTest::keyClick(Child<QTextEdit>(f, "HelpText"), Qt::Key_Return);
    Child<QTextEdit>(f, "HelpText")->moveCursor(QTextCursor::Start);
    QVERIFY(!Viewport(Child<QTextEdit>(f, "HelpText")).contains(ScreenLines(Child<QTextEdit>(f, "HelpText")).last()));
    if (wheel) {
        const QPoint at = Child<QTextEdit>(f, "HelpText")->viewport()->rect().center();
        for (int i = 0; i < 10; ++i) {
            QWheelEvent down(at, Child<QTextEdit>(f, "HelpText")->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(Child<QTextEdit>(f, "HelpText")->viewport(), &down);
        }
    } else {
        QTest::keyClick(Child<QTextEdit>(f, "HelpText"), Qt::Key_End, Qt::ControlModifier);
    }
    QVERIFY(Viewport(Child<QTextEdit>(f, "HelpText")).contains(ScreenLines(Child<QTextEdit>(f, "HelpText")).last()));
}

QTEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
