#pragma once
// Wildcard patterns (LIKE's "%" and "_", the filter row's "*" and "?") matched against a
// whole text, one code point at a time and without a regular expression: an emoji is one
// character, and any pattern costs about one pass over the text, however many wildcards
// it holds.
#include <QString>
#include <QStringView>
#include <vector>

namespace orva::data {

class WildcardPattern {
public:
    WildcardPattern() = default;
    /// `anyRun` stands for any run of characters (none included), `anyOne` for exactly one.
    /// With `caseInsensitive`, pattern and text are compared case folded.
    WildcardPattern(QStringView pattern, char16_t anyRun, char16_t anyOne, bool caseInsensitive);

    /// Whether the whole text matches.
    bool matches(QStringView text) const;

private:
    /// A piece between two "any run" wildcards: code points, with kAnyOne for "one
    /// character".
    using Piece = std::vector<char32_t>;
    static constexpr char32_t kAnyOne = 0xFFFFFFFF;

    /// Where the piece ends when it matches at `at`, or -1.
    qsizetype matchAt(const Piece& piece, QStringView text, qsizetype at) const;
    char32_t fold(char32_t c) const;

    std::vector<Piece> pieces_; ///< at least one; several when the pattern has "any run"
    bool caseInsensitive_ = false;
};

} // namespace orva::data
