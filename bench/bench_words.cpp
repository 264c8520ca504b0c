// Word lists: loading all ten at start-up, the first use of the longest list (checking its
// layout, then indexing it: what the first question and proposal of a length cost), and the
// lookup every proposal costs, against a plain scan.
#include "game/headless/RecordingNotices.h"
#include "platform/Streams.h"
#include "words/WordLists.h"

#include <benchmark/benchmark.h>

using namespace pivro;

namespace {

const WordLists& Loaded() {
    static WordLists lists = [] {
        WordLists l;
        RecordingNotices notices;
        LoadWordLists(l, QtResourceLookup(":/words/"), notices);
        return l;
    }();
    return lists;
}

void BM_LoadAllLists(benchmark::State& state) {
    QtResourceLookup resources(":/words/");
    for (auto _ : state) {
        WordLists lists;
        RecordingNotices notices;
        benchmark::DoNotOptimize(LoadWordLists(lists, resources, notices));
    }
}
BENCHMARK(BM_LoadAllLists)->Unit(benchmark::kMillisecond);
// The load as the program does it at start-up: once, in a fresh process (run with
// --benchmark_filter=Once so that nothing else has touched the memory before).
BENCHMARK(BM_LoadAllLists)->Name("BM_LoadAllListsOnce")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

std::string LongestListBytes() {
    const WordList& e9 = *Loaded().Expert[9];
    std::string bytes;
    for (int i = 0; i < e9.Count(); ++i) bytes.append(e9[i]).append("\r\n");
    return bytes;
}

// The first use of a list checks that all its lines have one length; E9 is the largest.
void BM_LayOutLongestList(benchmark::State& state) {
    const std::string bytes = LongestListBytes();
    WordList list;
    for (auto _ : state) {
        list.LoadFromBytes(bytes, BytesLifetime::WholeProgram);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_LayOutLongestList)->Unit(benchmark::kMillisecond);

// The index is built by the first lookup in a list; the loading and the layout before it
// are left out of the time.
void BM_IndexLongestList(benchmark::State& state) {
    const std::string bytes = LongestListBytes();
    WordList copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy.LoadFromBytes(bytes, BytesLifetime::WholeProgram);
        benchmark::DoNotOptimize(copy.Count());
        state.ResumeTiming();
        benchmark::DoNotOptimize(copy.Contains(""));
    }
}
BENCHMARK(BM_IndexLongestList)->Unit(benchmark::kMillisecond);

// Words spread over the whole list, and the same words with their last letter changed.
std::vector<std::string> Probes(bool present) {
    const WordList& e9 = *Loaded().Expert[9];
    std::vector<std::string> words;
    for (int i = 0; i < e9.Count(); i += e9.Count() / 64) {
        std::string w(e9[i]);
        if (!present) w.back() = 'Q';
        words.push_back(w);
    }
    return words;
}

void BM_LookupIndexed(benchmark::State& state, bool present) {
    const WordList& e9 = *Loaded().Expert[9];
    const auto words = Probes(present);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(e9.Contains(words[i++ % words.size()]));
}
BENCHMARK_CAPTURE(BM_LookupIndexed, present, true);
BENCHMARK_CAPTURE(BM_LookupIndexed, absent, false);

void BM_LookupLinearScan(benchmark::State& state, bool present) {
    const WordList& e9 = *Loaded().Expert[9];
    const auto words = Probes(present);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(e9.IndexOf(words[i++ % words.size()]));
}
BENCHMARK_CAPTURE(BM_LookupLinearScan, present, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookupLinearScan, absent, false)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
