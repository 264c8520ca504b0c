// The full board paint, as every repaint of the game window does it, at two window sizes
// with a board full of marks and letters.
#include "platform/gui/Fonts.h"
#include "windows/BoardPainter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace pivro;

namespace {

void BM_PaintBoard(benchmark::State& state) {
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const QImage arrow(":/images/FLECHE"), tile(":/images/FOND");
    GameParameters params{9, 9, 10, 50};
    GameState game;
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r) {
            game.CellLetters[c][r] = static_cast<char>('A' + (c * 9 + r) % 26);
            game.CellMarks[c][r] = (c + r) % 3;  // red, yellow and plain cells alike
        }
    game.CurrentRow = 4;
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
