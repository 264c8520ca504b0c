// The settings dialog and the difficulty help window.
#include "game/headless/RecordingNotices.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Text.h"
#include "settings/SettingsFile.h"
#include "support/Eventually.h"
#include "support/ModalDriver.h"
#include "support/TestSession.h"
#include "windows/Controls.h"
#include "windows/HelpWindow.h"
#include "windows/SettingsDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace pivro;

namespace {

// A radio group's item, counted from 0: its buttons in the order the group made them.
QAbstractButton* ItemOf(const RadioGroup* group, int index) {
    return group->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly).value(index);
}

struct Dialog {
    TestSession test;
    const std::string path = test.SettingsPath();
    RecordingNotices& notices = test.notices;
    SettingsDialog dialog{test.session};
    HelpWindow help;

    Dialog() { dialog.SetHelpWindow(help); }

    void Write(const QByteArray& bytes) {
        QFile f(QString::fromStdString(path));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray File() const {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    QStringList Texts() const { return test.Texts(); }
    // Presses OK the way the player does; returns whether the dialog closed.
    bool PressOk() {
        dialog.setResult(-1);
        dialog.SaveAndClose();
        return dialog.result() == QDialog::Accepted;
    }
};

// Records every opening of a window, and closes it again at once.
class OpeningRecorder : public QObject {
public:
    // The window must outlive the recorder, whose destructor takes the filter off it again. A test
    // therefore declares the recorder after the Dialog that owns the window.
    explicit OpeningRecorder(QWidget* window) : window_(window) { window->installEventFilter(this); }
    ~OpeningRecorder() override { window_->removeEventFilter(this); }
    int openings = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++openings;
            // The close waits for the event loop, since the window is still in the middle of being
            // shown here. It also ends a modal opening, which would otherwise hold the test. With
            // window_ as the context, the call is dropped if the window is gone by then.
            QTimer::singleShot(0, window_, [w = window_] { w->close(); });
        }
        // False lets the event through, so the window behaves as it does without the recorder.
        return false;
    }

private:
    QWidget* window_;
};

// Shows the dialog as its opening does, active, so that keys reach the focused control.
void Open(SettingsDialog& dialog) {
    dialog.FillFromFile();
    dialog.show();
    dialog.activateWindow();
    EVENTUALLY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&dialog));
}

// A key pressed on whatever control has the focus, as the keyboard sends it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus is looked up again at each press, so a series of presses follows it from control
    // to control.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
}

const QString kColumns = "Erreur !\nVous n'avez pas coché de nombre de colonnes !";
const QString kRows = "Erreur !\nVous n'avez pas coché de nombre de lignes !";
const QString kCount = "Erreur !\nLe nombre de question doit être un nombre entre 1 et 100 !";
const QString kCountTooLong = "Erreur !\nLe nombre de question est trop long pour être enregistré !";

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void laidOutWholeWithoutOverlaps();
    void openingFillsTheControls_data();
    void openingFillsTheControls();
    void questionCount_data();
    void questionCount();
    void checksComeInOrder();
    void refusedThenCorrected();
    void closeBoxWritesNothing();
    void unwritableFolderReportsAndCloses();
    void writeThatFailsMidwayReportsAndKeepsTheFile();
    void countFieldTakesMoreThan32767Characters();
    void whatOkSavesTheNextGameReads_data();
    void whatOkSavesTheNextGameReads();
    void countLineShownAsWindows1252_data();
    void countLineShownAsWindows1252();
    void everySingleByteComesBackUnchanged();
    void controlsClamp();
    void sliderKeysAndLabel();
    void enterPressesOnlyTheFocusedButton_data();
    void enterPressesOnlyTheFocusedButton();
    void radioGroupsFromTheKeyboard();
    void radioGroupWithoutSelection_data();
    void radioGroupWithoutSelection();
    void focusFollowsTheSelectionAtTheNextOpening();
    void radioGroupDrawnAsAFrameWithItsCaptionOnTheLine();
    void helpOpensFromTheDialog();
};

void TestSettingsDialog::initTestCase() {
    // Substitutions hold for the whole process, so they are installed once, before the first
    // dialog is built. The family check in laidOutAsDesigned rests on them.
    InstallFontSubstitutions();
}

void TestSettingsDialog::laidOutWholeWithoutOverlaps() {
    // Not the places, which would only repeat the dialog's numbers, but what a place could get
    // wrong: a control cut by the dialog's edge or lying over another, a text larger than its
    // control, a name of the slider's scale away from its point.
    Dialog d;
    SettingsDialog& f = d.dialog;
    RadioGroup* columns = Child<RadioGroup>(f, "ColumnsGroup");
    RadioGroup* rows = Child<RadioGroup>(f, "RowsGroup");
    QPushButton* ok = Child<QPushButton>(f, "OkButton");
    QPushButton* help = Child<QPushButton>(f, "HelpButton");
    Slider* slider = Child<Slider>(f, "DifficultySlider");
    const QList<QLabel*> scale{Child<QLabel>(f, "BeginnerLabel"), Child<QLabel>(f, "MediumLabel"), Child<QLabel>(f, "ExpertLabel")};
    QCOMPARE(f.windowTitle(), QString("Paramètres"));
    QCOMPARE(f.palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(f.minimumSize(), f.maximumSize());  // fixed size
    QCOMPARE(columns->title(), QString(" Nombre de colonnes "));
    QCOMPARE(rows->title(), QString(" Nombre de lignes "));
    QCOMPARE(Child<QLabel>(f, "QuestionsLabel")->text(), QString("Nombre de questions"));
    QCOMPARE(help->text(), QString("&Aide"));
    // The help icon comes with the first showing (checked at the end), not with the start-up.
    QVERIFY(help->icon().isNull());
    QCOMPARE(Child<QLabel>(f, "DifficultyLabel")->text(), QString("Difficulté"));
    QVERIFY(Child<QLabel>(f, "DifficultyLabel")->font().bold());
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 100);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
    // A tick at each end and one in the middle, under the three names of the scale.
    const int range = slider->maximum() - slider->minimum(), tick = slider->tickInterval();
    QVERIFY(tick > 0 && range % tick == 0 && (range / 2) % tick == 0);
    QCOMPARE(scale[0]->text(), QString("Débutant"));
    QCOMPARE(scale[1]->text(), QString("Moyen"));
    QCOMPARE(scale[2]->text(), QString("Expert"));
    QCOMPARE(QFontInfo(ok->font()).family(), QString("Liberation Serif"));
    QVERIFY(!ok->isDefault() && !help->isDefault());
    // Tab order: OK, columns, rows, count, slider, help.
    auto nextStop = [](QWidget* w) {
        do w = w->nextInFocusChain(); while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled());
        return w;
    };
    QWidget* stop = nextStop(ok);
    QVERIFY(columns->isAncestorOf(stop));
    while (columns->isAncestorOf(stop)) stop = nextStop(stop);
    QVERIFY(rows->isAncestorOf(stop));
    while (rows->isAncestorOf(stop)) stop = nextStop(stop);
    QCOMPARE(stop, static_cast<QWidget*>(Child<QLineEdit>(f, "QuestionCountField")));
    QCOMPARE(nextStop(stop), static_cast<QWidget*>(slider));
    QCOMPARE(nextStop(slider), static_cast<QWidget*>(help));
    QCOMPARE(f.focusWidget(), static_cast<QWidget*>(ok));
    f.show();
    QVERIFY(!help->icon().isNull());

    // Places, shown with the widest value the slider gives and the help icon in place.
    slider->SetPosition(100);
    QCOMPARE(Child<QLabel>(f, "DifficultyValue")->text(), QString("100 %"));
    const QList<QWidget*> controls = f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(controls.size() >= 12);
    for (const QWidget* control : controls) {
        const QString name = control->objectName();
        QVERIFY2(f.rect().contains(control->geometry()), qPrintable(name + " is cut by the dialog's edge"));
        for (const QWidget* other : controls) {
            // The names of the scale stand on the slider's last row, below its ticks.
            const bool nameOnSlider = (control == slider && scale.contains(other)) || (other == slider && scale.contains(control));
            if (other == control || nameOnSlider) continue;
            QVERIFY2(!control->geometry().intersects(other->geometry()), qPrintable(name + " lies over " + other->objectName()));
        }
        if (const auto* label = qobject_cast<const QLabel*>(control))
            QVERIFY2(label->width() >= label->sizeHint().width() && label->height() >= label->sizeHint().height(),
                     qPrintable(name + " is smaller than its text"));
    }
    const int values[] = {slider->minimum(), (slider->minimum() + slider->maximum()) / 2, slider->maximum()};
    for (int i = 0; i < 3; ++i) {
        const QLabel* label = scale[i];
        QVERIFY2(label->y() >= slider->geometry().bottom(), qPrintable(label->text() + " is not below the slider"));
        const int point = slider->x() + (values[i] - values[0]) * slider->width() / range;
        QVERIFY2(std::abs(label->geometry().center().x() - point) <= 10, qPrintable(label->text() + " is away from its point"));
    }
    for (const QPushButton* button : {ok, help}) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const QString text = QString(button->text()).remove('&');
        QVERIFY2(icon + button->fontMetrics().horizontalAdvance(text) <= room.width(), qPrintable(text + " is wider than its button"));
        QVERIFY2(button->fontMetrics().height() <= room.height(), qPrintable(text + " is taller than its button"));
    }
    for (const RadioGroup* group : {columns, rows})
        for (const QRadioButton* item : group->findChildren<QRadioButton*>()) {
            QVERIFY2(group->rect().contains(item->geometry()), qPrintable(item->text() + " is cut by its group's frame"));
            QVERIFY2(item->width() >= item->sizeHint().width(), qPrintable(item->text() + " is narrower than its text"));
        }
}

void TestSettingsDialog::openingFillsTheControls_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("slider");
    // What each line gives is tested with the reader (tst_settings_reader); these rows check that
    // the controls show it: fallbacks, an item for none, the slider's end, a long count.
    QTest::newRow("no file") << QByteArray() << 1 << 2 << "10" << 50;
    // 12 is past the last column item "9", so index 4 is selected. 4 is below the first row item
    // "5", so none is, hence -1. The count is shown though it is no number, and 150 stops at the
    // slider's end.
    QTest::newRow("12, 4, abc, 150") << QByteArray("12\r\n4\r\nabc\r\n150\r\n") << 4 << -1 << "abc" << 100;
    // QLineEdit holds 32767 characters unless its limit is raised; 40,000 would come out cut.
    const QByteArray longCount(40000, '7');
    QTest::newRow("count longer than 32767") << QByteArray("6\r\n7\r\n" + longCount + "\r\n") << 1 << 2 << QString(longCount) << 50;
}

void TestSettingsDialog::openingFillsTheControls() {
    QFETCH(QByteArray, file);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, count);
    QFETCH(int, slider);
    Dialog d;
    if (!file.isEmpty()) d.Write(file);
    Child<RadioGroup>(d.dialog, "ColumnsGroup")->SetItemIndex(3);  // leftovers of an earlier opening
    Child<QLineEdit>(d.dialog, "QuestionCountField")->setText("old");
    d.dialog.FillFromFile();
    QCOMPARE(Child<RadioGroup>(d.dialog, "ColumnsGroup")->ItemIndex(), columns);
    QCOMPARE(Child<RadioGroup>(d.dialog, "RowsGroup")->ItemIndex(), rows);
    QCOMPARE(Child<QLineEdit>(d.dialog, "QuestionCountField")->text().size(), count.size());
    QCOMPARE(Child<QLineEdit>(d.dialog, "QuestionCountField")->text(), count);
    QCOMPARE(Child<Slider>(d.dialog, "DifficultySlider")->Position(), slider);
    QCOMPARE(Child<QLabel>(d.dialog, "DifficultyValue")->text(), QString("%1 %").arg(slider));
    QVERIFY(d.notices.shown.empty());
}

void TestSettingsDialog::questionCount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The bounds 1 and 100 are both allowed. The rows below add the forms the number reader takes:
    // leading blanks, a plus sign, leading zeros and hexadecimal after a dollar sign, where $C is
    // 12.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("blank then 12") << " 12" << true;
    QTest::newRow("+12") << "+12" << true;
    QTest::newRow("012") << "012" << true;
    QTest::newRow("$C") << "$C" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("101") << "101" << false;
    QTest::newRow("-5") << "-5" << false;
    QTest::newRow("empty") << "" << false;
    // Blanks are accepted before the number but not after it.
    QTest::newRow("12 then blank") << "12 " << false;
    QTest::newRow("words") << "dix" << false;
}

void TestSettingsDialog::questionCount() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    Dialog d;
    d.dialog.FillFromFile();
    Child<RadioGroup>(d.dialog, "ColumnsGroup")->SetItemIndex(3);
    Child<RadioGroup>(d.dialog, "RowsGroup")->SetItemIndex(0);
    Child<Slider>(d.dialog, "DifficultySlider")->SetPosition(35);
    Child<QLineEdit>(d.dialog, "QuestionCountField")->setText(typed);
    QCOMPARE(d.PressOk(), accepted);
    if (accepted) {
        QCOMPARE(d.File(), "8\r\n5\r\n" + typed.toLatin1() + "\r\n35\r\n");
        QVERIFY(d.notices.shown.empty());
    } else {
        QCOMPARE(d.File(), QByteArray("<none>"));
        QCOMPARE(d.Texts(), QStringList{kCount});
        QCOMPARE(d.notices.shown[0].sound, NoticeSound::Error);
    }
}

void TestSettingsDialog::checksComeInOrder() {
    Dialog d;
    d.Write("12\r\n4\r\nabc\r\n150\r\n");
    d.dialog.FillFromFile();
    QVERIFY(!d.PressOk());
    QCOMPARE(d.Texts(), QStringList{kRows});  // columns "9" selected, rows none
    d.notices.shown.clear();
    Child<RadioGroup>(d.dialog, "ColumnsGroup")->SetItemIndex(-1);
    QVERIFY(!d.PressOk());
    QCOMPARE(d.Texts(), QStringList{kColumns});  // and not the count's message too
    QCOMPARE(d.File(), QByteArray("12\r\n4\r\nabc\r\n150\r\n"));
}

void TestSettingsDialog::refusedThenCorrected() {
    Dialog d;
    d.dialog.FillFromFile();
    Child<QLineEdit>(d.dialog, "QuestionCountField")->setText("0");
    QVERIFY(!d.PressOk());
    QCOMPARE(Child<QLineEdit>(d.dialog, "QuestionCountField")->text(), QString("0"));  // entries stay as they were
    Child<QLineEdit>(d.dialog, "QuestionCountField")->setText("7");
    QVERIFY(d.PressOk());
    QCOMPARE(d.File(), QByteArray("6\r\n7\r\n7\r\n50\r\n"));
    QCOMPARE(d.Texts(), QStringList{kCount});
}

void TestSettingsDialog::closeBoxWritesNothing() {
    Dialog d;
    d.Write("8\r\n5\r\n3\r\n20\r\n");
    WhenModal([&](QWidget*) {
        Child<RadioGroup>(d.dialog, "ColumnsGroup")->SetItemIndex(0);
        Child<QLineEdit>(d.dialog, "QuestionCountField")->setText("99");
        d.dialog.close();
    });
    QCOMPARE(d.dialog.ShowModal(), int(QDialog::Rejected));
    QCOMPARE(d.File(), QByteArray("8\r\n5\r\n3\r\n20\r\n"));
    d.dialog.FillFromFile();  // the next opening shows the file again
    QCOMPARE(Child<RadioGroup>(d.dialog, "ColumnsGroup")->ItemIndex(), 3);
    QCOMPARE(Child<QLineEdit>(d.dialog, "QuestionCountField")->text(), QString("3"));
}

void TestSettingsDialog::unwritableFolderReportsAndCloses() {
    RecordingNotices notices;
    Session session("/nonexistent-folder-for-pivro/paramètres.txt", 1, WordLists{}, notices);
    SettingsDialog dialog(session);
    dialog.FillFromFile();
    dialog.SaveAndClose();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(notices.shown.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(notices.shown[0].text), QString("Erreur !\nImpossible d'enregistrer les paramètres !"));
}

void TestSettingsDialog::writeThatFailsMidwayReportsAndKeepsTheFile() {
    // While OK runs, files may not grow past 4 bytes (SIGXFSZ ignored): the write fails as on a
    // full disk. The limit is lifted at once, before anything else writes.
    Dialog d;
    d.Write("8\r\n5\r\n3\r\n20\r\n");
    d.dialog.FillFromFile();
    Child<RadioGroup>(d.dialog, "ColumnsGroup")->SetItemIndex(0);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4, saved.rlim_max};
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool closed = d.PressOk();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(closed);
    QCOMPARE(d.Texts(), QStringList{"Erreur !\nImpossible d'enregistrer les paramètres !"});
    QCOMPARE(d.File(), QByteArray("8\r\n5\r\n3\r\n20\r\n"));
    QCOMPARE(QDir(d.test.folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettingsDialog::countFieldTakesMoreThan32767Characters() {
    Dialog d;
    d.dialog.FillFromFile();
    Child<QLineEdit>(d.dialog, "QuestionCountField")->clear();
    Child<QLineEdit>(d.dialog, "QuestionCountField")->insert(QString(40000, '0') + "12");
    QCOMPARE(Child<QLineEdit>(d.dialog, "QuestionCountField")->text().size(), 40002);
    QVERIFY(d.PressOk());  // leading zeros: twelve
    QCOMPARE(d.File().size(), qsizetype(6 + 40002 + 2 + 4));
}

void TestSettingsDialog::whatOkSavesTheNextGameReads_data() {
    // Counts padded before twelve: leading zeros or blanks. With "8", "5" and "35", a count of n
    // characters makes a file of n + 12 bytes; the reader reads at most 64 KiB.
    // A count refused only for its length is refused for that reason, not for its value; one
    // that is no number in range is refused for its value, however long.
    QTest::addColumn<int>("padding");
    QTest::addColumn<char>("pad");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("refusal");
    const int largest = 64 * 1024 - 12 - 2;  // "12" after the padding
    QTest::newRow("70,000 characters of leading zeros") << 70000 - 2 << '0' << "12" << false << kCountTooLong;
    QTest::newRow("largest file the reader reads") << largest << '0' << "12" << true << QString();
    QTest::newRow("one byte past it") << largest + 1 << '0' << "12" << false << kCountTooLong;
    QTest::newRow("blanks, one byte past it") << largest + 1 << ' ' << "12" << false << kCountTooLong;
    QTest::newRow("blanks, largest") << largest << ' ' << "12" << true << QString();
    QTest::newRow("70,000 characters, out of range") << 70000 - 3 << '0' << "500" << false << kCount;
    QTest::newRow("70,000 characters, no number") << 70000 - 2 << ' ' << "xy" << false << kCount;
}

void TestSettingsDialog::whatOkSavesTheNextGameReads() {
    // Either OK writes a file from which the next game reads the four values the player chose,
    // or it refuses the count, writes nothing and keeps the dialog open.
    QFETCH(int, padding);
    QFETCH(char, pad);
    QFETCH(QString, after);
    QFETCH(bool, accepted);
    QFETCH(QString, refusal);
    Dialog d;
    const QByteArray old = "6\r\n7\r\n10\r\n50\r\n";
    d.Write(old);
    d.dialog.FillFromFile();
    Child<RadioGroup>(d.dialog, "ColumnsGroup")->SetItemIndex(3);
    Child<RadioGroup>(d.dialog, "RowsGroup")->SetItemIndex(0);
    Child<Slider>(d.dialog, "DifficultySlider")->SetPosition(35);
    const QString count = QString(padding, QLatin1Char(pad)) + after;
    Child<QLineEdit>(d.dialog, "QuestionCountField")->setText(count);
    QCOMPARE(d.PressOk(), accepted);
    const GameParameters next = ReadSettingsFile(d.path);
    if (accepted) {
        QVERIFY(d.notices.shown.empty());
        QCOMPARE(d.File(), "8\r\n5\r\n" + count.toLatin1() + "\r\n35\r\n");
        QCOMPARE(next, (GameParameters{8, 5, 12, 35}));
    } else {
        QCOMPARE(d.Texts(), QStringList{refusal});
        QCOMPARE(d.File(), old);
        QCOMPARE(next, (GameParameters{6, 7, 10, 50}));
        QCOMPARE(Child<QLineEdit>(d.dialog, "QuestionCountField")->text(), count);  // the entry stays as it was
    }
}

void TestSettingsDialog::countLineShownAsWindows1252_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so a Latin-1
    // conversion would fail this row and the three below it.
    QTest::newRow("euro") << QByteArray("\x80") << QString(QChar(0x20AC));
    QTest::newRow("OE ligature, both cases") << QByteArray("\x8C\x9C") << QString(QChar(0x0152)) + QChar(0x0153);
    QTest::newRow("quotes and ellipsis") << QByteArray("\x91\x92\x85") << QString(QChar(0x2018)) + QChar(0x2019) + QChar(0x2026);
    QTest::newRow("Y with diaeresis") << QByteArray("\x9F") << QString(QChar(0x0178));
    // With no character assigned, the byte becomes the code point of the same number, so that it
    // can be turned back into the same byte.
    QTest::newRow("a byte Windows-1252 leaves out") << QByteArray("\x81") << QString(QChar(0x0081));
    // From 0xA0 up, the two encodings agree.
    QTest::newRow("Latin-1 letters") << QByteArray("\xE9\xE8") << QString::fromUtf8("éè");
}

void TestSettingsDialog::countLineShownAsWindows1252() {
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    Dialog d;
    d.Write("6\r\n7\r\n" + line + "\r\n50\r\n");
    d.dialog.FillFromFile();
    QCOMPARE(Child<QLineEdit>(d.dialog, "QuestionCountField")->text(), shown);
}

void TestSettingsDialog::everySingleByteComesBackUnchanged() {
    std::string all;
    // Every byte but 0, which ends the text for the reader of the file and so cannot occur in a
    // line.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    // The count goes from the file to the field and back at OK. A byte that changed on the way
    // would alter a line the player never touched.
    QCOMPARE(QByteArray::fromStdString(ToSingleByte(FromSingleByte(all))), QByteArray::fromStdString(all));
    QCOMPARE(ToSingleByte(QString(QChar(0x20AC)) + QChar(0x0153)), std::string("\x80\x9C"));
    // A character without a place in the encoding gives one question mark each, so the length
    // stays the same.
    QCOMPARE(ToSingleByte(QString(QChar(0x0100)) + QChar(0x3042)), std::string("??"));  // not in Windows-1252
}

void TestSettingsDialog::controlsClamp() {
    Dialog d;
    RadioGroup& g = *Child<RadioGroup>(d.dialog, "ColumnsGroup");
    g.SetItemIndex(-7);
    QCOMPARE(g.ItemIndex(), -1);
    g.SetItemIndex(2);
    QCOMPARE(g.ItemIndex(), 2);
    g.SetItemIndex(12);
    QCOMPARE(g.ItemIndex(), 4);
    g.SetItemIndex(-1);
    QCOMPARE(g.ItemIndex(), -1);
    Slider& t = *Child<Slider>(d.dialog, "DifficultySlider");
    QSignalSpy changes(&t, &Slider::Changed);
    t.SetPosition(40);
    t.SetPosition(40);   // no change, no handler
    t.SetPosition(500);  // clamped to 100
    t.SetPosition(-3);   // clamped to 0
    QCOMPARE(changes.count(), 3);
    QCOMPARE(t.Position(), 0);
    QCOMPARE(Child<QLabel>(d.dialog, "DifficultyValue")->text(), QString("0 %"));
}

void TestSettingsDialog::sliderKeysAndLabel() {
    Dialog d;
    d.dialog.show();
    d.dialog.FillFromFile();
    Slider& t = *Child<Slider>(d.dialog, "DifficultySlider");
    t.setFocus();
    QTest::keyClick(&t, Qt::Key_Right);
    QCOMPARE(t.Position(), 51);
    QCOMPARE(Child<QLabel>(d.dialog, "DifficultyValue")->text(), QString("51 %"));
    QTest::keyClick(&t, Qt::Key_PageUp);
    QCOMPARE(t.Position(), 53);
    QTest::keyClick(&t, Qt::Key_End);
    QCOMPARE(Child<QLabel>(d.dialog, "DifficultyValue")->text(), QString("100 %"));
    QTest::keyClick(&d.dialog, Qt::Key_Escape);  // no cancel button: Esc does nothing
    QVERIFY(d.dialog.isVisible());
    d.dialog.hide();
}

void TestSettingsDialog::enterPressesOnlyTheFocusedButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("helpOpenings");
    QTest::addColumn<bool>("closes");
    // The first column is the control's object name, by which the test finds it in the dialog.
    QTest::newRow("question count") << "QuestionCountField" << 0 << false;
    QTest::newRow("radio item") << "ColumnsGroup" << 0 << false;
    QTest::newRow("slider") << "DifficultySlider" << 0 << false;
    QTest::newRow("help button") << "HelpButton" << 1 << false;
    QTest::newRow("OK button") << "OkButton" << 0 << true;
}

void TestSettingsDialog::enterPressesOnlyTheFocusedButton() {
    QFETCH(QString, focus);
    QFETCH(int, helpOpenings);
    QFETCH(bool, closes);
    Dialog d;
    OpeningRecorder help(&d.help);
    Open(d.dialog);
    QWidget* target = d.dialog.findChild<QWidget*>(focus);
    if (auto* group = qobject_cast<RadioGroup*>(target)) target = ItemOf(group, group->ItemIndex());
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    // Whatever has the focus, neither button is, nor is drawn as, the default one.
    QVERIFY(!Child<QPushButton>(d.dialog, "OkButton")->isDefault() && !Child<QPushButton>(d.dialog, "HelpButton")->isDefault());
    Press(Qt::Key_Return);
    EVENTUALLY_COMPARE(help.openings, helpOpenings);
    QCOMPARE(d.dialog.isVisible(), !closes);
    QCOMPARE(d.File(), closes ? QByteArray("6\r\n7\r\n10\r\n50\r\n") : QByteArray("<none>"));
    d.dialog.hide();
}

void TestSettingsDialog::radioGroupsFromTheKeyboard() {
    // A fresh dialog: "6" and "7" selected, the focus on OK.
    Dialog d;
    Open(d.dialog);
    Child<QPushButton>(d.dialog, "OkButton")->setFocus();
    Press(Qt::Key_Tab);  // enters the column group on its selected item
    QCOMPARE(QApplication::focusWidget(), ItemOf(Child<RadioGroup>(d.dialog, "ColumnsGroup"), 1));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);  // the selection moves with the focus
    QCOMPARE(Child<RadioGroup>(d.dialog, "ColumnsGroup")->ItemIndex(), 3);
    QCOMPARE(QApplication::focusWidget(), ItemOf(Child<RadioGroup>(d.dialog, "ColumnsGroup"), 3));
    Press(Qt::Key_Tab);  // the rest of the group is not in the tab order
    QCOMPARE(QApplication::focusWidget(), ItemOf(Child<RadioGroup>(d.dialog, "RowsGroup"), 2));
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    QCOMPARE(Child<RadioGroup>(d.dialog, "RowsGroup")->ItemIndex(), 0);
    Press(Qt::Key_Up);  // from the first item round to the last, and back
    QCOMPARE(Child<RadioGroup>(d.dialog, "RowsGroup")->ItemIndex(), 4);
    Press(Qt::Key_Down);
    QCOMPARE(Child<RadioGroup>(d.dialog, "RowsGroup")->ItemIndex(), 0);
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Child<QLineEdit>(d.dialog, "QuestionCountField")));
    Child<QLineEdit>(d.dialog, "QuestionCountField")->selectAll();
    QTest::keyClicks(Child<QLineEdit>(d.dialog, "QuestionCountField"), "3");
    Press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ItemOf(Child<RadioGroup>(d.dialog, "RowsGroup"), 0));
    QTest::mouseClick(Child<QPushButton>(d.dialog, "OkButton"), Qt::LeftButton);
    QCOMPARE(d.File(), QByteArray("8\r\n5\r\n3\r\n50\r\n"));
}

void TestSettingsDialog::radioGroupWithoutSelection_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("selected");
    // The focus stands on item 0 with nothing selected: Space takes that item, while Down first
    // moves on and takes item 1.
    QTest::newRow("Space selects the focused item") << Qt::Key_Space << 0;
    QTest::newRow("Down selects the next one") << Qt::Key_Down << 1;
}

void TestSettingsDialog::radioGroupWithoutSelection() {
    QFETCH(Qt::Key, key);
    QFETCH(int, selected);
    Dialog d;
    d.Write("4\r\n7\r\n10\r\n50\r\n");  // no column count selected
    Open(d.dialog);
    QCOMPARE(Child<RadioGroup>(d.dialog, "ColumnsGroup")->ItemIndex(), -1);
    Child<QPushButton>(d.dialog, "OkButton")->setFocus();
    Press(Qt::Key_Tab);  // with nothing selected, the group is entered on its first item
    QCOMPARE(QApplication::focusWidget(), ItemOf(Child<RadioGroup>(d.dialog, "ColumnsGroup"), 0));
    QCOMPARE(Child<RadioGroup>(d.dialog, "ColumnsGroup")->ItemIndex(), -1);
    Press(key);
    QCOMPARE(Child<RadioGroup>(d.dialog, "ColumnsGroup")->ItemIndex(), selected);
    QCOMPARE(QApplication::focusWidget(), ItemOf(Child<RadioGroup>(d.dialog, "ColumnsGroup"), selected));
}

void TestSettingsDialog::focusFollowsTheSelectionAtTheNextOpening() {
    // The player leaves the focus on row item "6" and closes without saving; the file says 5.
    Dialog d;
    d.Write("6\r\n5\r\n10\r\n50\r\n");
    Open(d.dialog);
    ItemOf(Child<RadioGroup>(d.dialog, "RowsGroup"), 1)->setFocus();
    QTest::keyClick(ItemOf(Child<RadioGroup>(d.dialog, "RowsGroup"), 1), Qt::Key_Space);
    QCOMPARE(Child<RadioGroup>(d.dialog, "RowsGroup")->ItemIndex(), 1);
    d.dialog.hide();
    // Closed, the dialog leaves the activation to the window that opened it, which a window
    // system gives it (the offscreen platform moves it only as a window is shown).
    QWidget opener;
    opener.show();
    EVENTUALLY_COMPARE(QApplication::activeWindow(), &opener);
    Open(d.dialog);
    QCOMPARE(Child<RadioGroup>(d.dialog, "RowsGroup")->ItemIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), ItemOf(Child<RadioGroup>(d.dialog, "RowsGroup"), 0));
    Press(Qt::Key_Down);
    QCOMPARE(Child<RadioGroup>(d.dialog, "RowsGroup")->ItemIndex(), 1);
}

void TestSettingsDialog::radioGroupDrawnAsAFrameWithItsCaptionOnTheLine() {
    Dialog d;
    Open(d.dialog);
    RadioGroup& g = *Child<RadioGroup>(d.dialog, "ColumnsGroup");
    const QImage image = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(185, 105));
    const QColor yellow(255, 255, 0);
    const auto at = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    // The top line, right of the caption: one grey row with a white one below, nothing above.
    const int x = 170;
    int line = -1;
    for (int y = 0; y < 20 && line < 0; ++y)
        if (at(x, y) != yellow) line = y;
    QVERIFY(line >= 0);
    QCOMPARE(at(x, line), QColor(128, 128, 128));
    QCOMPARE(at(x, line + 1), QColor(255, 255, 255));
    // The sides and the bottom too, well apart from the yellow ground.
    QCOMPARE(at(0, 60), QColor(128, 128, 128));
    QCOMPARE(at(184, 60), QColor(255, 255, 255));
    QCOMPARE(at(90, 104), QColor(255, 255, 255));
    // The caption straddles the line: its letters reach above and below it.
    bool above = false, below = false;
    for (int y = 0; y < 20; ++y)
        for (int cx = RadioGroup::kItemLeft; cx < 100; ++cx)
            if (qGray(image.pixel(cx, y)) < 100) (y < line ? above : below) = true;
    QVERIFY(above && below);
    // The items stand inside the frame, below its top line.
    QVERIFY(ItemOf(&g, 0)->geometry().top() > line + 1);
    QVERIFY(ItemOf(&g, 0)->geometry().left() > 1);
    QVERIFY(ItemOf(&g, 4)->geometry().bottom() < 104);
}

void TestSettingsDialog::helpOpensFromTheDialog() {
    Dialog d;
    QString title;
    WhenModal([&](QWidget*) {
        WhenModal([&](QWidget* help) {
            title = help->windowTitle();
            help->close();
            d.dialog.close();
        }, &d.dialog);
        QTest::mouseClick(Child<QPushButton>(d.dialog, "HelpButton"), Qt::LeftButton);
    });
    d.dialog.ShowModal();
    QCOMPARE(title, QString("Aide sur la difficulté de Pivro"));
}

// The widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
