// The settings file on arbitrary contents, read from a real file as the game does: the lines
// the string list holds, the four game parameters and the four controls of the settings
// dialog, each equal to what an independent reading of the same bytes gives.
#include "FuzzCheck.h"
#include "ListEntries.h"
#include "Reference.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "settings/DialogFields.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// One file for the whole run, in memory when /dev/shm is there; removed at exit.
const std::string& SettingsPath() {
    static const std::string path = [] {
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string name = std::string(folder) + "/pivro-fuzz-settings-XXXXXX";
        const int fd = mkstemp(name.data());
        FUZZ_CHECK(fd >= 0);
        close(fd);
        static const std::string removed = name;
        std::atexit([] { unlink(removed.c_str()); });
        return name;
    }();
    return path;
}

void WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    FUZZ_CHECK(fd >= 0);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}

// The radio groups' item for a board size: none below 5, "9" from 9 up.
int ExpectedItem(std::optional<std::int32_t> value, int fallback) {
    if (!value) return fallback;
    if (*value <= 4) return -1;
    if (*value >= 9) return 4;
    return *value - 5;
}

int ExpectedSlider(std::optional<std::int32_t> value) {
    if (!value) return 50;
    if (*value < 0) return 0;
    if (*value > 100) return 100;
    return *value;
}

std::int32_t ExpectedBoardSize(std::optional<std::int32_t> value, std::int32_t fallback) {
    return value && *value >= 5 && *value <= 9 ? *value : fallback;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = SettingsPath();
    WriteWhole(path, data, size);
    const bool readable = size <= pivro::kMaxSettingsFileBytes;
    const std::vector<std::string> lines =
        readable ? reference::Lines(std::string_view(reinterpret_cast<const char*>(data), size)) : std::vector<std::string>{};

    pivro::StringList list;  // the reader's own load, which a refused file leaves as it was
    list.Add("earlier content");
    try {
        list.LoadFromFile(path, pivro::kMaxSettingsFileBytes);
    } catch (const pivro::Exception&) {
    }
    FUZZ_CHECK(EntriesOf(list) == (readable ? lines : std::vector<std::string>{"earlier content"}));
    const pivro::GameParameters p = pivro::ReadSettingsFile(path);
    FUZZ_CHECK(p.WordLength == ExpectedBoardSize(reference::Value(lines, 0), 6));
    FUZZ_CHECK(p.RowCount == ExpectedBoardSize(reference::Value(lines, 1), 7));
    FUZZ_CHECK(p.QuestionCount == reference::Value(lines, 2).value_or(10));
    FUZZ_CHECK(p.Difficulty == reference::Value(lines, 3).value_or(50));

    // The dialog maps what the same reader reads; a file it cannot read gives every fallback.
    const pivro::DialogFields f = pivro::ReadDialogFields(path);
    FUZZ_CHECK(f.ColumnIndex == ExpectedItem(reference::Value(lines, 0), 1));
    FUZZ_CHECK(f.RowIndex == ExpectedItem(reference::Value(lines, 1), 2));
    FUZZ_CHECK(f.QuestionCount == (lines.size() > 2 ? lines[2] : std::string("10")));
    FUZZ_CHECK(f.Difficulty == ExpectedSlider(reference::Value(lines, 3)));
    return 0;
}
