#pragma once
// How much text a field takes, counted as the server counts it, and an edit brought
// within it: a paste that does not fit is cut at the end of what it inserted, never
// inside a character (a letter with its accents, an emoji).
#include <QString>

namespace orva::platform {

/// Characters (code points, as the server counts a VARCHAR) and bytes of UTF-8 (as it
/// counts a TEXT); 0 where that count has no limit.
struct TextLimit {
    int characters = 0;
    qint64 bytes = 0;
    bool isLimited() const { return characters > 0 || bytes > 0; }
};

/// Whether `text` fits `limit`.
bool fitsLimit(const QString& text, const TextLimit& limit);

/// What an edit leaves once fitted.
struct FittedEdit {
    QString text;
    int cursor = 0;   ///< after what was kept of the insertion
    bool cut = false; ///< something typed or pasted was left out
};

/// `edited` (the text after an edit of `before`) within `limit`: the span the edit
/// inserted keeps only what fits, cut at a boundary between characters.
FittedEdit fitEdit(const QString& before, const QString& edited, const TextLimit& limit);

/// What the user reads after a paste into the box `caption` was cut.
QString cutPasteMessage(const QString& caption, const QString& kept);

} // namespace orva::platform
