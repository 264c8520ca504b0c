// The executable: start-up and the event loop, with the word lists built into it.
#include "platform/CommandLine.h"
#include "platform/Process.h"
#include "platform/Streams.h"
#include "platform/Threads.h"
#include "platform/gui/Display.h"
#include "platform/gui/Fonts.h"
#include "windows/StartUp.h"

#include "platform/gui/StartupMarks.h"

#include <QApplication>
#include <iostream>

namespace {

int RunGame(int argc, char* argv[]) {
    pivro::StartupMark("main");
    if (const auto status = pivro::AnswerCommandLine(argc, argv, std::cout)) return *status;
    // The font configuration is read while the display is looked for and the toolkit starts.
    pivro::ReadFontConfigurationAhead();
    pivro::ChooseSessionPlatform(argc, argv);
    if (const std::string problem = pivro::PlatformProblem(argc, argv); !problem.empty()) {
        std::cerr << problem << '\n';
        return 1;
    }
    pivro::PlatformStartWatch watch(argc, argv);
    QApplication app(argc, argv);
    watch.Started();
    pivro::StartupMark("application");
    const pivro::QtResourceLookup words(":/words/");
    pivro::RunProgram(words);
    return 0;  // the program has no exit code of its own beyond the start-up checks above
}

} // namespace

int main(int argc, char* argv[]) {
    pivro::OpenStandardStreams();  // before anything opens a file or a connection
    pivro::IgnoreWriteFailureSignals();
    pivro::HoldEndSignalsDuringSaves();
    pivro::EndPlainlyWithoutMemory();
    pivro::GiveThreadsTheirStack();  // before the first thread
    // Under a small stack limit the program runs on a thread of its own stack size.
    const int status = pivro::RunOnFullStack([&] { return RunGame(argc, argv); });
    if (status < 0) {
        std::cerr << "pivro : aucun fil d'exécution n'a pu être créé ; le jeu ne peut pas démarrer.\n";
        return 1;
    }
    return status;
}
