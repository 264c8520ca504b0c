// The board as a screen reader reads it: one accessible row per row played, in French.
#include "game/headless/RecordingNotices.h"
#include "support/ModalDriver.h"
#include "support/TestLists.h"
#include "support/TestSession.h"
#include "windows/board/BoardDescription.h"
#include "windows/MainWindow.h"
#include "windows/GameWindow.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

using namespace pivro;

// Checks the French text of the board at two levels: the sentence DescribeRow builds from a state
// filled by hand, then the rows a real game window exposes through Qt's accessibility interfaces
// after two typed proposals. The second check works inside the window's modal loop and gathers
// what it reads in local variables, which are compared once the window has closed.
class TestBoardAccessible : public QObject {
    Q_OBJECT
private slots:
    void describesARow_data();
    void describesARow();
    void screenReaderReadsBothRowsAfterTwoProposals();
};

void TestBoardAccessible::describesARow_data() {
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QString>("text");
    QTest::newRow("pre-filled") << "TA LE" << QList<int>{1, 1, 0, 1, 1}
        << "Ligne 2 : T bien placée, A bien placée, vide, L bien placée, E bien placée";
    QTest::newRow("marked") << "BALLE" << QList<int>{2, 1, 2, 1, 0}
        << "Ligne 2 : B mal placée, A bien placée, L mal placée, L bien placée, E absente";
    // A mark on a blank cell is read after the blank itself: "vide, bien placée" is one cell, so
    // five cells give six parts here.
    QTest::newRow("red without letter") << "     " << QList<int>{1, 0, 0, 0, 0}
        << "Ligne 2 : vide, bien placée, vide, vide, vide, vide";
}

void TestBoardAccessible::describesARow() {
    QFETCH(QString, letters);
    QFETCH(QList<int>, marks);
    QFETCH(QString, text);
    GameParameters p{5, 7, 1, 0};
    GameState s;
    for (int c = 0; c < 5; ++c) {
        // Cells are indexed by column, then row, both from 0, so row 1 is read out as "Ligne 2".
        s.CellLetters[c][1] = letters.at(c).toLatin1();
        s.CellMarks[c][1] = static_cast<CellMark>(marks[c]);
    }
    QCOMPARE(QString::fromStdString(DescribeRow(p, s, 1)), text);
}

void TestBoardAccessible::screenReaderReadsBothRowsAfterTwoProposals() {
    TestSession test({5, 7, 3, 0});
    GameWindow game(test.session);
    QStringList names, descriptions;
    QString fieldName;
    // Has to be set up before ShowModal, which holds the test until the window closes. A failed
    // check in here leaves only this lambda; WhenModal then closes the window.
    WhenModal([&](QWidget*) {
        for (const char* word : {"balle", "train"}) {
            QTest::keyClicks(Child<QLineEdit>(game, "ProposalField"), word);
            QTest::keyClick(Child<QLineEdit>(game, "ProposalField"), Qt::Key_Return);
        }
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&game);
        QVERIFY(window);
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QVERIFY(child);
            QCOMPARE(window->indexOfChild(child), i);
            if (child->role() == QAccessible::Row) {
                names << child->text(QAccessible::Name);
                descriptions << child->text(QAccessible::Description);
                QCOMPARE(child->state().selected, child->text(QAccessible::Description) == "ligne en cours");
                QVERIFY(!child->rect().isEmpty());
            }
            if (child->object() == Child<QLineEdit>(game, "ProposalField")) fieldName = child->text(QAccessible::Name);
        }
        game.close();
    });
    game.ShowModal();
    // The answer is TABLE, and its single L marks both L's of BALLE, one misplaced and one well
    // placed. Row 3 takes over the letters found in place, T, A, L and E, but not the misplaced B.
    // Had the action not run, the list would be empty and fail here.
    QCOMPARE(names, (QStringList{
        "Ligne 1 : B mal placée, A bien placée, L mal placée, L bien placée, E bien placée",
        "Ligne 2 : T bien placée, R absente, A mal placée, I absente, N absente",
        "Ligne 3 : T bien placée, A bien placée, vide, L bien placée, E bien placée"}));
    QCOMPARE(descriptions, (QStringList{"", "", "ligne en cours"}));
    QCOMPARE(fieldName, QString("Mot proposé"));
}

QTEST_MAIN(TestBoardAccessible)
#include "tst_board_accessible.moc"
