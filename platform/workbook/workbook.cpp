#include "workbook.h"

namespace orva::platform::workbook {

WorkbookError::WorkbookError(QString message) : data::Exception(std::move(message)) {}

struct Worksheet::Book {};

Rgb paletteColor(int) {
    return 0;
}
QString columnName(int) {
    return {};
}
QString cellAddress(int, int) {
    return {};
}
CellRef parseAddress(const QString&) {
    return {};
}
CellRange parseRange(const QString&) {
    return {};
}
bool CellValue::isBlank() const {
    return true;
}
QString CellValue::toText() const {
    return {};
}
std::optional<qint64> CellValue::toInteger() const {
    return {};
}

QString Worksheet::name() const {
    return {};
}
CellValue Worksheet::value(const QString&) const {
    return {};
}
CellValue Worksheet::value(int, int) const {
    return {};
}
CellRange Worksheet::usedRange() const {
    return {};
}
CellFormat Worksheet::format(const QString&) const {
    return {};
}
CellFormat Worksheet::format(int, int) const {
    return {};
}
void Worksheet::setFontColor(const QString&, Rgb) {}
void Worksheet::setFontName(const QString&, const QString&) {}
void Worksheet::setFill(const QString&, Rgb) {}
void Worksheet::applyFormat(const QString&, const CellFormat&) {}
void Worksheet::applyFormat(const CellRange&, const CellFormat&) {}

Workbook::Workbook(const QString&) : book_(std::make_unique<Worksheet::Book>()) {
    throw WorkbookError(QStringLiteral("La lectura de libros aún no está disponible."));
}
Workbook::~Workbook() = default;
QString Workbook::path() const {
    return {};
}
bool Workbook::isLegacy() const {
    return false;
}
int Workbook::sheetCount() const {
    return 0;
}
QStringList Workbook::sheetNames() const {
    return {};
}
Worksheet Workbook::sheet(int index) {
    return Worksheet(book_.get(), index);
}
bool Workbook::isModified() const {
    return false;
}
QString Workbook::savePath() const {
    return {};
}
QString Workbook::save() {
    return {};
}
QString Workbook::saveAs(const QString&) {
    return {};
}

} // namespace orva::platform::workbook
