#pragma once
// A report made into pages: every band printed, with its objects placed on the page and
// their texts final. The preview, the printer and every export read this.
#include "platform/report/reportmodel.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace orva::platform::report {

/// One line of a text object as every output draws it.
struct TextLine {
    QString text;
    double width = 0; ///< units
    bool last = true; ///< last line of a paragraph (not justified)
};

/// The lines of a text: the first one kept in place (most cells have one line, and a
/// long list has tens of thousands of cells), the others after it.
class TextLines {
public:
    std::size_t size() const { return more_.size() + (hasFirst_ ? 1 : 0); }
    bool empty() const { return !hasFirst_; }
    const TextLine& operator[](std::size_t i) const { return i == 0 ? first_ : more_[i - 1]; }
    void push_back(TextLine line) {
        if (!hasFirst_) {
            first_ = std::move(line);
            hasFirst_ = true;
        } else {
            more_.push_back(std::move(line));
        }
    }

private:
    TextLine first_;
    std::vector<TextLine> more_;
    bool hasFirst_ = false;
};

struct PreparedItem {
    const ReportObject* object = nullptr; ///< kind and appearance (kept by the report)
    QRectF rect;                          ///< on the page, in units
    QString text;                         ///< text objects: the final text
    QVariant value;                       ///< objects bound to a field: the value itself
    TextLines lines;                      ///< text objects: `text` broken into its lines
};

struct PreparedBand {
    BandKind kind = BandKind::MasterData;
    QRectF rect; ///< on the page, in units
    std::vector<PreparedItem> items;
};

struct PreparedPage {
    double widthMm = 0;
    double heightMm = 0;
    bool landscape = false;
    std::vector<PreparedBand> bands;
    QSizeF size() const { return {widthMm * kUnitsPerMm, heightMm * kUnitsPerMm}; }
};

struct PreparedReport {
    std::shared_ptr<const Report> report; ///< owns the objects the items point to
    QString title;                        ///< names exported files and the preview
    std::vector<PreparedPage> pages;
};

} // namespace orva::platform::report
