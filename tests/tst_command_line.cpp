// The two options and the start without a display, on the real program: what it prints, its
// exit status, and that it ends normally (no abort, so no core file).
#include "platform/CommandLine.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>

using namespace pivro;

namespace {

// Checks the command line at two levels: AnswerCommandLine is called directly with a string
// stream, and the built executable is run as a child process. The direct test covers which
// arguments are answered and which let the program start. RunProgram serves the other two tests:
// it strips the display settings from the environment, waits for the end and returns exit state
// and output in a Run.
const QString kVersionLine = QStringLiteral("Pivro " PIVRO_PROJECT_VERSION "\n");

// The defaults stand for a run that did not finish: status -1 matches neither the 0 nor the 1 the
// tests expect, so a hang fails there although how says NormalExit.
struct Run {
    QProcess::ExitStatus how = QProcess::NormalExit;
    int status = -1;
    QString out, err;
};

// The program with no display at all, and the given variables on top.
Run RunProgram(const QStringList& arguments, const QStringList& variables) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    // Added after the removals, so a row can set a removed name again. Only the first '=' splits:
    // "DISPLAY=:4093" gives DISPLAY and ":4093", and a value may itself contain '='.
    for (const QString& variable : variables) env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(PIVRO_EXECUTABLE, arguments);
    Run run;
    // False after 30 seconds, and also when the executable could not be started. The second wait
    // lets the killed child end before its QProcess is destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.how = process.exitStatus();
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answersTheOptionsItKnows_data();
    void answersTheOptionsItKnows();
    void programWithoutDisplay_data();
    void programWithoutDisplay();
    void programPrintsVersionAndHelpWithoutDisplay_data();
    void programPrintsVersionAndHelpWithoutDisplay();
};

void TestCommandLine::answersTheOptionsItKnows_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");  // -1: the program starts
    QTest::addColumn<QString>("printed");
    QTest::newRow("none") << QStringList{} << -1 << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << kVersionLine;
    QTest::newRow("help") << QStringList{"--help"} << 0 << "help";
    // Only the first option is answered: the exact comparison would fail if the help text followed
    // the version.
    QTest::newRow("first of both") << QStringList{"--version", "--help"} << 0 << kVersionLine;
    // The toolkit's option and its value are passed over, not taken as the end of the search.
    QTest::newRow("after a toolkit option") << QStringList{"-platform", "xcb", "--help"} << 0 << "help";
    QTest::newRow("other argument") << QStringList{"--versions"} << -1 << "";
    QTest::newRow("single dash") << QStringList{"-version"} << -1 << "";
}

void TestCommandLine::answersTheOptionsItKnows() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, printed);
    std::vector<QByteArray> storage{"pivro"};
    for (const QString& a : arguments) storage.push_back(a.toUtf8());
    std::vector<const char*> argv;
    // These pointers reach into storage, so they are taken once it is complete, and it must
    // outlive the call. No null pointer ends the array: the count alone bounds it.
    for (const QByteArray& a : storage) argv.push_back(a.constData());
    std::ostringstream out;
    const auto answer = AnswerCommandLine(int(argv.size()), argv.data(), out);
    // No answer becomes -1, the table's value for a program that goes on to start.
    QCOMPARE(answer.value_or(-1), status);
    const QString text = QString::fromStdString(out.str());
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
    QTest::newRow("Wayland asked for, no compositor")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=pivro-no-compositor"};
    QTest::newRow("Wayland session, no compositor")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=pivro-no-compositor"};
    // The toolkit tries the platforms in this list in order; two failures must still give one line
    // of error output.
    QTest::newRow("both in turn") << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:4093"};
    QTest::newRow("toolkit option") << QStringList{"-platform", "xcb"} << QStringList{};
    QTest::newRow("other argument") << QStringList{"--versions"} << QStringList{};
}

void TestCommandLine::programWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QTemporaryDir runtime;  // no compositor's socket in it
    QVERIFY(runtime.isValid());
    // An inherited runtime directory could hold a live compositor's socket, and RunProgram does
    // not remove that variable.
    variables << "XDG_RUNTIME_DIR=" + runtime.path();
    const Run run = RunProgram(arguments, variables);
    QCOMPARE(run.how, QProcess::NormalExit);  // no abort: no core file
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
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
    // The missing display must not even be mentioned: the option is answered without needing one.
    QCOMPARE(run.err, QString());
    if (option == "--version") QCOMPARE(run.out, kVersionLine);
    else QVERIFY2(run.out.startsWith("Utilisation : pivro"), qPrintable(run.out));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
