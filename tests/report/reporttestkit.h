#pragma once
// Shared by the report suites: the templates of the source tree, grid columns in a line,
// files read back and PDFs turned into text with poppler's tools.
#include "platform/grid/gridcolumn.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

/// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace orva::test {

/// Points the report engine at resources/Reportes of the source tree.
void UseSourceTemplates();

platform::GridColumnInfo Column(const QString& field, const QString& caption, int width,
                                int tag = 0, platform::SortState sort = platform::SortState::None);

QByteArray ReadBytes(const QString& path);
QString ReadText(const QString& path);

/// `pdftotext -layout` of a PDF file.
QString PdfText(const QString& path);
/// Width and height in points of the first page, from `pdfinfo`.
QSizeF PdfPageSize(const QString& path);
/// Number of pages, from `pdfinfo`.
int PdfPages(const QString& path);

/// A word or a line as poppler's `pdftotext -bbox-layout` finds it: its text and its box
/// in points on its page (1-based).
struct PdfWord {
    QString text;
    QRectF box;
    int page = 0;
};
/// Every word of the PDF.
std::vector<PdfWord> PdfWords(const QString& path);
/// Every line of the PDF, its words joined by a blank.
std::vector<PdfWord> PdfLines(const QString& path);
/// Page `page` of the PDF drawn by poppler at `dpi`.
QImage PdfPageImage(const QString& path, int page, int dpi);

/// Times `needle` occurs in `text`.
int Count(const QString& text, const QString& needle);

} // namespace orva::test
