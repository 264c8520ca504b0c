// What the start-up does before the main window is on the screen: no work or wait it does not
// need, and the marks the start-up benchmark reads.
#include "platform/Streams.h"
#include "platform/gui/DialogNotices.h"
#include "platform/gui/Display.h"
#include "platform/gui/Exposure.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Pictures.h"
#include "platform/gui/Sounds.h"
#include "platform/gui/StartupMarks.h"
#include "support/ChildProcess.h"
#include "support/Eventually.h"
#include "windows/MainWindow.h"
#include "windows/SplashWindow.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace pivro;

namespace {

double ThreadProcessorMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What StartupMark writes on the standard error in a child process, with the variable set or not.
QByteArray MarksPrinted(bool asked) {
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + "/stderr").toLocal8Bit();
    const int code = RunInChild([&] {
        if (!std::freopen(path.constData(), "w", stderr)) return 2;
        if (asked) qputenv("PIVRO_STARTUP_MARKS", "1");
        else qunsetenv("PIVRO_STARTUP_MARKS");
        StartupMark("first");
        StartupMark("second");
        std::fflush(stderr);
        return 0;
    });
    if (code != 0) return "child ended with " + QByteArray::number(code);
    QFile f(QString::fromLocal8Bit(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no output file");
}

// The shared libraries this process has loaded whose file names contain part.
QStringList LoadedLibraries(const QString& part) {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return {"/proc/self/maps unreadable"};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(part) && !found.contains(path)) found << path;
    }
    return found;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void waitForExposureSleeps();
    void waitForExposureEndsOnceExposed();
    void waitForExposureRunsItsStepsInTheMeantime();
    void waitForExposureRunsNoStepOnceExposed();
    void marksArePrintedOnlyWhenAsked();
    void picturesLoadOnlyThePluginTheirFormatNeeds_data();
    void picturesLoadOnlyThePluginTheirFormatNeeds();
    void mainWindowLoadsNoImagePlugin();
    void soundLibrariesLoadWithTheFirstSound();
    void waylandLibraryLoadsOnlyToTryWayland();
    void splashIsPaintedOnceAsDesigned();
    void fontsAreAskedForByTheFaceDrawn_data();
    void fontsAreAskedForByTheFaceDrawn();
    // Last: they decode JPEG pictures in this process, which loads the JPEG plugin.
    void barePicturesAreWhatTheirPicturesDecodeTo_data();
    void barePicturesAreWhatTheirPicturesDecodeTo();
    void barePictureOfAnotherSizeIsRefused_data();
    void barePictureOfAnotherSizeIsRefused();
};

// A window never shown is never exposed: the wait lasts its whole time, asleep. The event
// dispatcher wakes only for events (there are none here), not again and again to look.
void TestStartup::waitForExposureSleeps() {
    QWindow hidden;
    hidden.resize(350, 161);
    int wakes = 0;
    const auto counting = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
                                  [&wakes] { ++wakes; });
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = ThreadProcessorMs();
    QVERIFY(!WaitUntilExposed(&hidden, 300));
    const double cpu = ThreadProcessorMs() - cpuBefore;
    disconnect(counting);
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString("returned after %1 ms").arg(clock.elapsed())));
    const QString seen = QString("%1 wakes, %2 ms of processor time in a 300 ms wait").arg(wakes).arg(cpu);
    QVERIFY2(wakes <= 10, qPrintable(seen));
    QVERIFY2(cpu < 60, qPrintable(seen));
}

void TestStartup::waitForExposureEndsOnceExposed() {
    QWindow window;
    window.resize(350, 161);
    window.show();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(WaitUntilExposed(&window, 5000));
    QVERIFY(window.isExposed());
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString("returned after %1 ms").arg(clock.elapsed())));
}

// A window never exposed: every step runs, once and in order, and the wait still lasts its time.
void TestStartup::waitForExposureRunsItsStepsInTheMeantime() {
    QWindow hidden;
    hidden.resize(350, 161);
    QStringList ran;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!WaitUntilExposed(&hidden, 200, {[&] { ran << "a"; }, [&] { ran << "b"; }, [&] { ran << "c"; }}));
    QCOMPARE(ran, QStringList({"a", "b", "c"}));
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString("returned after %1 ms").arg(clock.elapsed())));
}

// Once the window is exposed the wait ends: the steps left are not run. Here the first step
// shows the window, as a window manager would map it while the step runs; the exposure comes
// as an event, which the wait takes in before it would run the next step.
void TestStartup::waitForExposureRunsNoStepOnceExposed() {
    QWindow window;
    window.resize(350, 161);
    QStringList ran;
    const auto step = [&](const QString& name) {
        return [&ran, &window, name] {
            ran << name;
            window.show();
        };
    };
    QVERIFY(WaitUntilExposed(&window, 5000, {step("a"), step("b"), step("c")}));
    QCOMPARE(ran, QStringList({"a"}));
}

void TestStartup::marksArePrintedOnlyWhenAsked() {
    QCOMPARE(MarksPrinted(false), QByteArray());
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    const QList<QByteArray> lines = MarksPrinted(true).split('\n');
    QCOMPARE(lines.size(), 3);  // two lines, each ended
    QCOMPARE(lines.last(), QByteArray());
    qint64 previousClock = 0;
    for (int i = 0; i < 2; ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0], QByteArray("startup-mark"));
        QCOMPARE(fields[2], QByteArray(i == 0 ? "first" : "second"));
        bool clockOk = false, cpuOk = false;
        const qint64 clock = fields[1].toLongLong(&clockOk);
        fields[3].toLongLong(&cpuOk);
        QVERIFY(clockOk && cpuOk && clock >= previousClock);
        // The monotonic clock in microseconds, as the benchmark reads it when it starts a program.
        QVERIFY2(std::abs(clock - now) < 10'000'000, lines[i].constData());
        previousClock = clock;
    }
}

// Left to guess, the toolkit loads every image plugin installed to ask each whether it reads a
// picture: some 4 ms for a PNG picture. Each picture is read in a fresh process, so that no
// plugin an earlier read loaded is counted against it.
void TestStartup::picturesLoadOnlyThePluginTheirFormatNeeds_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QStringList>("plugins");
    QTest::newRow("icon, PNG (read by the toolkit itself)") << PIVRO_SOURCE "/resources/icons/pivro-16.png" << QByteArray("png") << QStringList{};
    QTest::newRow("arrow, BMP with no suffix") << ":/images/FLECHE" << QByteArray("bmp") << QStringList{};
    QTest::newRow("decoration, JPEG") << ":/images/decoration.jpg" << QByteArray("jpg") << QStringList{"libqjpeg.so"};
}

void TestStartup::picturesLoadOnlyThePluginTheirFormatNeeds() {
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QStringList, plugins);
    QVERIFY2(LoadedLibraries("/imageformats/").isEmpty(), "an image plugin was loaded before the test");
    QTemporaryDir dir;
    const QString report = dir.path() + "/plugins";
    const int code = RunInChild([&] {
        const QImage image = ReadPicture(path, format.constData());
        QFile out(report);
        if (image.isNull() || !out.open(QIODevice::WriteOnly)) return 1;
        for (const QString& plugin : LoadedLibraries("/imageformats/")) out.write(plugin.section('/', -1).toLocal8Bit() + '\n');
        return 0;
    });
    QCOMPARE(code, 0);
    QFile in(report);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QStringList loaded = QString::fromLocal8Bit(in.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(loaded, plugins);
}

// The first frame's pictures are built in as bare pixels, which must be those their JPEG and
// PNG pictures decode to, pixel for pixel: the player sees the same pictures, with nothing
// decoded (no image plugin, no picture library) before the main window is up.
void TestStartup::barePicturesAreWhatTheirPicturesDecodeTo_data() {
    QTest::addColumn<QString>("bare");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("source");
    QTest::newRow("banner") << QString(MainWindow::kBannerPath) << MainWindow::kBannerSize << int(QImage::Format_RGB32)
                            << PIVRO_SOURCE "/resources/images/banner.jpg";
    QTest::newRow("illustration") << QString(MainWindow::kIllustrationPath) << MainWindow::kIllustrationSize
                                  << int(QImage::Format_RGB32) << PIVRO_SOURCE "/resources/images/illustration.jpg";
    for (const int side : {PIVRO_WINDOW_ICON_SIZES})
        QTest::addRow("icon, %d pixels", side) << QString(":/images/pivro-%1.bgra").arg(side) << QSize(side, side)
                                               << int(QImage::Format_ARGB32)
                                               << QString(PIVRO_SOURCE "/resources/icons/pivro-%1.png").arg(side);
}

void TestStartup::barePicturesAreWhatTheirPicturesDecodeTo() {
    QFETCH(QString, bare);
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(QString, source);
    const QImage pixels = BarePicture(bare, size, QImage::Format(format));
    const QImage decoded = QImage(source).convertToFormat(QImage::Format(format));
    QCOMPARE(pixels.size(), size);
    QCOMPARE(decoded.size(), size);
    QCOMPARE(pixels, decoded);
}

void TestStartup::barePictureOfAnotherSizeIsRefused_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("one row short") << ":/images/pivro-16.bgra" << QSize(16, 15);
    QTest::newRow("larger") << ":/images/pivro-16.bgra" << QSize(24, 24);
    QTest::newRow("empty") << ":/images/pivro-16.bgra" << QSize(0, 0);
    QTest::newRow("no such resource") << ":/images/none.bgra" << QSize(16, 16);
}

void TestStartup::barePictureOfAnotherSizeIsRefused() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QVERIFY(!BarePicture(":/images/pivro-16.bgra", QSize(16, 16), QImage::Format_ARGB32).isNull());
    QVERIFY(BarePicture(path, size, QImage::Format_ARGB32).isNull());
}

// The main window, made as the start-up makes it, loads no image plugin: its pictures need
// no decoding. (The game window's picture, made after the first frame, loads the JPEG one.)
void TestStartup::mainWindowLoadsNoImagePlugin() {
    QVERIFY2(LoadedLibraries("/imageformats/").isEmpty(), "an image plugin was loaded before the test");
    QTemporaryDir dir;
    const QString report = dir.path() + "/plugins";
    const int code = RunInChild([&] {
        const QtResourceLookup words(":/words/");
        DialogNotices notices;
        const MainWindow window(words, notices);
        QFile out(report);
        if (notices.TerminationRequested() || !out.open(QIODevice::WriteOnly)) return 1;
        out.write(LoadedLibraries("/imageformats/").join('\n').toLocal8Bit());
        return 0;
    });
    QCOMPARE(code, 0);
    QFile in(report);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), QByteArray());
}

// The sound libraries (the event sounds, the sound system, Ogg Vorbis, ...) would add to every
// start-up; the player thread loads them for the first notice sound, which still plays.
void TestStartup::soundLibrariesLoadWithTheFirstSound() {
    QCOMPARE(LoadedLibraries("libcanberra.so"), QStringList());
    QCOMPARE(LoadedLibraries("libasound.so"), QStringList());
    PlayNoticeSound(NoticeSound::Information);
    EVENTUALLY_VERIFY_WITHIN(!LoadedLibraries("libcanberra.so").isEmpty(), 10000);
    EVENTUALLY_VERIFY_WITHIN(!LoadedLibraries("libasound.so").isEmpty(), 10000);
}

// Only a start-up that tries a Wayland display needs the Wayland client library; on X11 it
// would only add to the start-up.
void TestStartup::waylandLibraryLoadsOnlyToTryWayland() {
    QCOMPARE(LoadedLibraries("libwayland-client.so"), QStringList());
    QTemporaryDir runtime;  // no compositor in it
    const QByteArray runtimeWas = qgetenv("XDG_RUNTIME_DIR"), displayWas = qgetenv("WAYLAND_DISPLAY");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", "wayland-none");
    const char* const x11[] = {"pivro", "-platform", "xcb"};
    const char* const wayland[] = {"pivro", "-platform", "wayland"};
    static_cast<void>(CanOpenDisplay(3, x11));  // whether an X server answers here does not matter
    const QStringList afterX11 = LoadedLibraries("libwayland-client.so");
    const bool opened = CanOpenDisplay(3, wayland);
    const QStringList afterWayland = LoadedLibraries("libwayland-client.so");
    for (const auto& [name, was] : {std::pair{"XDG_RUNTIME_DIR", runtimeWas}, std::pair{"WAYLAND_DISPLAY", displayWas}}) {
        if (was.isNull()) qunsetenv(name);
        else qputenv(name, was);
    }
    QCOMPARE(afterX11, QStringList());
    QVERIFY(!opened);
    QVERIFY2(!afterWayland.isEmpty(), "trying Wayland did not load its client library");
}

// The toolkit paints the splash as it is exposed; the start-up does not paint it a second
// time. The picture: the red panel with its raised bevel, ten rings, shadow over light where
// they meet.
void TestStartup::splashIsPaintedOnceAsDesigned() {
    SplashWindow splash;
    int paints = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*n;
            return false;
        }
    } counter(&paints);
    splash.installEventFilter(&counter);
    splash.ShowAndPaint();
    QVERIFY(splash.windowHandle()->isExposed());
    QCOMPARE(paints, 1);
    const QImage shot = splash.grab().toImage();
    QCOMPARE(shot.size(), QSize(350, 161));
    const QColor light(255, 255, 255), shadow(128, 128, 128), red(255, 0, 0);
    for (int i : {0, 9}) {
        QCOMPARE(shot.pixelColor(i, i), light);              // top-left corner of ring i
        QCOMPARE(shot.pixelColor(175, i), light);            // top edge
        QCOMPARE(shot.pixelColor(i, 80), light);             // left edge
        QCOMPARE(shot.pixelColor(349 - i, i), shadow);       // top-right corner: the shadow over the light
        QCOMPARE(shot.pixelColor(i, 160 - i), shadow);       // bottom-left corner
        QCOMPARE(shot.pixelColor(175, 160 - i), shadow);     // bottom edge
        QCOMPARE(shot.pixelColor(349 - i, 80), shadow);      // right edge
    }
    QCOMPARE(shot.pixelColor(10, 10), red);
    QCOMPARE(shot.pixelColor(339, 150), red);
}

// A font asked for by its classic name makes the toolkit look for that face, find none, and
// rank every installed face against it before it takes the substitute (about 2 ms a face at
// start-up): the windows' fonts ask for the substitute itself, and draw the same glyphs.
void TestStartup::fontsAreAskedForByTheFaceDrawn_data() {
    QTest::addColumn<QString>("classic");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("face");
    QTest::newRow("splash") << "Comic Sans MS" << 19 << "Comic Neue";
    QTest::newRow("main window") << "MS Sans Serif" << 11 << "Liberation Sans";
    QTest::newRow("Commencer") << "MS Sans Serif" << 16 << "Liberation Sans";
    QTest::newRow("settings OK") << "Times New Roman" << 19 << "Liberation Serif";
}

void TestStartup::fontsAreAskedForByTheFaceDrawn() {
    QFETCH(QString, classic);
    QFETCH(int, pixels);
    QFETCH(QString, face);
    InstallFontSubstitutions();
    const QFont font = PixelFont(classic, pixels);
    QCOMPARE(font.family(), face);
    QCOMPARE(QFontInfo(font).family(), face);
    QFont byClassicName(classic);
    byClassicName.setPixelSize(pixels);
    QCOMPARE(QFontInfo(byClassicName).family(), face);
    const auto drawn = [](const QFont& f) {
        QImage image(300, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(f);
        p.drawText(image.rect(), Qt::AlignCenter, "Chargement... Réseau Paramètres");
        return image;
    };
    QCOMPARE(drawn(font), drawn(byClassicName));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
