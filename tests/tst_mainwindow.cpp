// Start-up and the main window: layout, loading, the fatal path and the settings read at
// every game start.
#include "support/Child.h"
#include "game/headless/RecordingNotices.h"
#include "platform/Streams.h"
#include "platform/gui/Fonts.h"
#include "support/ModalDriver.h"
#include "support/OwnPaint.h"
#include "windows/StartUp.h"
#include "windows/MainWindow.h"
#include "windows/board/BoardGeometry.h"
#include "windows/GameWindow.h"
#include "windows/HelpWindow.h"
#include "windows/SettingsDialog.h"
#include "words/WordLists.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace pivro;

namespace {

// One of the running program's windows, found as the player's desktop would, by its kind.
template <typename Window = QWidget>
Window* RunningWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return qobject_cast<Window*>(w);
    return nullptr;
}

// The built-in lists, with one name missing if asked, noting whether the splash window
// was on screen whenever a list was opened.
class WatchedLookup : public ResourceLookup {
public:
    explicit WatchedLookup(std::string missing = {}) : missing_(std::move(missing)) {}
    mutable int opened = 0;
    mutable int openedWithSplashVisible = 0;
    std::unique_ptr<Stream> Open(const std::string& name) const override {
        ++opened;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "SplashWindow" && w->isVisible()) ++openedWithSplashVisible;
        return name == missing_ ? nullptr : real_.Open(name);
    }

private:
    QtResourceLookup real_{":/words/"};
    std::string missing_;
};

void WriteSettings(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs action, queued, as the main window of a starting program gets its first paint: before
// anything the start-up itself queues then.
class AtFirstPaintOfMainWindow : public QObject {
public:
    explicit AtFirstPaintOfMainWindow(std::function<void()> action) : action_(std::move(action)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == "MainWindow") {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, action_, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void laidOutWholeWithoutGaps();
    void fontsLoadedAheadAreTheOnesItsTextUses();
    void creationLoadsTheData();
    void focusIsOnCommencerAtEveryShow();
    void eachGameReadsTheSettingsFileAgain();
    void startUpRemovesWhatKilledSavesLeft_data();
    void startUpRemovesWhatKilledSavesLeft();
    void settingsButtonOpensTheDialog();
    void startUpShowsSplashThenMainWindowAndEndsWithIt();
    void otherWindowsAreMadeOnceAfterTheFirstFrame();
    void openingADialogBeforeTheOtherWindowsExistMakesThemFirst();
    void missingListIsFatalAndEndsWithoutAGame();

private:
    QTemporaryDir config_;
    RecordingNotices notices_;
    WatchedLookup lookup_;
    std::unique_ptr<MainWindow> main_;
};

void TestMainWindow::initTestCase() {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    InstallFontSubstitutions();
    main_ = std::make_unique<MainWindow>(lookup_, notices_);
    main_->MakeOtherWindows();
}

void TestMainWindow::cleanupTestCase() {
    main_.reset();
}

void TestMainWindow::laidOutWholeWithoutGaps() {
    // Not the places themselves, which would only repeat the window's numbers, but what a place
    // could get wrong: a picture scaled, ground showing beside or between the pictures, a
    // control cut by the window's edge or lying over another, a text larger than its control.
    MainWindow& f = *main_;
    const QLabel* banner = Child<QLabel>(f, "Banner");
    const QLabel* illustration = Child<QLabel>(f, "Illustration");
    const QLabel* version = Child<QLabel>(f, "VersionLabel");
    const QPushButton* settings = Child<QPushButton>(f, "SettingsButton");
    const QPushButton* start = Child<QPushButton>(f, "StartButton");
    QCOMPARE(f.windowTitle(), QString("Pivro"));
    QCOMPARE(f.minimumSize(), f.maximumSize());  // fixed size
    const QRect window = f.rect();
    for (const QLabel* picture : {banner, illustration}) {
        QCOMPARE(picture->pixmap().size(), picture->size());  // shown at its own size
        QCOMPARE(picture->x(), 0);
        QVERIFY2(picture->geometry().right() >= window.right(), qPrintable(picture->objectName() + " leaves ground on its right"));
    }
    QCOMPARE(banner->y(), 0);
    QVERIFY(illustration->y() <= banner->geometry().bottom() + 1);  // no ground between them
    const QList<const QWidget*> controls{version, settings, start};
    for (const QWidget* control : controls) {
        const QString name = control->objectName();
        QVERIFY2(window.contains(control->geometry()), qPrintable(name + " is cut by the window's edge"));
        QVERIFY2(!control->geometry().intersects(illustration->geometry()), qPrintable(name + " lies over the illustration"));
        for (const QWidget* other : controls)
            QVERIFY2(other == control || !control->geometry().intersects(other->geometry()), qPrintable(name + " lies over " + other->objectName()));
    }
    QVERIFY(version->geometry().right() < settings->x());
    QVERIFY(version->text().startsWith("Version 3.3 Réseau"));
    QVERIFY(version->width() >= version->sizeHint().width());
    for (const QPushButton* button : {settings, start}) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room.width(),
                 qPrintable(button->text() + " is wider than its button"));
        QVERIFY2(button->fontMetrics().height() <= room.height(), qPrintable(button->text() + " is taller than its button"));
    }
    QCOMPARE(settings->text(), QString("Paramètres"));
    QCOMPARE(start->text(), QString("Commencer"));
    // The faces asked for are the ones drawn, at the sizes asked for.
    for (const QWidget* control : {static_cast<const QWidget*>(&f), static_cast<const QWidget*>(start)}) {
        QCOMPARE(QFontInfo(control->font()).family(), QString("Liberation Sans"));
        QCOMPARE(QFontInfo(control->font()).pixelSize(), control->font().pixelSize());
    }
    QVERIFY(start->font().pixelSize() > f.font().pixelSize());  // the button to start stands out
    QCOMPARE(settings->nextInFocusChain(), static_cast<const QWidget*>(start));
    const QImage shot = f.grab().toImage();
    QCOMPARE(shot.pixelColor(440, 390), QColor(255, 0, 0));  // the red ground
    QVERIFY(shot.pixelColor(220, 5).red() > 200);            // the banner's red
}

// The start-up loads these fonts while the splash is being mapped; a font its text is drawn in
// that is not among them would be loaded again, and one among them that no text uses for nothing.
void TestMainWindow::fontsLoadedAheadAreTheOnesItsTextUses() {
    const std::vector<QFont> ahead = MainWindow::Fonts();
    std::vector<QFont> used;
    for (const QWidget* control : std::initializer_list<const QWidget*>{Child<QLabel>(main_, "VersionLabel"), Child<QPushButton>(main_, "SettingsButton"), Child<QPushButton>(main_, "StartButton")}) {
        QVERIFY2(std::find(ahead.begin(), ahead.end(), control->font()) != ahead.end(),
                 qPrintable(control->objectName() + " is drawn in " + control->font().toString()));
        used.push_back(control->font());
    }
    for (const QFont& font : ahead)
        QVERIFY2(std::find(used.begin(), used.end(), font) != used.end(), qPrintable(font.toString() + " is not used"));
}

void TestMainWindow::creationLoadsTheData() {
    // The settings folder made, all ten lists opened.
    QVERIFY(QFileInfo(config_.path() + "/Kerlin'Soft/Pivro").isDir());
    QCOMPARE(lookup_.opened, 10);
    QVERIFY(notices_.shown.empty());
    // What the session opened, as the games show it. The settings file read is paramètres.txt
    // in that folder: each game is played with what it was given there. Each of the ten lists
    // holds words: a game of each length draws its answer from the easy list at difficulty 0
    // and from the expert list at 100, and that answer proposed is found in the expert list
    // and wins. The board is drawn from the arrow and tile pictures, of the sizes the board's
    // geometry assumes.
    const QImage arrow(":/images/FLECHE"), tile = QImage(":/images/FOND").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(arrow.size(), QSize(kArrowPictureWidth, kArrowPictureHeight));
    QCOMPARE(tile.size(), QSize(kTileWidth, kTileHeight));
    const std::string path = (config_.path() + "/Kerlin'Soft/Pivro/paramètres.txt").toStdString();
    const auto restore = qScopeGuard([&] {  // as the next tests expect the main window: hidden, no settings file
        main_->hide();
        QFile::remove(QString::fromStdString(path));
    });
    main_->show();
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n)
        for (const int difficulty : {0, 100}) {
            const QString list = QString(difficulty == 0 ? "easy %1" : "expert %1").arg(n);
            WriteSettings(path, QString("%1\r\n6\r\n1\r\n%2\r\n").arg(n).arg(difficulty).toLatin1());
            notices_.shown.clear();
            GameParameters played;
            std::string answer;
            bool shownAsDrawn = false;
            WhenModal([&](QWidget* window) {
                auto& game = *qobject_cast<GameWindow*>(window);
                played = game.Parameters();
                answer = game.State().Answer;
                QImage fresh(game.size(), QImage::Format_RGB32);
                PaintBoard(fresh, game.Parameters(), game.State(), {arrow, tile});
                shownAsDrawn = OwnPaint(game) == fresh;
                Child<QLineEdit>(game, "ProposalField")->setText(QString::fromStdString(answer));
                QTest::keyClick(Child<QLineEdit>(game, "ProposalField"), Qt::Key_Return);
            }, main_.get());
            main_->PlayGame();
            QCOMPARE(played, (GameParameters{n, 6, 1, difficulty}));
            QVERIFY2(answer.size() == static_cast<std::size_t>(n), qPrintable(list));
            QVERIFY2(shownAsDrawn, qPrintable(list));
            QStringList texts;
            for (const Notice& notice : notices_.shown) texts << QString::fromStdString(notice.text);
            QCOMPARE(texts, (QStringList{"Gagné !", "Fini !"}));
        }
}

void TestMainWindow::focusIsOnCommencerAtEveryShow() {
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Child<QPushButton>(main_, "StartButton")));
    Child<QPushButton>(main_, "SettingsButton")->setFocus();
    main_->hide();
    main_->show();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    QCOMPARE(main_->focusWidget(), static_cast<QWidget*>(Child<QPushButton>(main_, "StartButton")));  // given the focus once active
}

void TestMainWindow::eachGameReadsTheSettingsFileAgain() {
    main_->show();
    auto playAndClose = [this] {
        GameParameters seen;
        WhenModal([&](QWidget* game) {
            seen = qobject_cast<GameWindow*>(game)->Parameters();
            game->close();
        }, main_.get());
        main_->PlayGame();
        return seen;
    };
    const std::string path = (config_.path() + "/Kerlin'Soft/Pivro/paramètres.txt").toStdString();
    WriteSettings(path, "8\r\n5\r\n3\r\n20\r\n");
    QCOMPARE(playAndClose(), (GameParameters{8, 5, 3, 20}));
    WriteSettings(path, "9\r\n9\r\n100\r\n100\r\n");
    QCOMPARE(playAndClose(), (GameParameters{9, 9, 100, 100}));
    QFile::remove(QString::fromStdString(path));
    QCOMPARE(playAndClose(), GameParameters{});
}

void TestMainWindow::startUpRemovesWhatKilledSavesLeft_data() {
    // One thing beside the settings file as the program starts, and whether the start-up
    // removes it: only a temporary file of the settings file's own pattern, a regular file of
    // the user's with a single name that no save holds.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("a killed save's file") << "paramètres.txt.Ab3dEf" << "file" << true;
    QTest::newRow("an empty one") << "paramètres.txt.zzzzzz" << "file" << true;
    QTest::newRow("beside the file a link leads to") << "paramètres.txt.Ab3dEf" << "through a link" << true;
    QTest::newRow("another file's") << "autre.txt.Ab3dEf" << "file" << false;
    QTest::newRow("five characters") << "paramètres.txt.Ab3dE" << "file" << false;
    QTest::newRow("a symbol") << "paramètres.txt.Ab-dEf" << "file" << false;
    QTest::newRow("a folder") << "paramètres.txt.Folder" << "folder" << false;
    QTest::newRow("a link") << "paramètres.txt.Link00" << "link" << false;
    QTest::newRow("a second name") << "paramètres.txt.Twice0" << "second name" << false;
    QTest::newRow("held by a save under way") << "paramètres.txt.Held00" << "held" << false;
    QTest::newRow("another user's") << "paramètres.txt.Other0" << "other user's" << false;
}

void TestMainWindow::startUpRemovesWhatKilledSavesLeft() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    if (kind == "other user's" && geteuid() != 0) QSKIP("giving a file to another user needs root");
    QTemporaryDir config;
    const QString folder = config.path() + "/Kerlin'Soft/Pivro";
    QVERIFY(QDir().mkpath(folder));
    const QString elsewhere = config.path() + "/ailleurs";
    QVERIFY(QDir().mkpath(elsewhere));
    const auto write = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The settings file, or a link to it in another folder, where the thing then is.
    const QString settings = folder + "/paramètres.txt";
    const QString beside = (kind == "through a link" ? elsewhere : folder) + "/" + name;
    if (kind == "through a link") {
        write(elsewhere + "/paramètres.txt", "8\r\n5\r\n3\r\n20\r\n");
        QVERIFY(QFile::link(elsewhere + "/paramètres.txt", settings));
    } else {
        write(settings, "8\r\n5\r\n3\r\n20\r\n");
    }
    write(elsewhere + "/autre", "x");
    int held = -1;
    if (kind == "file" || kind == "through a link" || kind == "held" || kind == "other user's") write(beside, "6\r\n7\r\n1");
    if (kind == "folder") QVERIFY(QDir().mkdir(beside));
    if (kind == "link") QVERIFY(QFile::link(elsewhere + "/autre", beside));
    if (kind == "second name") QCOMPARE(link(QFile::encodeName(elsewhere + "/autre").constData(), QFile::encodeName(beside).constData()), 0);
    if (kind == "held") {
        held = open(QFile::encodeName(beside).constData(), O_RDONLY);
        QVERIFY(held >= 0);
        QCOMPARE(flock(held, LOCK_EX), 0);
    }
    if (kind == "other user's") QCOMPARE(chown(QFile::encodeName(beside).constData(), 65534, 65534), 0);

    const QByteArray configWas = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    RecordingNotices notices;
    const auto main = std::make_unique<MainWindow>(lookup_, notices);
    qputenv("XDG_CONFIG_HOME", configWas);
    if (held >= 0) close(held);
    QCOMPARE(QFileInfo::exists(beside) || QFileInfo(beside).isSymLink(), !removed);
    QCOMPARE(QFileInfo(settings).isFile(), true);
    QVERIFY(QFileInfo::exists(elsewhere + "/autre"));
}

void TestMainWindow::settingsButtonOpensTheDialog() {
    main_->show();
    QString title;
    WhenModal([&](QWidget* w) {
        title = w->windowTitle();
        w->close();
    }, main_.get());
    QTest::mouseClick(Child<QPushButton>(main_, "SettingsButton"), Qt::LeftButton);
    QCOMPARE(title, QString("Paramètres"));
    main_->hide();
}

void TestMainWindow::startUpShowsSplashThenMainWindowAndEndsWithIt() {
    cleanupTestCase();
    WatchedLookup lookup;
    bool mainShown = false;
    bool splashGone = false;
    QTimer::singleShot(200, [&] {
        QWidget* main = RunningWindow("MainWindow");
        mainShown = main && main->isVisible();
        QWidget* splash = RunningWindow("SplashWindow");
        splashGone = !splash || !splash->isVisible();
        if (main) main->close();  // closing the main window ends the program
    });
    RunProgram(lookup);
    QVERIFY(mainShown);
    QVERIFY(splashGone);
    QCOMPARE(lookup.openedWithSplashVisible, 10);
    QVERIFY(!RunningWindow("MainWindow") && !RunningWindow("GameWindow"));  // released at the end
}

// The hidden windows would only delay the main window's first frame: they are made after it,
// each once, in the order of the start-up, and hidden.
void TestMainWindow::otherWindowsAreMadeOnceAfterTheFirstFrame() {
    WatchedLookup lookup;
    bool madeBeforeFirstFrame = true;
    QList<QWidget*> made, later;
    QStringList names;
    const auto others = [] {
        return RunningWindow("MainWindow") ? QList<QWidget*>{RunningWindow("SettingsDialog"), RunningWindow("GameWindow"),
                                                             RunningWindow("HelpWindow")}
                                           : QList<QWidget*>{};
    };
    AtFirstPaintOfMainWindow atFirstPaint([&] { madeBeforeFirstFrame = others() != QList<QWidget*>{nullptr, nullptr, nullptr}; });
    QTimer::singleShot(300, [&] {
        made = others();
        for (QWidget* w : made) names << (w ? w->objectName() : QString());
        RunningWindow<MainWindow>("MainWindow")->OpenSettings();  // as when the player opens the settings: nothing made again
    });
    WhenModal([&](QWidget* w) {
        later = others();
        for (QWidget* hidden : {later.value(1), later.value(2)})
            QVERIFY(hidden && !hidden->isVisible());
        w->close();
        RunningWindow("MainWindow")->close();
    });
    RunProgram(lookup);
    QVERIFY(!madeBeforeFirstFrame);
    QCOMPARE(names, (QStringList{"SettingsDialog", "GameWindow", "HelpWindow"}));
    QCOMPARE(later, made);
    QVERIFY(!RunningWindow("MainWindow") && !RunningWindow("SettingsDialog") && !RunningWindow("GameWindow") &&
            !RunningWindow("HelpWindow"));
}

// A click that comes before the other windows are made (the player cannot be that quick, but
// a program driving the window can) still opens the window it asks for.
void TestMainWindow::openingADialogBeforeTheOtherWindowsExistMakesThemFirst() {
    WatchedLookup lookup;
    bool existedBefore = true;
    QString opened;
    AtFirstPaintOfMainWindow atFirstPaint([&] {
        auto* main = RunningWindow<MainWindow>("MainWindow");
        existedBefore = RunningWindow("SettingsDialog") != nullptr;
        WhenModal([&](QWidget* w) {
            opened = w->windowTitle();
            w->close();
        }, main);
        main->OpenSettings();
        main->close();
    });
    RunProgram(lookup);
    QVERIFY(!existedBefore);
    QCOMPARE(opened, QString("Paramètres"));
}

void TestMainWindow::missingListIsFatalAndEndsWithoutAGame() {
    WatchedLookup lookup("F7");
    QStringList seen;
    int dialogs = 0;
    std::function<void(QWidget*)> answer = [&](QWidget* w) {
        ++dialogs;
        seen << w->windowTitle() << w->findChild<QLabel*>("noticeText")->text();
        QTest::keyClick(w, Qt::Key_Escape);
        WhenModal(answer);  // a second notice would be answered and counted too
    };
    WhenModal(answer);
    QTimer::singleShot(4000, [] { QCoreApplication::exit(99); });  // in case it did not end
    QElapsedTimer t;
    t.start();
    RunProgram(lookup);
    QVERIFY(t.elapsed() < 3500);
    QCOMPARE(dialogs, 1);
    QCOMPARE(seen, (QStringList{"Erreur", "Erreur fatale !\nRessource F7 non trouvée"}));
    QCOMPARE(lookup.opened, 6);  // E5 F5 E6 F6 E7 F7: lengths 8 and 9 never attempted
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
