// The windows drawn on their own ground (splash, main window, settings dialog, game window)
// look the same under a dark desktop palette as under a light one: their labels, fields,
// buttons and the board's letters keep their colours.
#include "game/headless/RecordingNotices.h"
#include "platform/Streams.h"
#include "platform/gui/Fonts.h"
#include "support/OwnPaint.h"
#include "support/TestLists.h"
#include "support/TestSession.h"
#include "windows/board/BoardGeometry.h"
#include "windows/MainWindow.h"
#include "windows/GameWindow.h"
#include "windows/SplashWindow.h"
#include "windows/SettingsDialog.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace pivro;

namespace {

// A dark desktop scheme: light text on dark grounds, dark fields and buttons.
QPalette DarkPalette() {
    QPalette p;
    const struct { QPalette::ColorRole role; QRgb colour; } roles[] = {
        {QPalette::WindowText, 0xFFFFFFFF}, {QPalette::Button, 0xFF424245}, {QPalette::Light, 0xFF979797},
        {QPalette::Midlight, 0xFF5E5C5B},   {QPalette::Dark, 0xFF302F2E},   {QPalette::Mid, 0xFF4A4947},
        {QPalette::Text, 0xFFFFFFFF},       {QPalette::BrightText, 0xFFFFFFFF}, {QPalette::ButtonText, 0xFFFFFFFF},
        {QPalette::Base, 0xFF3D3D3D},       {QPalette::Window, 0xFF222020}, {QPalette::Shadow, 0xFFE7E4E0},
        {QPalette::Highlight, 0xFF12608A},  {QPalette::HighlightedText, 0xFFF9F9F9},
        {QPalette::AlternateBase, 0xFF5C5B5A}, {QPalette::PlaceholderText, 0x80FFFFFF},
    };
    for (const auto& r : roles) p.setColor(r.role, QColor::fromRgba(r.colour));
    return p;
}

void Save(const QImage& image, const QString& name) {
    image.save(QDir(QDir::tempPath()).filePath(QString("pivro-%1.png").arg(name)));
}

// A window as the player sees it: filled from its defaults, the game window with a game
// started (the first letter on the board) and a word typed into its field.
struct Windows {
    RecordingNotices notices;
    TestSession dialogSession;  // no settings file: the defaults
    TestSession gameSession{GameParameters{5, 6, 3, 0}, MakeLists(5, {"BALLE", "TABLE"}, {"TABLE"})};

    std::unique_ptr<QWidget> Make(const QString& which) {
        if (which == "splash") return std::make_unique<SplashWindow>();
        if (which == "main window") return std::make_unique<MainWindow>(QtResourceLookup(":/words/"), notices);
        if (which == "settings dialog") {
            auto dialog = std::make_unique<SettingsDialog>(dialogSession.session);
            dialog->FillFromFile();  // the defaults: 6, 7, "10", 50 %
            return dialog;
        }
        auto game = std::make_unique<GameWindow>(gameSession.session);
        game->StartGame();
        Child<QLineEdit>(game, "ProposalField")->setText("BALLE");
        return game;
    }
};

QImage Grab(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The first pixel where two pictures differ, and how many do.
QString Difference(const QImage& a, const QImage& b) {
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = {x, y};
    if (count == 0) return {};
    return QString("%1 pixels differ, the first at %2,%3: %4 instead of %5")
        .arg(count).arg(first.x()).arg(first.y())
        .arg(QColor(b.pixel(first)).name(), QColor(a.pixel(first)).name());
}

} // namespace

class TestDarkDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowKeepsItsColours_data();
    void windowKeepsItsColours();
    void boardLettersAreBlack();

private:
    QTemporaryDir config_;
};

void TestDarkDesktop::initTestCase() {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    InstallFontSubstitutions();
}

void TestDarkDesktop::windowKeepsItsColours_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("splash") << "splash";
    QTest::newRow("main window") << "main window";
    QTest::newRow("settings dialog") << "settings dialog";
    QTest::newRow("game window") << "game window";
}

// Drawn under the light palette, then again once the desktop has turned dark (the same
// window) and by a window made under the dark palette: the three pictures are one.
void TestDarkDesktop::windowKeepsItsColours() {
    QFETCH(QString, window);
    const QPalette light = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
    Windows windows;
    const std::unique_ptr<QWidget> before = windows.Make(window);
    const QImage expected = Grab(*before);
    QVERIFY(!expected.isNull());

    QApplication::setPalette(DarkPalette());
    // The style keeps pictures of parts of controls (the slider's ticks) under keys taken
    // from their palettes, and a palette changed this way can meet a key of another: the
    // toolkit's cache, not the window's colours, so it is emptied first.
    QPixmapCache::clear();
    const QImage turned = Grab(*before);
    const QImage made = Grab(*windows.Make(window));
    const QString name = QString(window).replace(' ', '-');
    for (const auto& [actual, how] : {std::pair{turned, "turned"}, std::pair{made, "made"}}) {
        QCOMPARE(actual.size(), expected.size());
        const QString difference = Difference(expected, actual);
        if (!difference.isEmpty()) {
            Save(expected, name + "-light");
            Save(actual, name + "-dark-" + how);
            QFAIL(qPrintable(QString("%1 under the dark palette (%2): %3").arg(window, how, difference)));
        }
    }
}

// The game window's picture itself: the first letter, given on its red cell, stays black.
void TestDarkDesktop::boardLettersAreBlack() {
    const QPalette light = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
    QApplication::setPalette(DarkPalette());
    Windows windows;
    const std::unique_ptr<QWidget> made = windows.Make("game window");
    auto& game = static_cast<GameWindow&>(*made);
    const QImage board = OwnPaint(game);
    QCOMPARE(board.size(), QSize(815, 637));
    // The first cell's inside, without its lines.
    const BoardGeometry g = ComputeBoardGeometry(815, 637, 5, 6, 0);
    const QRect cell(g.left + 1, g.top + 1, g.cellSide - 1, g.cellSide - 1);
    int black = 0, white = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb p = board.pixel(x, y);
            if (qGray(p) < 40) ++black;
            if (qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) > 220) ++white;
        }
    QVERIFY2(black > 50, qPrintable(QString("%1 black pixels in the letter").arg(black)));
    QCOMPARE(white, 0);
}

QTEST_MAIN(TestDarkDesktop)
#include "tst_dark_desktop.moc"
