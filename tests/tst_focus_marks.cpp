// Focus marks as the player sees them: measured on the windows' real pixels, with the WCAG
// relative-luminance contrast, against what lies under and around them, on every ground the
// windows are painted in.
#include "game/headless/RecordingNotices.h"
#include "platform/Streams.h"
#include "platform/gui/FocusMarks.h"
#include "platform/gui/Fonts.h"
#include "support/TestLists.h"
#include "support/TestSession.h"
#include "windows/Controls.h"
#include "windows/MainWindow.h"
#include "windows/GameWindow.h"
#include "windows/HelpWindow.h"
#include "windows/SettingsDialog.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

using namespace pivro;

namespace {

double Luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the focus adds to a window: the pixels that change when a control takes the focus.
struct Mark {
    int pixels = 0;
    double againstGround = 21;  // the least contrast of a mark pixel with what it covers
    double againstAround = 21;  // the least contrast of a mark pixel with the pixels beside it
    QPoint worst;               // where the least of them is, in the window
};

// The mark of the control in area: what changes there, but in the control that had the focus
// before (its own mark goes away).
Mark Measure(const QImage& without, const QImage& with, const QRect& area, const QRect& before) {
    Mark mark;
    const QRect inside = area.intersected(with.rect());
    const auto changed = [&](int x, int y) { return with.pixel(x, y) != without.pixel(x, y) && !before.contains(x, y); };
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!changed(x, y)) continue;
            ++mark.pixels;
            const QRgb colour = with.pixel(x, y);
            mark.againstGround = std::min(mark.againstGround, Contrast(colour, without.pixel(x, y)));
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint next = QPoint(x, y) + step;
                if (!with.rect().contains(next) || changed(next.x(), next.y())) continue;
                const double contrast = Contrast(colour, with.pixel(next));
                if (contrast < mark.againstAround) {
                    mark.againstAround = contrast;
                    mark.worst = QPoint(x, y);
                }
            }
        }
    }
    return mark;
}

// One of the program's windows, made as start-up makes it.
struct Windows {
    RecordingNotices notices;
    std::unique_ptr<TestSession> session;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<SettingsDialog> settings;
    std::unique_ptr<GameWindow> game;
    std::unique_ptr<HelpWindow> help;

    QWidget* Make(const QString& window) {
        if (window == "main") {
            main = std::make_unique<MainWindow>(QtResourceLookup(":/words/"), notices);
            return main.get();
        }
        if (window == "settings") {
            session = std::make_unique<TestSession>();  // no settings file: the defaults
            settings = std::make_unique<SettingsDialog>(session->session);
            settings->FillFromFile();
            return settings.get();
        }
        if (window == "game") {
            session = std::make_unique<TestSession>(GameParameters{5, 7, 3, 0}, MakeLists(5, {"TABLE"}, {"TABLE"}));
            game = std::make_unique<GameWindow>(session->session);
            return game.get();
        }
        help = std::make_unique<HelpWindow>();
        return help.get();
    }
};

// The second of two pictures: the style keeps parts of its pictures between paints, and the
// first paint after a change may differ from the later ones in what it did not keep.
QImage Shot(QWidget* window) {
    QApplication::processEvents();
    window->grab();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestFocusMarks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        InstallFontSubstitutions();
        InstallFocusMarks();
    }
    void marksStandOutFromTheirGround_data();
    void marksStandOutFromTheirGround();
};

void TestFocusMarks::marksStandOutFromTheirGround_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");  // an object name, or a radio group's name and item
    QTest::addColumn<QString>("other");    // a control that takes the focus away
    // How the focus comes: after a Tab, or given back as the window opens again, without a key
    // (the settings dialog's controls show their mark all the same).
    QTest::addColumn<bool>("afterTab");
    QTest::newRow("main window: Commencer") << "main" << "StartButton" << "SettingsButton" << true;
    QTest::newRow("main window: Paramètres") << "main" << "SettingsButton" << "StartButton" << true;
    QTest::newRow("settings: OK") << "settings" << "OkButton" << "QuestionCountField" << true;
    QTest::newRow("settings: Aide") << "settings" << "HelpButton" << "QuestionCountField" << true;
    QTest::newRow("settings: column item") << "settings" << "ColumnsGroup/item6" << "QuestionCountField" << true;
    QTest::newRow("settings: row item") << "settings" << "RowsGroup/item7" << "QuestionCountField" << true;
    QTest::newRow("settings: question count") << "settings" << "QuestionCountField" << "OkButton" << true;
    QTest::newRow("settings: difficulty") << "settings" << "DifficultySlider" << "QuestionCountField" << true;
    QTest::newRow("game: proposal field") << "game" << "ProposalField" << "OkButton" << true;
    QTest::newRow("game: OK") << "game" << "OkButton" << "ProposalField" << true;
    QTest::newRow("help: text box") << "help" << "HelpText" << "CloseButton" << true;
    QTest::newRow("help: OK") << "help" << "CloseButton" << "HelpText" << true;
    QTest::newRow("settings: column item, given back") << "settings" << "ColumnsGroup/item6" << "QuestionCountField" << false;
    QTest::newRow("settings: difficulty, given back") << "settings" << "DifficultySlider" << "QuestionCountField" << false;
    QTest::newRow("settings: OK, given back") << "settings" << "OkButton" << "QuestionCountField" << false;
    QTest::newRow("settings: Aide, given back") << "settings" << "HelpButton" << "QuestionCountField" << false;
}

void TestFocusMarks::marksStandOutFromTheirGround() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, other);
    QFETCH(bool, afterTab);
    Windows windows;
    QWidget* opened = windows.Make(window);
    const auto find = [&](const QString& path) {
        QWidget* found = opened;
        for (const QString& name : path.split('/')) found = found->findChild<QWidget*>(name);
        return found;
    };
    QWidget* target = find(control);
    QWidget* away = find(other);
    QVERIFY(target && away);
    // Fields are measured empty, and the text box without its caret: the mark, not the caret
    // beside the text.
    if (auto* field = qobject_cast<QLineEdit*>(target)) field->clear();
    if (auto* box = qobject_cast<QTextEdit*>(target)) box->setCursorWidth(0);
    opened->show();
    opened->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened));
    if (afterTab) opened->setAttribute(Qt::WA_KeyboardFocusChange);  // as after a Tab: marks show
    const Qt::FocusReason reason = afterTab ? Qt::OtherFocusReason : Qt::ActiveWindowFocusReason;
    away->setFocus(reason);
    QVERIFY(away->hasFocus());
    const QImage without = Shot(opened);
    target->setFocus(reason);
    QVERIFY(target->hasFocus());
    const QImage with = Shot(opened);
    const QRect targetRect(target->mapTo(opened, QPoint()), target->size()), awayRect(away->mapTo(opened, QPoint()), away->size());
    // The help's OK lies over its text box: the box is the OK's ground, not a control beside it.
    const QRect area = targetRect.adjusted(-3, -3, 3, 3);
    const Mark mark = Measure(without, with, area, awayRect.contains(targetRect) ? QRect() : awayRect);
    qInfo("%s: %d pixels, %.2f : 1 against what they cover, %.2f : 1 against the pixels beside them (least at %d, %d)",
          qPrintable(control), mark.pixels, mark.againstGround, mark.againstAround, mark.worst.x(), mark.worst.y());
    QVERIFY2(mark.pixels >= 20, "no visible focus mark");
    QVERIFY(mark.againstGround >= 3);
    QVERIFY(mark.againstAround >= 3);
}

QTEST_MAIN(TestFocusMarks)
#include "tst_focus_marks.moc"
