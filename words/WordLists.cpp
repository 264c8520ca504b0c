/*
 * Fills both tables one word length at a time, turning an exception raised while a list loads into
 * a single notice and a false result.
 */
#include "words/WordLists.h"

#include "base/Notices.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <new>

namespace pivro {

namespace {

void LoadOne(WordList& list, const ResourceLookup& resources, const std::string& name) {
    auto stream = OpenResource(resources, name);
    // The stream ends with this function, so the list copies its bytes unless they last the whole
    // program.
    list.LoadFromStream(*stream);
}

} // namespace

bool LoadWordLists(WordLists& lists, const ResourceLookup& resources, Notices& notices) {
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        lists.Expert[n] = std::make_unique<WordList>();
        lists.Easy[n] = std::make_unique<WordList>();
        std::string failure;
        try {
            // One character suffices for lengths 5 to 9: n = 5 gives '5', hence E5 and F5.
            const char digit = static_cast<char>('0' + n);
            LoadOne(*lists.Expert[n], resources, {'E', digit});
            LoadOne(*lists.Easy[n], resources, {'F', digit});
        } catch (const Exception& e) {
            failure = e.Message();
        } catch (const std::bad_alloc&) {
            failure = "Mémoire insuffisante";
        }
        if (!failure.empty()) {
            notices.ShowError(failure, Fatality::Fatal, Beep::With);
            return false;
        }
    }
    return true;
}

} // namespace pivro
