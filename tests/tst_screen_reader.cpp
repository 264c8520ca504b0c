// What a screen reader is told and offered: the game window's status line spoken after each
// proposal and as each question starts, the notices as alerts, the settings' names and
// labels, the windows' roles and the pictures' names.
#include "game/Game.h"
#include "game/headless/RecordingNotices.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "platform/gui/DialogNotices.h"
#include "support/Eventually.h"
#include "support/ModalDriver.h"
#include "support/TestLists.h"
#include "support/TestSession.h"
#include "windows/Controls.h"
#include "windows/GameWindow.h"
#include "windows/MainWindow.h"
#include "windows/SettingsDialog.h"
#include "windows/SpokenStatus.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace pivro;

namespace {

// What the game window's status line has said since the last call: its text, if it was said
// once, or a mark of how many times.
struct Listener {
    const SpokenStatus& status;
    int seen = 0;
    QStringList Heard() {
        const int count = status.Announcements() - std::exchange(seen, status.Announcements());
        if (count == 0) return {};
        if (count == 1) return {status.Text()};
        return {QString("said %1 times").arg(count)};
    }
};

void Propose(GameWindow& game, const char* word) {
    Child<QLineEdit>(game, "ProposalField")->setText(word);
    QTest::keyClick(Child<QLineEdit>(game, "ProposalField"), Qt::Key_Return);
    QCoreApplication::processEvents();  // the news is said once control is back in the loop
}

// A game of questions questions, TABLE their only answer.
GameParameters SmallGame(int questions) { return {5, 7, questions, 0}; }

QAccessibleInterface* ChildFor(QWidget* parent, QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(parent);
    for (int i = 0; iface && i < iface->childCount(); ++i)
        if (iface->child(i) && iface->child(i)->object() == object) return iface->child(i);
    return nullptr;
}

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT
private slots:
    void eachProposalAndQuestionIsSaidOnce();
    void lostQuestionsLastRowIsSaidBeforeTheNextQuestion();
    void nothingIsSaidAfterTheGameIsWon();
    void newsWaitsWhileANoticeIsOpen();
    void noCurrentRowWhileWonNoticeIsOpen();
    void rowsCarryTheirSentenceAsText();
    void noticesAreAlerts_data();
    void noticesAreAlerts();
    void settingsControlsAreNamedByTheirLabels();
    void difficultyIsSpokenAsItsPercentage();
    void mainWindowIsAFrameAndPicturesAreNamed();
};

void TestScreenReader::eachProposalAndQuestionIsSaidOnce() {
    TestSession test(SmallGame(2));
    GameWindow game(test.session);
    Listener listener{game.Status()};
    std::vector<QStringList> steps;
    WhenModal([&](QWidget*) {
        game.activateWindow();
        EVENTUALLY_VERIFY(game.Status().Announcements() > 0);
        steps.push_back(listener.Heard());
        for (const char* word : {"balle", "zzzzz", "table"}) {
            Propose(game, word);
            steps.push_back(listener.Heard());
        }
        game.close();
    });
    game.ShowModal();
    const int won = Game::PointsForRow(7, 3);
    QCOMPARE(steps.size(), std::size_t{4});
    QCOMPARE(steps[0], QStringList{"Question n°1, Score : 0 Pts. Ligne 1 : T bien placée, vide, vide, vide, vide"});
    QCOMPARE(steps[1], QStringList{"Ligne 1 : B mal placée, A bien placée, L mal placée, L bien placée, E bien placée. "
                                   "Ligne 2 : T bien placée, A bien placée, vide, L bien placée, E bien placée"});
    // A refused word: the row it cost, and the next one's letters.
    QCOMPARE(steps[2], QStringList{"Ligne 2 : T bien placée, A bien placée, vide, L bien placée, E bien placée. "
                                   "Ligne 3 : T bien placée, A bien placée, vide, L bien placée, E bien placée"});
    // A win: "Gagné !" tells it, and the next question's start is said, once.
    QCOMPARE(steps[3], QStringList{QString("Question n°2, Score : %1 Pts. Ligne 1 : T bien placée, vide, vide, vide, vide").arg(won)});
    // The notification stands in a status bar, one of the window's children, never shown on
    // screen; its name is the text said.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&game);
    QAccessibleInterface* bar = game.Status().StatusBar();
    QAccessibleInterface* notification = game.Status().Notification();
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->parent(), bar);
    QCOMPARE(bar->child(0), notification);
    QCOMPARE(bar->parent(), window);
    QCOMPARE(window->child(window->indexOfChild(bar)), bar);
    QCOMPARE(notification->text(QAccessible::Name), game.Status().Text());
    QVERIFY(bar->state().invisible);
    QVERIFY(notification->state().invisible);
}

void TestScreenReader::lostQuestionsLastRowIsSaidBeforeTheNextQuestion() {
    // The answer's notice opens as the last row is judged, and the next question is drawn as
    // it closes: the last row's marks are said with the new question, not dropped for it.
    TestSession test(SmallGame(2));
    GameWindow game(test.session);
    Listener listener{game.Status()};
    QStringList last;
    WhenModal([&](QWidget*) {
        game.activateWindow();
        EVENTUALLY_VERIFY(game.Status().Announcements() > 0);
        listener.Heard();
        for (int row = 1; row <= 7; ++row) {
            Propose(game, "balle");
            last = listener.Heard();
        }
        game.close();
    });
    game.ShowModal();
    QCOMPARE(last, QStringList{"Ligne 7 : B mal placée, A bien placée, L mal placée, L bien placée, E bien placée. "
                               "Question n°2, Score : 0 Pts. Ligne 1 : T bien placée, vide, vide, vide, vide"});
}

void TestScreenReader::nothingIsSaidAfterTheGameIsWon() {
    // "Gagné !" then "Fini !" end it; the winning row is not said after them.
    TestSession test(SmallGame(1));
    GameWindow game(test.session);
    Listener listener{game.Status()};
    QStringList after{"not heard"};
    WhenModal([&](QWidget*) {
        game.activateWindow();
        EVENTUALLY_VERIFY(game.Status().Announcements() > 0);
        listener.Heard();
        Propose(game, "table");
        EVENTUALLY_VERIFY(!game.isVisible());
        after = listener.Heard();
    });
    game.ShowModal();
    QCOMPARE(after, QStringList{});
}

void TestScreenReader::newsWaitsWhileANoticeIsOpen() {
    // With real notices, the news of a refused word waits for the game window to be active
    // again: said while the notice is shown, it would be cut off by the notice's reading.
    DialogNotices notices;
    TestSession test(SmallGame(1), OneAnswerLists(), &notices);
    GameWindow game(test.session);
    Listener listener{game.Status()};
    QStringList whileNoticeOpen{"not seen"}, after;
    WhenModal([&](QWidget*) {
        game.activateWindow();
        EVENTUALLY_VERIFY(game.Status().Announcements() > 0);
        listener.Heard();
        WhenModal([&](QWidget* notice) {
            QCoreApplication::processEvents();
            whileNoticeOpen = listener.Heard();
            notice->close();
        }, &game);
        Propose(game, "zzzzz");
        game.activateWindow();
        EVENTUALLY_VERIFY(game.Status().Announcements() > listener.seen);
        after = listener.Heard();
        game.close();
    });
    game.ShowModal();
    QCOMPARE(whileNoticeOpen, QStringList{});
    QCOMPARE(after, QStringList{"Ligne 1 : T bien placée, vide, vide, vide, vide. Ligne 2 : T bien placée, vide, vide, vide, vide"});
}

void TestScreenReader::noCurrentRowWhileWonNoticeIsOpen() {
    DialogNotices notices;
    TestSession test(SmallGame(2), OneAnswerLists(), &notices);  // no "Fini !" after the win
    GameWindow game(test.session);
    QStringList names, descriptions;
    WhenModal([&](QWidget*) {
        WhenModal([&](QWidget* notice) {
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&game);
            for (int i = 0; i < window->childCount(); ++i) {
                QAccessibleInterface* child = window->child(i);
                if (child && child->role() == QAccessible::Row) {
                    names << child->text(QAccessible::Name);
                    descriptions << child->text(QAccessible::Description);
                }
            }
            notice->close();
        }, &game);
        Propose(game, "table");  // "Gagné !"
        game.close();
    });
    game.ShowModal();
    QCOMPARE(names, QStringList{"Ligne 1 : T bien placée, A bien placée, B bien placée, L bien placée, E bien placée"});
    QCOMPARE(descriptions, QStringList{""});
}

void TestScreenReader::rowsCarryTheirSentenceAsText() {
    TestSession test(SmallGame(1));
    GameWindow game(test.session);
    int rows = 0;
    WhenModal([&](QWidget*) {
        Propose(game, "balle");
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&game);
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* row = window->child(i);
            if (!row || row->role() != QAccessible::Row) continue;
            ++rows;
            QAccessibleTextInterface* text = row->textInterface();
            QVERIFY(text);
            const QString name = row->text(QAccessible::Name);
            QCOMPARE(text->characterCount(), name.size());
            QCOMPARE(text->text(0, text->characterCount()), name);
            // Each character stands inside the row, left to right, as a review of the screen expects.
            QVERIFY(row->rect().contains(text->characterRect(0)));
            QVERIFY(row->rect().contains(text->characterRect(text->characterCount() - 1)));
            QVERIFY(text->characterRect(0).left() < text->characterRect(text->characterCount() - 1).left());
        }
        game.close();
    });
    game.ShowModal();
    QCOMPARE(rows, 2);
}

void TestScreenReader::noticesAreAlerts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("won") << int(NoticeKind::Information) << "Information" << "Gagné !";
    QTest::newRow("game over") << int(NoticeKind::Plain) << "Pivro" << "Fini !";
    QTest::newRow("answer") << int(NoticeKind::Information) << "Information" << "la réponse était : TABLE !";
    QTest::newRow("error") << int(NoticeKind::Error) << "Erreur" << "Votre mot n'est pas de la bonne taille !";
}

void TestScreenReader::noticesAreAlerts() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    NoticeDialog dialog({NoticeKind(kind), title.toStdString(), text.toStdString(), NoticeSound::Information});
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&dialog);
    QCOMPARE(iface->role(), QAccessible::AlertMessage);
    QCOMPARE(iface->text(QAccessible::Name), title);
    QStringList labels;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child->role() == QAccessible::StaticText) labels << child->text(QAccessible::Name);
        if (child->role() == QAccessible::Graphic) QVERIFY(!child->text(QAccessible::Name).isEmpty());
    }
    QCOMPARE(labels, QStringList{text});
    // Where the toolkit has the relation, the text label describes the alert (what Orca 48
    // reads of it); with Qt 6.4 the alert has no relation at all, and no description.
    const auto related = iface->relations();
    QVERIFY(iface->text(QAccessible::Description).isEmpty());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(related.size(), 1);
    QCOMPARE(related.first().second, QAccessible::Relation(QAccessible::DescriptionFor));
    QCOMPARE(related.first().first->role(), QAccessible::StaticText);
    QCOMPARE(related.first().first->text(QAccessible::Name), text);
#else
    QVERIFY(related.isEmpty());
#endif
}

void TestScreenReader::settingsControlsAreNamedByTheirLabels() {
    TestSession test;
    SettingsDialog dialog(test.session);
    const auto check = [&](QWidget* control, QLabel* label, const QString& name) {
        QAccessibleInterface* iface = ChildFor(&dialog, control);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        const auto labelled = iface->relations(QAccessible::Label);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first->object(), label);
    };
    check(Child<QLineEdit>(dialog, "QuestionCountField"), Child<QLabel>(dialog, "QuestionsLabel"), "Nombre de questions");
    check(Child<Slider>(dialog, "DifficultySlider"), Child<QLabel>(dialog, "DifficultyLabel"), "Difficulté");
}

void TestScreenReader::difficultyIsSpokenAsItsPercentage() {
    TestSession test;
    SettingsDialog dialog(test.session);
    Child<Slider>(dialog, "DifficultySlider")->SetPosition(37);
    QAccessibleInterface* iface = ChildFor(&dialog, Child<Slider>(dialog, "DifficultySlider"));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 37);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    value->setCurrentValue(40);
    QCOMPARE(Child<Slider>(dialog, "DifficultySlider")->Position(), 40);
    QCOMPARE(Child<QLabel>(dialog, "DifficultyValue")->text(), QString("40 %"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Screen readers say a value's "valuetext" in place of its number.
    QAccessibleAttributesInterface* attributes = iface->attributesInterface();
    QVERIFY(attributes);
    const auto custom = attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
    QCOMPARE(custom.value("valuetext"), QString("40 %"));
#endif
}

void TestScreenReader::mainWindowIsAFrameAndPicturesAreNamed() {
    QtResourceLookup words(":/words/");
    RecordingNotices notices;
    MainWindow main(words, notices);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&main);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(ChildFor(&main, Child<QLabel>(main, "Banner"))->text(QAccessible::Name), QString("Pivro"));
    QVERIFY(!ChildFor(&main, Child<QLabel>(main, "Illustration"))->text(QAccessible::Name).isEmpty());
    TestSession test(SmallGame(1));
    GameWindow game(test.session);
    QCOMPARE(ChildFor(&game, Child<QLabel>(game, "Decoration"))->text(QAccessible::Name), QString("PIVRO"));
}

QTEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
