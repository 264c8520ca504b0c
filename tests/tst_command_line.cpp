// The two options and the start without a display, on the real program: what it prints, its
// exit status, and that it ends normally (no abort, so no core file).
#include "platform/CommandLine.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace pivro;

namespace {

// Adjacent literals are joined at compile time, so PIVRO_PROJECT_VERSION has to be a string
// literal itself. The newline belongs to the expected text: the tests compare the whole output
// with it.
const QString kVersionLine = QStringLiteral("Pivro " PIVRO_PROJECT_VERSION "\n");

// What one run of the program left behind. The initial values double as the timeout result:
// NormalExit with status -1, which fails the tests' status check because they expect 0 or 1.
struct Run {
    QProcess::ExitStatus how = QProcess::NormalExit;
    int status = -1;
    QString out, err;
};

// The program with no display at all, and the given variables on top.
Run RunProgram(const QStringList& arguments, const QStringList& variables) {
    // Starts from the tester's own environment, so the display variables must be removed before
    // the row's are added. In the other order a row could not set DISPLAY or QT_QPA_PLATFORM
    // itself.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    // Splits at the first equals sign only: "QT_QPA_PLATFORM=linuxfb:fb=/nonexistent" gives the
    // name QT_QPA_PLATFORM and the value "linuxfb:fb=/nonexistent".
    for (const QString& variable : variables) env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(PIVRO_EXECUTABLE, arguments);
    Run run;
    // Also false when the program could not be started. The second wait lets a killed process end
    // before its QProcess is destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.how = process.exitStatus();
    // The exit code means something only after a normal exit, which is why the callers compare how
    // before status.
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

// Qt Test runs each slot once for every row its _data partner adds. The first pair calls
// AnswerCommandLine directly. The others start the built program: RunProgram serves those where it
// ends by itself, while platformsThatStart handles a process that has to be stopped.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answersTheOptionsItKnows_data();
    void answersTheOptionsItKnows();
    void programWithoutDisplay_data();
    void programWithoutDisplay();
    void programPrintsVersionAndHelpWithoutDisplay_data();
    void programPrintsVersionAndHelpWithoutDisplay();
    void platformThatCannotStart_data();
    void platformThatCannotStart();
    void platformsThatStart_data();
    void platformsThatStart();
};

void TestCommandLine::answersTheOptionsItKnows_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");  // -1: the program starts
    QTest::addColumn<QString>("printed");
    QTest::newRow("none") << QStringList{} << -1 << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << kVersionLine;
    QTest::newRow("help") << QStringList{"--help"} << 0 << "help";
    // The options do not add up: the first one found answers, and the exact comparison proves that
    // no help text follows the version line.
    QTest::newRow("first of both") << QStringList{"--version", "--help"} << 0 << kVersionLine;
    QTest::newRow("after a toolkit option") << QStringList{"-platform", "xcb", "--help"} << 0 << "help";
    // Near misses of the two options are not errors. They get no answer, so the start goes on.
    QTest::newRow("other argument") << QStringList{"--versions"} << -1 << "";
    QTest::newRow("single dash") << QStringList{"-version"} << -1 << "";
}

void TestCommandLine::answersTheOptionsItKnows() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, printed);
    // Owns the bytes that argv points into, so it must outlive the call. Its first entry stands
    // where the program's name goes, so the row "none" passes a count of 1.
    std::vector<QByteArray> storage{"pivro"};
    for (const QString& a : arguments) storage.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& a : storage) argv.push_back(a.constData());
    std::ostringstream out;
    const auto answer = AnswerCommandLine(int(argv.size()), argv.data(), out);
    // An empty answer means that the program should start, and is mapped to the -1 of the rows.
    QCOMPARE(answer.value_or(-1), status);
    const QString text = QString::fromStdString(out.str());
    // The word "help" in a row is a marker, not the expected text. Only the usage line and the
    // --version line are checked, so the rest of the help can change freely.
    if (printed == "help") {
        QVERIFY2(text.startsWith("Utilisation : pivro [--help | --version]\n"), qPrintable(text));
        QVERIFY(text.contains("--version  affiche la version et quitte\n"));
    } else {
        QCOMPARE(text, printed);
    }
}

void TestCommandLine::programWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables");
    QTest::newRow("nothing set") << QStringList{} << QStringList{};
    QTest::newRow("X server gone") << QStringList{} << QStringList{"DISPLAY=:4093"};
    QTest::newRow("X11 asked for") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"};
    // A relative WAYLAND_DISPLAY is looked up in XDG_RUNTIME_DIR, which the test points at an
    // empty folder, so no socket can be found there.
    QTest::newRow("Wayland asked for, no compositor")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=pivro-no-compositor"};
    QTest::newRow("Wayland session, no compositor")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=pivro-no-compositor"};
    // The toolkit tries the platforms of a semicolon list in order. Both must fail here, and still
    // only one line may be printed.
    QTest::newRow("both in turn") << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:4093"};
    QTest::newRow("toolkit option") << QStringList{"-platform", "xcb"} << QStringList{};
    QTest::newRow("other argument") << QStringList{"--versions"} << QStringList{};
}

void TestCommandLine::programWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QTemporaryDir runtime;  // no compositor's socket in it
    QVERIFY(runtime.isValid());
    // Added last, so it replaces an inherited value as well as one given by a row.
    variables << "XDG_RUNTIME_DIR=" + runtime.path();
    const Run run = RunProgram(arguments, variables);
    QCOMPARE(run.how, QProcess::NormalExit);  // no abort: no core file
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    // Exactly one newline, so a toolkit warning beside the program's message would fail the test
    // too.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.startsWith("pivro : aucun affichage n'a pu être ouvert"), qPrintable(run.err));
}

void TestCommandLine::programPrintsVersionAndHelpWithoutDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("version") << "--version";
    QTest::newRow("help") << "--help";
}

void TestCommandLine::programPrintsVersionAndHelpWithoutDisplay() {
    QFETCH(QString, option);
    const Run run = RunProgram({option}, {});
    QCOMPARE(run.how, QProcess::NormalExit);
    QCOMPARE(run.status, 0);
    // Empty error output shows that the option was answered without any complaint about the
    // missing display.
    QCOMPARE(run.err, QString());
    if (option == "--version") QCOMPARE(run.out, kVersionLine);
    else QVERIFY2(run.out.startsWith("Utilisation : pivro"), qPrintable(run.out));
}

void TestCommandLine::platformThatCannotStart_data() {
    // A platform the toolkit has no plugin for, or one whose plugin cannot start here: one
    // line that names it and what is wrong.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("line");  // how the line begins
    // Stops just before the list of installed platforms, which differs between machines. The rows
    // are matched as beginnings of the line for that reason.
    const QString missing = "pivro : la plateforme graphique « nonexistent » demandée par QT_QPA_PLATFORM n'est pas installée ; "
                            "plateformes installées : ";
    QTest::newRow("no such plugin") << QStringList{} << QStringList{"QT_QPA_PLATFORM=nonexistent"} << missing;
    // The message repeats the value as it was given, with its capital and its options.
    QTest::newRow("no such plugin, with options")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=Nonexistent:size=10"}
        << "pivro : la plateforme graphique « Nonexistent:size=10 » demandée par QT_QPA_PLATFORM n'est pas installée";
    // The empty entry between the two semicolons is dropped, so two names are reported, not three.
    QTest::newRow("none of a list")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=nonexistent;;other"}
        << "pivro : aucune des plateformes graphiques « nonexistent », « other » demandées par QT_QPA_PLATFORM n'est installée";
    QTest::newRow("an empty list") << QStringList{} << QStringList{"QT_QPA_PLATFORM=;"}
                                   << "pivro : QT_QPA_PLATFORM ne nomme aucune plateforme graphique.";
    // The option wins over the variable: offscreen could start, yet the run must fail and name
    // "-platform" as the source.
    QTest::newRow("toolkit option") << QStringList{"-platform", "nonexistent"} << QStringList{"QT_QPA_PLATFORM=offscreen"}
                                    << "pivro : la plateforme graphique « nonexistent » demandée par -platform n'est pas installée";
    QTest::newRow("no plugins in the folder named")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=nonexistent", "QT_QPA_PLATFORM_PLUGIN_PATH=/"} << missing;
    QTest::newRow("eglfs without a DRM device")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=eglfs"} << "pivro : la plateforme graphique « eglfs » n'a pas pu démarrer";
    QTest::newRow("linuxfb without a frame buffer")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=linuxfb:fb=/nonexistent"}
        << "pivro : la plateforme graphique « linuxfb:fb=/nonexistent » n'a aucun écran";
}

void TestCommandLine::platformThatCannotStart() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QFETCH(QString, line);
    if (QString(QTest::currentDataTag()).startsWith("eglfs") && QDir("/dev/dri").exists())
        QSKIP("this machine has a DRM device: eglfs may start on it");
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // The settings folder is redirected as well, so the run does not depend on the tester's own
    // settings.
    variables << "XDG_RUNTIME_DIR=" + runtime.path() << "XDG_CONFIG_HOME=" + runtime.path();
    const Run run = RunProgram(arguments, variables);
    QCOMPARE(run.how, QProcess::NormalExit);  // no abort: no core file
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    // The toolkit's own warnings may come first (linuxfb says it found no screen); the last
    // line is the program's, and it is the only one of its kind.
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.last().startsWith(line), qPrintable(run.err));
    // The message must be complete: it ends with a full stop and a newline, whatever followed the
    // beginning checked above.
    QVERIFY2(run.err.endsWith(".\n"), qPrintable(run.err));
    QCOMPARE(run.err.count("pivro : "), 1);
    QVERIFY2(!run.err.contains("Aborted") && !run.err.contains("Reinstalling"), qPrintable(run.err));
}

void TestCommandLine::platformsThatStart_data() {
    // Every way of naming a platform that starts here still starts the game: the platform
    // check turns none of them away.
    // Under a small stack limit too (ulimit -s 64: both the soft and the hard limit), which
    // every thread would inherit.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<int>("stackKiB");  // 0: the limit the test runs with
    QTest::newRow("offscreen") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << 0;
    QTest::newRow("in capitals") << QStringList{} << QStringList{"QT_QPA_PLATFORM=OFFSCREEN"} << 0;
    QTest::newRow("with options") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen:enableFonts=0"} << 0;
    QTest::newRow("after one not installed") << QStringList{} << QStringList{"QT_QPA_PLATFORM=nonexistent;offscreen"} << 0;
    QTest::newRow("minimal") << QStringList{} << QStringList{"QT_QPA_PLATFORM=minimal"} << 0;
    QTest::newRow("toolkit option") << QStringList{"-platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=nonexistent"} << 0;
    QTest::newRow("stack limit of 64 KiB") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << 64;
    QTest::newRow("stack limit of 32 KiB") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << 32;
}

// Success here is a program that keeps running, so RunProgram, which waits for the end, would not
// do. The test reads the error output until the mark appears, then kills the process.
void TestCommandLine::platformsThatStart() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QFETCH(int, stackKiB);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    for (const QString& variable : variables) env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    env.insert("XDG_CONFIG_HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("PIVRO_STARTUP_MARKS", "1");
    QProcess process;
    process.setProcessEnvironment(env);
    // Without this the wait would watch standard output, the default channel, and miss the mark.
    process.setReadChannel(QProcess::StandardError);  // what waitForReadyRead waits for
    if (stackKiB) {
        // Must be set before start(). It runs in the child between fork and exec, so the limit
        // binds the program and not the test. For 64 the limit is 65536 bytes. _exit leaves
        // without running the exit handlers copied from the test, and 99 then shows up in the
        // failure message.
        process.setChildProcessModifier([stackKiB] {
            const rlimit limit{rlim_t(stackKiB) * 1024, rlim_t(stackKiB) * 1024};
            if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(99);
        });
    }
    process.start(PIVRO_EXECUTABLE, arguments);
    QVERIFY(process.waitForStarted());
    // Started means the main window's first paint: its start-up mark.
    QByteArray err;
    // The text is gathered across reads, so a mark split between two of them is still found. The
    // 30 seconds limit each silence, not the whole start. The mark is tested first, to avoid
    // another wait once it is there.
    while (!err.contains(" shown ") && process.state() == QProcess::Running && process.waitForReadyRead(30000))
        err += process.readAllStandardError();
    // Picks up what arrived after the last read, such as the final words of a program that ended
    // early.
    err += process.readAllStandardError();
    // Must be taken before kill(), after which the process no longer counts as running.
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    // The "signal" in the message is a 0 or 1 flag for a crashed end, not a signal number. It is
    // also 1 when the program was still running without its mark, because the kill above ended it.
    QVERIFY2(running && err.contains(" shown "),
             qPrintable(QString("status %1, signal %2: ").arg(process.exitCode()).arg(process.exitStatus() == QProcess::CrashExit) + err));
    // Reaching the mark is not enough: with "nonexistent;offscreen" the program must not complain
    // about the first name either.
    QVERIFY2(!err.contains("pivro : "), err.constData());
}

// The guiless main creates no GUI application, so the test itself runs on a machine without a
// display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
