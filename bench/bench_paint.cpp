// The full board paint, as the game window does it when the board has changed, at three
// window sizes with a board full of marks and letters; and a paint that changes nothing on
// the board (the proposal field's cursor blinking), which only copies the kept picture.
#include "platform/gui/Fonts.h"
#include "windows/board/BoardPainter.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace pivro;

namespace {

GameState FullBoard() {
    GameState game;
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r) {
            game.CellLetters[c][r] = static_cast<char>('A' + (c * 9 + r) % 26);
            game.CellMarks[c][r] = static_cast<CellMark>((c + r) % 3);  // red, yellow and plain cells alike
        }
    game.CurrentRow = 4;
    return game;
}

void BM_PaintBoard(benchmark::State& state) {
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const QImage arrow(":/images/FLECHE"), tile(":/images/FOND");
    GameParameters params{9, 9, 10, 50};
    const GameState game = FullBoard();
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        PaintBoard(image, params, game, {arrow, tile});
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pixels"] = static_cast<double>(size.width()) * size.height();
    state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(size.width()) * size.height(),
                                                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintBoard)->Args({800, 600})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The paint of one blink of the field's cursor: the kept picture checked against the state,
// then the field's rectangle of it copied, as the window's clipped painter does.
void BM_BlinkOverKeptBoard(benchmark::State& state) {
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const QImage arrow(":/images/FLECHE"), tile(":/images/FOND");
    GameParameters params{9, 9, 10, 50};
    const GameState game = FullBoard();
    BoardPicture picture;
    QImage window(size, QImage::Format_RGB32);
    const QRect field(size.width() / 2 - 168, size.height() - 60, 121, 32);
    for (auto _ : state) {
        const QImage& board = picture.Update(params, game, {arrow, tile}, size, 1, Qt::black);
        QPainter painter(&window);
        painter.setClipRect(field);
        painter.drawImage(0, 0, board);
    }
    if (picture.Renders() != 1) state.SkipWithError("the kept picture was drawn again");
}
BENCHMARK(BM_BlinkOverKeptBoard)->Args({800, 600})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
