// StrToInt on arbitrary bytes: the same answer as an independent reference parse, decimal and
// hexadecimal alike; and a value drawn from the bytes reads back from each of its written forms.
#include "FuzzCheck.h"
#include "Reference.h"
#include "settings/StrToInt.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

void CheckWrittenForms(std::int32_t value) {
    const auto pattern = static_cast<std::uint32_t>(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    FUZZ_CHECK(pivro::StrToInt(buffer) == value);
    std::snprintf(buffer, sizeof buffer, "  $%X", static_cast<unsigned>(pattern));
    FUZZ_CHECK(pivro::StrToInt(buffer) == value);
    std::snprintf(buffer, sizeof buffer, "0x%08x", static_cast<unsigned>(pattern));
    FUZZ_CHECK(pivro::StrToInt(buffer) == value);
    std::snprintf(buffer, sizeof buffer, "X000%x", static_cast<unsigned>(pattern));
    FUZZ_CHECK(pivro::StrToInt(buffer) == value);
    if (value >= 0) {
        std::snprintf(buffer, sizeof buffer, "+00%d", static_cast<int>(value));
        FUZZ_CHECK(pivro::StrToInt(buffer) == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(pivro::StrToInt(text) == reference::StrToInt(text));
    if (size >= 4) {
        std::uint32_t pattern = 0;
        std::memcpy(&pattern, data, 4);
        CheckWrittenForms(static_cast<std::int32_t>(pattern));
    }
    return 0;
}
