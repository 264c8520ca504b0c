// The settings dialog's OK on arbitrary controls, as the session does it, then the next game:
// whatever OK saves, the reader gives back the same four values and the dialog the same four
// controls; whatever it refuses, it refuses for the reason an independent check gives, with
// that reason's notice, leaving the file as the last save left it, and only when the reader
// could not have read the file back (a count that is not 1..100, or a file past the reader's
// bound).
//
// The input: byte 0 the column item (value % 6 - 1, so -1 for none), byte 1 the row item, byte
// 2 the slider (value % 101), bytes 3-5 a count of padding characters (little-endian, modulo
// 128 Ki + 1) and byte 6 the padding (odd: blanks, even: zeros), then the rest of the count's
// text. The padding lets short inputs make counts past 64 KiB.
#include "FuzzCheck.h"
#include "ListEntries.h"
#include "Reference.h"
#include "base/Notices.h"
#include "platform/StringList.h"
#include "session/Session.h"
#include "settings/DialogFields.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kHeader = 7;
constexpr std::size_t kMaxPadding = 2 * 64 * 1024;
constexpr std::size_t kReaderBound = 64 * 1024;  // the largest file the reader reads

// One folder of its own for the whole run, in memory when /dev/shm is there: each save looks
// at the folder's other files. Removed at exit.
const std::string& SettingsPath() {
    static const std::string path = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string folder = std::string(base) + "/pivro-fuzz-roundtrip-XXXXXX";
        FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
        static const std::string removedFolder = folder;
        static const std::string removedFile = folder + "/settings.txt";
        std::atexit([] {
            unlink(removedFile.c_str());
            rmdir(removedFolder.c_str());
        });
        return removedFile;
    }();
    return path;
}

// The file's bytes as the save left them.
std::string ReadWhole(const std::string& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

// The texts of the notices the session shows.
class KeptNotices : public pivro::Notices {
public:
    std::vector<std::string> texts;

protected:
    void Present(const pivro::Notice& notice) override { texts.push_back(notice.text); }
    void RequestTermination() override {}
};

pivro::DialogFields FieldsOf(const std::uint8_t* data, std::size_t size) {
    const auto at = [&](std::size_t i) { return i < size ? data[i] : std::uint8_t{0}; };
    pivro::DialogFields fields;
    fields.ColumnIndex = at(0) % 6 - 1;
    fields.RowIndex = at(1) % 6 - 1;
    fields.Difficulty = at(2) % 101;
    const std::size_t padding = (at(3) | std::size_t{at(4)} << 8 | std::size_t{at(5)} << 16) % (kMaxPadding + 1);
    fields.QuestionCount.assign(padding, at(6) % 2 ? ' ' : '0');
    if (size > kHeader) fields.QuestionCount.append(reinterpret_cast<const char*>(data) + kHeader, size - kHeader);
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pivro::DialogFields fields = FieldsOf(data, size);
    const std::string& path = SettingsPath();
    const std::string before = ReadWhole(path);  // what the inputs before this one left
    KeptNotices notices;
    pivro::Session session(path, 1, pivro::WordLists{}, notices);
    const pivro::DialogRefusal refusal = pivro::CheckDialogFields(fields);
    const bool closes = session.SaveSettings(fields);

    // The checks of OK, in their order, done independently. A refusal keeps the dialog open,
    // shows its reason and leaves the file as it was.
    const auto refused = [&](pivro::DialogRefusal expected) {
        FUZZ_CHECK(refusal == expected);
        FUZZ_CHECK(!closes);
        FUZZ_CHECK(notices.texts == std::vector<std::string>{std::string("Erreur !\n") + pivro::RefusalText(expected)});
        FUZZ_CHECK(ReadWhole(path) == before);
        return 0;
    };
    const std::string column = std::to_string(fields.ColumnIndex + 5);
    const std::string row = std::to_string(fields.RowIndex + 5);
    const std::string difficulty = std::to_string(fields.Difficulty);
    if (fields.ColumnIndex == -1) return refused(pivro::DialogRefusal::NoColumnCount);
    if (fields.RowIndex == -1) return refused(pivro::DialogRefusal::NoRowCount);
    const std::optional<std::int32_t> count = reference::StrToInt(fields.QuestionCount);
    const std::string file = column + "\r\n" + row + "\r\n" + fields.QuestionCount + "\r\n" + difficulty + "\r\n";
    if (!count || *count < 1 || *count > 100) return refused(pivro::DialogRefusal::BadQuestionCount);
    if (file.size() > kReaderBound) return refused(pivro::DialogRefusal::QuestionCountTooLong);
    FUZZ_CHECK(refusal == pivro::DialogRefusal::None);
    FUZZ_CHECK((EntriesOf(pivro::LinesFromDialogFields(fields)) == std::vector<std::string>{column, row, fields.QuestionCount, difficulty}));

    // Saved to a real file as OK saves it, with no notice, then read as the next game and the
    // next opening of the dialog do.
    FUZZ_CHECK(closes);
    FUZZ_CHECK(notices.texts.empty());
    FUZZ_CHECK(ReadWhole(path) == file);
    const pivro::GameParameters next = pivro::ReadSettingsFile(path);
    FUZZ_CHECK(next.WordLength == fields.ColumnIndex + 5);
    FUZZ_CHECK(next.RowCount == fields.RowIndex + 5);
    FUZZ_CHECK(next.QuestionCount == *count);
    FUZZ_CHECK(next.Difficulty == fields.Difficulty);
    FUZZ_CHECK(pivro::ReadDialogFields(path) == fields);
    return 0;
}
