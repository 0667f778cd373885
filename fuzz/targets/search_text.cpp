// The find panel's folding and word split over any text.
#include "fuzzinput.h"
#include "platform/grid/searchtext.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::text(data, size);
    const QString folded = platform::foldForSearch(text);
    // Folding is stable: folded text folds to itself.
    if (platform::foldForSearch(folded) != folded)
        fuzz::fault("folding twice changes the text");
    for (const QString& word : platform::searchWords(text))
        if (word.isEmpty() || word.contains(u' '))
            fuzz::fault("a word is empty or holds a blank");
    return 0;
}
