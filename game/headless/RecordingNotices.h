// Notices that are recorded instead of shown, for tests and headless play.
#pragma once

#include "base/Notices.h"

#include <functional>
#include <vector>

namespace pivro {

class RecordingNotices : public Notices {
public:
    std::vector<Notice> shown;
    int terminationRequests = 0;
    // Run while a notice is "open", e.g. to check what the board showed at that moment.
    std::function<void(const Notice&)> onPresent;

protected:
    void Present(const Notice& notice) override;
    void RequestTermination() override { ++terminationRequests; }
};

} // namespace pivro
