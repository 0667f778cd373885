// The grid's filter row: the first line is what the user types, the lines after it are
// cells. Wildcard answers are checked against a plain reference matcher.
#include "data/wildcard.h"
#include "fuzzinput.h"
#include "platform/grid/columnfilter.h"
#include "platform/grid/searchtext.h"

#include <vector>

using namespace orva;

namespace {

/// Code points of a text (a lone surrogate is one).
std::vector<char32_t> codePoints(const QString& s) {
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, s[i + 1]));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

/// The textbook table over pattern and text positions: slow, plainly right.
bool reference(const QString& pattern, const QString& text) {
    const auto p = codePoints(pattern);
    const auto t = codePoints(text);
    std::vector<char> row(t.size() + 1, 0), next(t.size() + 1, 0);
    row[0] = 1;
    for (char32_t pc : p) {
        std::fill(next.begin(), next.end(), 0);
        if (pc == U'*') {
            bool any = false;
            for (std::size_t j = 0; j <= t.size(); ++j)
                next[j] = any = any || row[j];
        } else {
            for (std::size_t j = 0; j < t.size(); ++j)
                next[j + 1] = row[j] && (pc == U'?' || pc == t[j]);
        }
        row.swap(next);
    }
    return row[t.size()];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = fuzz::text(data, size);
    const qsizetype cut = input.indexOf(u'\n');
    const QString typed = cut < 0 ? input : input.left(cut);
    const QStringList cells = cut < 0 ? QStringList{} : input.mid(cut + 1).split(u'\n');
    const platform::ColumnFilter filter(typed);
    for (const QString& cell : cells) {
        const QString folded = platform::foldForSearch(cell);
        (void)filter.matches(folded, QVariant(cell));
        (void)filter.matches(folded, QVariant(cell.size()));
        if (typed.size() <= 64 && cell.size() <= 256) {
            const data::WildcardPattern w(typed, u'*', u'?', false);
            if (w.matches(cell) != reference(typed, cell))
                fuzz::fault("wildcard disagrees with the reference");
        }
    }
    return 0;
}
