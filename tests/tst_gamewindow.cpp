// The game window: key filter, paste, layout, one game start per showing, closing.
#include "game/headless/RecordingNotices.h"
#include "platform/Streams.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Painting.h"
#include "platform/gui/Translations.h"
#include "support/Eventually.h"
#include "support/ModalDriver.h"
#include "support/OwnPaint.h"
#include "support/TestLists.h"
#include "support/TestSession.h"
#include "windows/GameWindow.h"
#include "words/WordLists.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

using namespace pivro;

namespace {

// A game window showing a session of its own, with one answer possible: TABLE.
struct Window {
    TestSession test;
    std::unique_ptr<GameWindow> game;
    explicit Window(GameParameters p = {5, 7, 3, 0}) : test(p), game(std::make_unique<GameWindow>(test.session)) {}
    QStringList Texts() const { return test.Texts(); }
};

// How much ink a picture holds: over its pixels, how far each channel is from white.
qint64 Ink(const QImage& image) {
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) ink += 3 * 255 - qRed(line[x]) - qGreen(line[x]) - qBlue(line[x]);
    }
    return ink;
}

QImage Picture(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

} // namespace

class TestGameWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutions(); }
    void laidOutWholeWithoutOverlaps();
    void keyFilter_data();
    void keyFilter();
    void pastedTextIsFiltered();
    void contextMenuIsInFrench();
    void proposalFieldTakesMoreThan32767Characters();
    void enterOnAnEmptyFieldCostsARow();
    void heldEnterSubmitsOnce();
    void enterOnTheFocusedOkButtonSubmits();
    void ctrlBackspaceAndAnEmptyPasteChangeNothing();
    void everyListedWordShowsWholeInTheField();
    void layoutFollowsTheClientSize_data();
    void layoutFollowsTheClientSize();
    void narrowWindowScrolls();
    void longScoreShowsWholeInsideTheWindow_data();
    void longScoreShowsWholeInsideTheWindow();
    void nextGameAfterALongScoreHasNoScrollBar();
    void oneGameStartPerShowing();
    void closingMidGameAbandonsItAndTheNextShowingStartsAfresh();
    void wholeGameEndsWithOk();
    void zeroQuestionsOpensShowsFiniAndCloses();
    void boardShowsTheStateAfterAProposal();
    void boardShownIsAFreshDrawingOfTheState();
    void windowWithoutItsPictureIsLeftUnpainted();
};

void TestGameWindow::laidOutWholeWithoutOverlaps() {
    // Not the places, which would only repeat the window's numbers (how they follow the
    // window's size is checked below), but what a place could get wrong: a control cut by the
    // window's edge or lying over another, a text larger than its control, the labels in
    // different faces.
    Window w;
    GameWindow& f = *w.game;
    const QLabel* question = Child<QLabel>(f, "QuestionLabel");
    const QLabel* score = Child<QLabel>(f, "ScoreLabel");
    const QLabel* proposal = Child<QLabel>(f, "ProposalLabel");
    const QLineEdit* field = Child<QLineEdit>(f, "ProposalField");
    const QPushButton* ok = Child<QPushButton>(f, "OkButton");
    QCOMPARE(f.windowTitle(), QString("Pivro"));
    QCOMPARE(proposal->text(), QString("Mot proposé"));
    QCOMPARE(field->text(), QString("ABCDEFGHI"));
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(field->nextInFocusChain(), static_cast<const QWidget*>(ok));
    QVERIFY(!ok->isDefault() && !ok->autoDefault());
    for (const QLabel* label : {score, proposal}) QCOMPARE(label->font(), question->font());
    QCOMPARE(QFontInfo(question->font()).pixelSize(), question->font().pixelSize());
    f.StartGame();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(question->text(), QString("Question n°1"));
    f.SetQuestionLabel("Question n°100");  // the longest the settings dialog lets a game reach
    const QList<const QWidget*> controls{question, score, proposal, field, ok, Child<QLabel>(f, "Decoration")};
    for (const QWidget* control : controls) {
        const QString name = control->objectName();
        QVERIFY2(f.rect().contains(control->geometry()), qPrintable(name + " is cut by the window's edge"));
        for (const QWidget* other : controls)
            QVERIFY2(other == control || !control->geometry().intersects(other->geometry()), qPrintable(name + " lies over " + other->objectName()));
        if (const auto* label = qobject_cast<const QLabel*>(control))
            QVERIFY2(label->width() >= label->sizeHint().width() && label->height() >= label->sizeHint().height(),
                     qPrintable(name + " is smaller than what it shows"));
    }
    QStyleOptionButton option;
    option.initFrom(ok);
    const QRect room = ok->style()->subElementRect(QStyle::SE_PushButtonContents, &option, ok);
    QVERIFY(ok->fontMetrics().horizontalAdvance(ok->text()) <= room.width());
    QVERIFY(ok->fontMetrics().height() <= room.height());
}

void TestGameWindow::keyFilter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::newRow("small letters become capitals") << "table" << "TABLE";
    QTest::newRow("capitals pass") << "TaBlE" << "TABLE";
    // A French keyboard types these with one key or a dead key; the answers have no accents.
    QTest::newRow("é è ê ë become E") << "\u00e9\u00e8\u00ea\u00eb\u00c9\u00c8\u00ca\u00cb" << "EEEEEEEE";
    QTest::newRow("à â ä become A") << "\u00e0\u00e2\u00e4\u00c0\u00c2\u00c4" << "AAAAAA";
    QTest::newRow("î ï become I") << "\u00ee\u00ef\u00ce\u00cf" << "IIII";
    QTest::newRow("ô ö become O") << "\u00f4\u00f6\u00d4\u00d6" << "OOOO";
    QTest::newRow("ù û ü become U") << "\u00f9\u00fb\u00fc\u00d9\u00db\u00dc" << "UUUUUU";
    QTest::newRow("ÿ and ç") << "\u00ff\u0178\u00e7\u00c7" << "YYCC";
    QTest::newRow("ligatures become two capitals") << "\u0153uf \u0152\u00e6\u00c6" << "OEUFOEAEAE";
    QTest::newRow("a word typed with its accents") << "\u00e9l\u00e8ve" << "ELEVE";
    QTest::newRow("other keys of the keyboard dropped") << "\u00b2\u00a7\u00b5\u00a3\u00a4\u20ac\u00b0\u00a8" << "";
    QTest::newRow("other accented letters dropped") << "\u00e1\u00f1\u00f5\u00df\u00f8" << "";
    QTest::newRow("digit dropped") << "a1b" << "AB";
    QTest::newRow("space dropped") << "a b" << "AB";
    QTest::newRow("hyphen and apostrophe dropped") << "a-b'c" << "ABC";
    QTest::newRow("more letters than the word") << "abcdefghijkl" << "ABCDEFGHIJKL";
}

void TestGameWindow::keyFilter() {
    QFETCH(QString, typed);
    QFETCH(QString, field);
    Window w;
    w.game->show();
    Child<QLineEdit>(w.game, "ProposalField")->clear();
    Child<QLineEdit>(w.game, "ProposalField")->setFocus();
    for (QChar ch : typed) {
        if (ch.unicode() < 128) {
            QTest::keyClick(Child<QLineEdit>(w.game, "ProposalField"), ch.toLatin1());
        } else {  // a key of a French keyboard that types an accented letter
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(Child<QLineEdit>(w.game, "ProposalField"), &press);
        }
    }
    QCOMPARE(Child<QLineEdit>(w.game, "ProposalField")->text(), field);
    QVERIFY(w.test.notices.shown.empty());
}

void TestGameWindow::pastedTextIsFiltered() {
    Window w;
    w.game->show();
    GameWindow& f = *w.game;
    Child<QLineEdit>(f, "ProposalField")->clear();
    QGuiApplication::clipboard()->setText("ta-b le1\u00e9");
    Child<QLineEdit>(f, "ProposalField")->paste();  // the context menu's Paste
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text(), QString("TABLEE"));
    // Shift+Insert pastes through the same filter, at the cursor.
    Child<QLineEdit>(f, "ProposalField")->setText("AB");
    Child<QLineEdit>(f, "ProposalField")->setCursorPosition(1);
    QGuiApplication::clipboard()->setText("\u0153il-d\u00e9 2");
    QTest::keyClick(Child<QLineEdit>(f, "ProposalField"), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text(), QString("AOEILDEB"));
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->cursorPosition(), 7);
    // Ctrl+V and the other clipboard and undo shortcuts do nothing.
    Child<QLineEdit>(f, "ProposalField")->setText("AB");
    Child<QLineEdit>(f, "ProposalField")->setCursorPosition(2);
    QTest::keyClick(Child<QLineEdit>(f, "ProposalField"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text(), QString("AB"));
    QTest::keyClick(Child<QLineEdit>(f, "ProposalField"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text(), QString("AB"));
    // Backspace deletes the character before the cursor.
    QTest::keyClick(Child<QLineEdit>(f, "ProposalField"), Qt::Key_Backspace);
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text(), QString("A"));
}

void TestGameWindow::contextMenuIsInFrench() {
    QVERIFY(InstallToolkitTranslations());
    Window w;
    const std::unique_ptr<QMenu> menu(w.game->ProposalContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        texts << action->text();
        // No shortcut shown beside an item: Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V do nothing here.
        QVERIFY2(action->shortcut().isEmpty() && !action->text().contains(u'\t'), qPrintable(action->text()));
    }
    QCOMPARE(texts, QStringList({"&Annuler", "&Rétablir", "Co&uper", "Cop&ier", "Co&ller", "Supprimer",
                                 "Tout sélectionner"}));
}

void TestGameWindow::proposalFieldTakesMoreThan32767Characters() {
    // The whole paste reaches the filter, which keeps the 40,000 letters.
    Window w;
    w.game->show();
    GameWindow& f = *w.game;
    Child<QLineEdit>(f, "ProposalField")->clear();
    QGuiApplication::clipboard()->setText(QString(40000, 'a') + "-");
    Child<QLineEdit>(f, "ProposalField")->paste();
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text().size(), 40000);
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text(), QString(40000, 'A'));
    Child<QLineEdit>(f, "ProposalField")->insert("B");
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text().size(), 40001);
}

void TestGameWindow::enterOnAnEmptyFieldCostsARow() {
    Window w;
    WhenModal([&](QWidget*) {
        QCOMPARE(w.game->State().CurrentRow, 0);
        QCOMPARE(Child<QLineEdit>(w.game, "ProposalField")->text(), QString());
        QTest::keyClick(Child<QLineEdit>(w.game, "ProposalField"), Qt::Key_Return);
        QCOMPARE(w.game->State().CurrentRow, 1);
        QCOMPARE(Child<QLineEdit>(w.game, "ProposalField")->text(), QString());  // Enter is never inserted
        w.game->close();
    });
    w.game->ShowModal();
    QCOMPARE(w.Texts(), QStringList{"Erreur !\n\nVotre mot n'est pas de la bonne taille !\n\nVous perdez donc une ligne tant pis pour vous !"});
}

void TestGameWindow::heldEnterSubmitsOnce() {
    Window w;
    WhenModal([&](QWidget*) {
        QTest::keyClick(Child<QLineEdit>(w.game, "ProposalField"), Qt::Key_Return);
        QCOMPARE(w.game->State().CurrentRow, 1);
        // The key, still held, repeats: nothing more is submitted.
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QApplication::sendEvent(Child<QLineEdit>(w.game, "ProposalField"), &repeat);
        }
        QCOMPARE(w.game->State().CurrentRow, 1);
        QTest::keyClick(Child<QLineEdit>(w.game, "ProposalField"), Qt::Key_Return);  // a new press does
        QCOMPARE(w.game->State().CurrentRow, 2);
        w.game->close();
    });
    w.game->ShowModal();
    QCOMPARE(w.test.notices.shown.size(), std::size_t{2});
}

void TestGameWindow::enterOnTheFocusedOkButtonSubmits() {
    Window w;
    WhenModal([&](QWidget*) {
        Child<QLineEdit>(w.game, "ProposalField")->setText("AB");
        Child<QPushButton>(w.game, "OkButton")->setFocus();
        QTest::keyClick(Child<QPushButton>(w.game, "OkButton"), Qt::Key_Return);
        QCOMPARE(w.game->State().CurrentRow, 1);
        QTest::keyClick(Child<QPushButton>(w.game, "OkButton"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w.game->State().CurrentRow, 2);
        QVERIFY(!Child<QPushButton>(w.game, "OkButton")->isDefault());
        w.game->close();
    });
    w.game->ShowModal();
}

void TestGameWindow::ctrlBackspaceAndAnEmptyPasteChangeNothing() {
    Window w;
    w.game->show();
    GameWindow& f = *w.game;
    Child<QLineEdit>(f, "ProposalField")->setText("DANS");
    Child<QLineEdit>(f, "ProposalField")->setCursorPosition(4);
    QTest::keyClick(Child<QLineEdit>(f, "ProposalField"), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text(), QString("DANS"));
    QGuiApplication::clipboard()->clear();
    Child<QLineEdit>(f, "ProposalField")->selectAll();
    QTest::keyClick(Child<QLineEdit>(f, "ProposalField"), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->text(), QString("DANS"));
}

// Each word of the ten lists, in the real field: with the cursor at its start the field
// shows all the ink that the word leaves in a field wide enough for anything, and with the
// cursor after its last letter the text has not scrolled.
void TestGameWindow::everyListedWordShowsWholeInTheField() {
    WordLists lists;
    RecordingNotices loading;
    QVERIFY(LoadWordLists(lists, QtResourceLookup(":/words/"), loading));
    Window w;
    w.game->show();
    QLineEdit& field = *Child<QLineEdit>(w.game, "ProposalField");
    field.setReadOnly(true);  // no caret in the pictures; the text still scrolls to the cursor
    QLineEdit wide;
    wide.setFont(field.font());
    wide.setReadOnly(true);
    wide.resize(2 * field.width(), field.height());
    field.clear();
    wide.clear();
    const qint64 emptyField = Ink(Picture(field)), emptyWide = Ink(Picture(wide));
    // The room the field leaves its text, for the report: the style's contents, less the
    // field's own margin of 2 pixels on each side.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const int room = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).width() - 2 * 2;

    // Every word is measured in the field's font: how far it reaches, by its advance (what
    // the field scrolls by) or by its ink, whichever is further. Drawing each of the 170,000
    // words in the field takes minutes under the sanitizers; a word can only be cut if it
    // reaches far, so the field draws the 3,000 that reach furthest, and one in 25 of the
    // others, so that a field that draws otherwise than its font measures still shows. Nine
    // letters of the widest capitals, M, W, O, H, are drawn whatever their place.
    struct Measured {
        QString word;
        int reach;
    };
    std::vector<Measured> measured;
    const QFontMetrics metrics(field.font());
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        for (const WordList* list : {lists.Expert[n].get(), lists.Easy[n].get()}) {
            for (int i = 0; i < list->Count(); ++i) {
                const std::string_view entry = (*list)[i];
                const QString word = QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size()));
                const int reach = std::max(metrics.horizontalAdvance(word), metrics.boundingRect(word).right() + 1);
                measured.push_back({word, reach});
            }
        }
    }
    std::stable_sort(measured.begin(), measured.end(), [](const Measured& a, const Measured& b) { return a.reach > b.reach; });
    constexpr std::size_t kFurthest = 3000, kSampleEvery = 25;
    const QStringList wide9{"MOUVEMENT", "PROGRAMME", "MAMMOUTHS", "HOMOPHONE"};
    QStringList cut, wideDrawn;
    int drawn = 0;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const QString& word = measured[i].word;
        const bool named = wide9.contains(word);
        if (i >= kFurthest && i % kSampleEvery != 0 && !named) continue;
        if (named && !wideDrawn.contains(word)) wideDrawn << word;
        field.setText(word);
        field.setCursorPosition(0);
        const QImage atStart = Picture(field);
        field.end(false);
        wide.setText(word);
        wide.setCursorPosition(0);
        const bool whole = Picture(field) == atStart && Ink(atStart) - emptyField == Ink(Picture(wide)) - emptyWide;
        if (!whole && cut.size() < 20) cut << word;
        ++drawn;
    }
    qInfo("%zu words measured, %d drawn; the furthest, %s, reaches %d pixels in a room of %d", measured.size(), drawn,
          qPrintable(measured.front().word), measured.front().reach, room);
    QVERIFY2(cut.isEmpty(), qPrintable("not whole in the field: " + cut.join(", ")));
    QVERIFY(measured.size() > 150000);
    wideDrawn.sort();
    QStringList wideExpected = wide9;
    wideExpected.sort();
    QCOMPARE(wideDrawn, wideExpected);
}

void TestGameWindow::layoutFollowsTheClientSize_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QList<int>>("expected");  // ProposalLabel x,y  ProposalField x,y  OkButton x,y  Decoration x,y  ScoreLabel x
    QTest::newRow("815 x 637") << QSize(815, 637) << QList<int>{107, 577, 239, 577, 383, 577, 543, 537, 667};
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QList<int>{212, 708, 344, 708, 488, 708, 648, 668, 876};
    QTest::newRow("646 x 500, the picture just inside") << QSize(646, 500) << QList<int>{23, 440, 155, 440, 299, 440, 459, 400, 498};
}

void TestGameWindow::layoutFollowsTheClientSize() {
    QFETCH(QSize, client);
    QFETCH(QList<int>, expected);
    Window w;
    w.game->show();
    w.game->resize(client);
    EVENTUALLY_COMPARE(w.game->size(), client);
    GameWindow& f = *w.game;
    QCOMPARE((QList<int>{Child<QLabel>(f, "ProposalLabel")->x(), Child<QLabel>(f, "ProposalLabel")->y(), Child<QLineEdit>(f, "ProposalField")->x(), Child<QLineEdit>(f, "ProposalField")->y(), Child<QPushButton>(f, "OkButton")->x(), Child<QPushButton>(f, "OkButton")->y(),
                         Child<QLabel>(f, "Decoration")->x(), Child<QLabel>(f, "Decoration")->y(), Child<QLabel>(f, "ScoreLabel")->x()}),
             expected);
    QCOMPARE(Child<QLabel>(f, "QuestionLabel")->pos(), QPoint(56, 16));
    QCOMPARE(Child<QLabel>(f, "ScoreLabel")->y(), 16);
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->size(), QSize(121, 32));
}

void TestGameWindow::narrowWindowScrolls() {
    Window w;
    GameWindow& f = *w.game;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(!Child<QScrollBar>(f, "HorzScrollBar")->isVisible() && !Child<QScrollBar>(f, "VertScrollBar")->isVisible());
    // 401 pixels wide: the proposal row starts left of the window, where it is cut off, and
    // the picture ends 122 pixels past its right edge, which a horizontal bar scrolls to.
    f.resize(401, 300);
    EVENTUALLY_COMPARE(f.size(), QSize(401, 300));
    QVERIFY(Child<QScrollBar>(f, "HorzScrollBar")->isVisible());
    QVERIFY(!Child<QScrollBar>(f, "VertScrollBar")->isVisible());
    const int bar = Child<QScrollBar>(f, "HorzScrollBar")->height();
    QVERIFY(bar > 0);
    QCOMPARE(f.ClientHeight(), 300 - bar);
    QCOMPARE(Child<QScrollBar>(f, "HorzScrollBar")->geometry(), QRect(0, 300 - bar, 401, bar));
    QCOMPARE(Child<QLabel>(f, "ProposalLabel")->pos(), QPoint(-100, 300 - bar - 60));
    QCOMPARE(Child<QLabel>(f, "Decoration")->pos(), QPoint(336, 300 - bar - 100));
    QCOMPARE(Child<QScrollBar>(f, "HorzScrollBar")->maximum(), 336 + 187 - 401);
    QCOMPARE(PaintedSize(OwnPaint(f)), QSize(401, 300 - bar));  // the board over the client area, not under the bar
    Child<QScrollBar>(f, "HorzScrollBar")->setValue(Child<QScrollBar>(f, "HorzScrollBar")->maximum());
    QCOMPARE(Child<QLabel>(f, "Decoration")->geometry().right() + 1, 401);
    QCOMPARE(Child<QLabel>(f, "QuestionLabel")->pos(), QPoint(56 - 122, 16));
    QCOMPARE(Child<QLineEdit>(f, "ProposalField")->pos(), QPoint(32 - 122, 300 - bar - 60));
    // Resized while scrolled: laid out from the places again, scrolled as far as still needed.
    f.resize(500, 300);
    EVENTUALLY_COMPARE(f.size(), QSize(500, 300));
    QCOMPARE(Child<QScrollBar>(f, "HorzScrollBar")->maximum(), 386 + 187 - 500);
    QCOMPARE(Child<QLabel>(f, "Decoration")->geometry().right() + 1, 500);
    // Lower than the labels at the top: a vertical bar too.
    f.resize(300, 30);
    EVENTUALLY_COMPARE(f.size(), QSize(300, 30));
    QVERIFY(Child<QScrollBar>(f, "HorzScrollBar")->isVisible() && Child<QScrollBar>(f, "VertScrollBar")->isVisible());
    QCOMPARE(f.ClientWidth(), 300 - Child<QScrollBar>(f, "VertScrollBar")->width());
    // Wide again: no bar, every control back in its place.
    f.resize(815, 637);
    EVENTUALLY_COMPARE(f.size(), QSize(815, 637));
    QVERIFY(!Child<QScrollBar>(f, "HorzScrollBar")->isVisible() && !Child<QScrollBar>(f, "VertScrollBar")->isVisible());
    QCOMPARE(Child<QLabel>(f, "QuestionLabel")->pos(), QPoint(56, 16));
    QCOMPARE(Child<QLabel>(f, "Decoration")->pos(), QPoint(543, 537));
    QCOMPARE(PaintedSize(OwnPaint(f)), QSize(815, 637));
}

void TestGameWindow::longScoreShowsWholeInsideTheWindow_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("815 x 637") << QSize(815, 637);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("646 x 500") << QSize(646, 500);
}

void TestGameWindow::longScoreShowsWholeInsideTheWindow() {
    QFETCH(QSize, client);
    Window w;
    GameWindow& f = *w.game;
    f.show();
    f.resize(client);
    EVENTUALLY_COMPARE(f.size(), client);
    const int W = f.ClientWidth();
    f.SetScoreLabel("Score : 9999 Pts");
    QCOMPARE(Child<QLabel>(f, "ScoreLabel")->x(), W - 148);  // four digits: at its place
    const int fourDigitsEnd = Child<QLabel>(f, "ScoreLabel")->geometry().right();
    for (const char* text : {"Score : 10449 Pts", "Score : 2147483647 Pts"}) {
        f.SetScoreLabel(text);
        // The whole text, grown to the left: its end where four digits end, inside the window.
        QCOMPARE(Child<QLabel>(f, "ScoreLabel")->size(), Child<QLabel>(f, "ScoreLabel")->sizeHint());
        QCOMPARE(Child<QLabel>(f, "ScoreLabel")->geometry().right(), fourDigitsEnd);
        QVERIFY2(Child<QLabel>(f, "ScoreLabel")->geometry().right() < W, text);
        QVERIFY(!Child<QScrollBar>(f, "HorzScrollBar")->isVisible() && !Child<QScrollBar>(f, "VertScrollBar")->isVisible());
        QCOMPARE(f.ClientWidth(), W);
    }
    f.SetScoreLabel("Score : 0 Pts");
    QCOMPARE(Child<QLabel>(f, "ScoreLabel")->x(), W - 148);
}

// A label's text changes while the window is hidden between two games: the next showing
// lays the controls out from what they show then, and needs no bar.
void TestGameWindow::nextGameAfterALongScoreHasNoScrollBar() {
    Window w({5, 7, 1, 0});
    GameWindow& f = *w.game;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.SetScoreLabel("Score : 10449 Pts");
    f.hide();
    bool barShown = true;
    int boardHeight = 0;
    WhenModal([&](QWidget*) {
        QCOMPARE(Child<QLabel>(f, "ScoreLabel")->text(), QString("Score : 0 Pts"));
        barShown = Child<QScrollBar>(f, "HorzScrollBar")->isVisible() || Child<QScrollBar>(f, "VertScrollBar")->isVisible();
        boardHeight = PaintedSize(OwnPaint(f)).height();
        f.close();
    });
    f.ShowModal();
    QVERIFY(!barShown);
    QCOMPARE(boardHeight, f.height());
}

void TestGameWindow::oneGameStartPerShowing() {
    Window w;
    int questionWhenChecked = -1;
    WhenModal([&](QWidget*) {
        GameWindow& f = *w.game;
        QTest::keyClicks(Child<QLineEdit>(f, "ProposalField"), "balle");
        QTest::keyClick(Child<QLineEdit>(f, "ProposalField"), Qt::Key_Return);
        // Activation events (a notice closed, another program and back) start nothing.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&f, &activate);
        f.activateWindow();
        QApplication::processEvents();
        questionWhenChecked = f.State().QuestionNumber;
        QCOMPARE(f.State().CurrentRow, 1);
        QCOMPARE(Child<QLabel>(f, "QuestionLabel")->text(), QString("Question n°1"));
        f.close();
    });
    QCOMPARE(w.game->ShowModal(), int(QDialog::Rejected));
    QCOMPARE(questionWhenChecked, 1);
}

void TestGameWindow::closingMidGameAbandonsItAndTheNextShowingStartsAfresh() {
    Window w;
    WhenModal([&](QWidget*) {
        QTest::keyClicks(Child<QLineEdit>(w.game, "ProposalField"), "table");
        QTest::keyClick(Child<QLineEdit>(w.game, "ProposalField"), Qt::Key_Return);  // won: question 2, 650 points
        QCOMPARE(Child<QLabel>(w.game, "ScoreLabel")->text(), QString("Score : 650 Pts"));
        QCOMPARE(Child<QLabel>(w.game, "QuestionLabel")->text(), QString("Question n°2"));
        w.game->close();
    });
    const QPoint where(40, 30);
    QCOMPARE(w.game->ShowModal(), int(QDialog::Rejected));
    w.game->move(where);
    w.game->resize(700, 500);
    w.test.notices.shown.clear();
    QString questionShown, scoreShown;
    WhenModal([&](QWidget*) {
        questionShown = Child<QLabel>(w.game, "QuestionLabel")->text();
        scoreShown = Child<QLabel>(w.game, "ScoreLabel")->text();
        QCOMPARE(w.game->size(), QSize(700, 500));  // as large as it was left
        w.game->close();
    });
    w.game->ShowModal();
    QCOMPARE(questionShown, QString("Question n°1"));
    QCOMPARE(scoreShown, QString("Score : 0 Pts"));
    QVERIFY(w.test.notices.shown.empty());
}

void TestGameWindow::wholeGameEndsWithOk() {
    Window w({5, 5, 2, 0});
    WhenModal([&](QWidget*) {
        for (int q = 0; q < 2; ++q) {
            QTest::keyClicks(Child<QLineEdit>(w.game, "ProposalField"), "table");
            QTest::keyClick(Child<QLineEdit>(w.game, "ProposalField"), Qt::Key_Return);
        }
    });
    QCOMPARE(w.game->ShowModal(), int(QDialog::Accepted));
    QCOMPARE(w.Texts(), (QStringList{"Gagné !", "Gagné !", "Fini !"}));
    QCOMPARE(Child<QLabel>(w.game, "ScoreLabel")->text(), QString("Score : 900 Pts"));
    QVERIFY(!w.game->isVisible());
}

void TestGameWindow::zeroQuestionsOpensShowsFiniAndCloses() {
    Window w({5, 5, 0, 0});
    QCOMPARE(w.game->ShowModal(), int(QDialog::Accepted));
    QCOMPARE(w.Texts(), QStringList{"Fini !"});
    QCOMPARE(Child<QLabel>(w.game, "ScoreLabel")->text(), QString("Score : 0 Pts"));
}

void TestGameWindow::boardShowsTheStateAfterAProposal() {
    Window w;
    QImage shown;
    WhenModal([&](QWidget*) {
        QTest::keyClicks(Child<QLineEdit>(w.game, "ProposalField"), "balle");
        QTest::keyClick(Child<QLineEdit>(w.game, "ProposalField"), Qt::Key_Return);
        shown = OwnPaint(*w.game);
        w.game->close();
    });
    w.game->ShowModal();
    QCOMPARE(PaintedSize(shown), QSize(815, 637));
    // 815 x 637, 5 x 7: c = 62, L = 252, T = 74. Row 1: B yellow, A red; row 2 pre-filled.
    const int c = 62, L = 252, T = 74;
    QCOMPARE(shown.pixel(L + c / 2, T + 3), 0xFFFFFF00u);          // yellow disc in column 1
    QCOMPARE(shown.pixel(L + c + 3, T + 3), 0xFFFF0000u);          // red in column 2
    QCOMPARE(shown.pixel(L + 2 * c + c / 2, T + c + 3), 0xFFA6CAF0u);  // row 2, column 3 empty
    QCOMPARE(shown.pixel(L + 3, T + c + 3), 0xFFFF0000u);          // row 2, T pre-filled in red
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

// The window keeps its board picture and copies it at the paints that change nothing on the
// board (the field's cursor blinking, a label, a plain repaint); whether it is drawn again is
// BoardPicture's own test (tst_board_painter), its cost at idle bench/idle-cpu's. What the
// window shows after each of those paints, after a proposal and after a resize is the board
// drawn afresh from the state.
void TestGameWindow::boardShownIsAFreshDrawingOfTheState() {
    Window w;
    WhenModal([&](QWidget*) {
        GameWindow& f = *w.game;
        const auto closeOnExit = qScopeGuard([&] { f.close(); });  // a failed check returns early: never leave the loop open
        const auto shownAsDrawn = [&](QSize size) {
            const QImage shown = OwnPaint(f);
            QCOMPARE(shown.size(), size);
            QImage fresh(size, QImage::Format_RGB32);
            PaintBoard(fresh, f.Parameters(), f.State(), {QImage(":/images/FLECHE"), QImage(":/images/FOND").convertToFormat(QImage::Format_RGB32)});
            QVERIFY(shown == fresh);
        };
        PaintCounter counter;
        f.installEventFilter(&counter);
        const auto removeFilter = qScopeGuard([&] { f.removeEventFilter(&counter); });
        f.repaint();
        QCOMPARE(counter.paints, 1);
        Child<QLineEdit>(f, "ProposalField")->repaint();  // as the blinking cursor does: the board under the field is painted too
        QCOMPARE(counter.paints, 2);
        Child<QLabel>(f, "ScoreLabel")->repaint();
        f.Repaint();  // the rules' repaint, with nothing changed
        QTest::keyClicks(Child<QLineEdit>(f, "ProposalField"), "balle");
        QApplication::processEvents();
        QVERIFY(counter.paints >= 4);
        shownAsDrawn(QSize(815, 637));
        if (QTest::currentTestFailed()) return;

        QTest::keyClick(Child<QLineEdit>(f, "ProposalField"), Qt::Key_Return);  // accepted: row 1 marked, row 2 pre-filled
        QCOMPARE(f.State().CurrentRow, 1);
        shownAsDrawn(QSize(815, 637));
        if (QTest::currentTestFailed()) return;

        f.resize(900, 700);
        EVENTUALLY_COMPARE(f.size(), QSize(900, 700));
        QApplication::processEvents();
        shownAsDrawn(QSize(900, 700));
    });
    w.game->ShowModal();
}

void TestGameWindow::windowWithoutItsPictureIsLeftUnpainted() {
    // The game window enlarged to the largest size a widget takes, whose picture (a petabyte)
    // no allocation can give, as one past an address-space limit (ulimit -v) is not given.
    // Its widgets, the proposal field with its cursor among them, get no paint event while
    // there is nothing to paint into (painted, the field drew its cursor through a failed
    // painter and crashed), and they are painted again once the window's size fits.
    SkipPaintsWithoutPicture();
    Window w;
    GameWindow& f = *w.game;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    Child<QLineEdit>(f, "ProposalField")->setFocus();
    QApplication::processEvents();
    PaintCounter counter;
    Child<QLineEdit>(f, "ProposalField")->installEventFilter(&counter);
    f.resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QApplication::processEvents();
    f.repaint();
    Child<QLineEdit>(f, "ProposalField")->repaint();
    QApplication::processEvents();
    QVERIFY(!HasPaintablePicture(f));
    QCOMPARE(counter.paints, 0);
    f.resize(600, 500);
    QApplication::processEvents();
    f.repaint();
    QApplication::processEvents();
    QVERIFY(HasPaintablePicture(f));
    QVERIFY(counter.paints > 0);
    QCOMPARE(PaintedSize(OwnPaint(f)), QSize(f.ClientWidth(), f.ClientHeight()));
    Child<QLineEdit>(f, "ProposalField")->removeEventFilter(&counter);
    f.close();
}

QTEST_MAIN(TestGameWindow)
#include "tst_gamewindow.moc"
