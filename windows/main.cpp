// The executable: start-up and the event loop, with the word lists built into it.
#include "platform/CommandLine.h"
#include "platform/Process.h"
#include "platform/Streams.h"
#include "platform/gui/Display.h"
#include "platform/gui/Fonts.h"
#include "windows/StartUp.h"

#include "platform/gui/StartupMarks.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    pivro::OpenStandardStreams();  // before anything opens a file or a connection
    pivro::IgnoreWriteFailureSignals();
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
    if (const std::string problem = watch.Started(); !problem.empty()) {
        std::cerr << problem << '\n';
        return 1;
    }
    pivro::StartupMark("application");
    const pivro::QtResourceLookup words(":/words/");
    pivro::RunProgram(words);
    return 0;  // the program has no exit code of its own beyond the start-up checks above
}
