/*
 * Parses INI text into an ordered list of sections, each holding its lines with raw text, key,
 * value and line number, and writes that list back as text. Index 0 of sections_ is reserved for
 * the lines before the first header: parse creates it, and setValue adds it to an empty document.
 * For that reason lookups, section lists and rawLines start at index 1. Comment and blank lines
 * are written back from their raw text, and read headers keep their spelling. load and save wrap
 * parse and text with file access.
 */
#include "platform/ini/inifile.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace orva::platform {
namespace {

// Names match regardless of case, so "Data_Base" and "DATA_BASE" name the same section or key.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile IniFile::load(const QString& path) {
    QFile file(path);
    // A missing file is not an error: the document has no sections, and the first setValue creates
    // the leading block.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se pudo leer el archivo %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    return parse(QString::fromUtf8(file.readAll()));
}

IniFile IniFile::parse(const QString& source) {
    IniFile ini;
    QString text = source;
    // The byte-order mark is dropped so the first header or key does not start with it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // "\n" is kept only when the text has newlines and no "\r\n"; otherwise the "\r\n" default
    // stays, including for single-line text.
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(QLatin1Char('\n')))
        ini.lineEnd_ = QStringLiteral("\n");
    ini.sections_.push_back({});
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline leaves an empty last element ("a=1\n" splits to "a=1" and ""), which is
    // dropped so a round trip adds no blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int number = 0;
    for (QString raw : lines) {
        ++number;
        // Lines are split on "\n" alone, so the "\r" of a "\r\n" end is removed here.
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QString trimmed = raw.trimmed();
        // Headers are checked before "=", so "[a] b=c" opens section a rather than setting a key.
        if (const std::optional<QString> name = sectionHeader(raw)) {
            ini.sections_.push_back({*name, {}, raw});
            continue;
        }
        Line line{raw, {}, {}, number};
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        // "=" must not be the first character, and lines starting with ";" or "#" stay comments
        // even when they contain "="; " =x" yields an empty key and is kept raw like a comment.
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';')) &&
            !trimmed.startsWith(QLatin1Char('#'))) {
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        }
        ini.sections_.back().lines.push_back(line);
    }
    return ini;
}

QString IniFile::text() const {
    QString out;
    for (const Section& section : sections_) {
        // Only the leading block goes without a header; a later section with an empty name is
        // written as "[]".
        if (section.name.isEmpty() && &section == &sections_.front()) {
            // lines before the first header
        } else {
            // Sections added by setValue have no header text, so one is built from the name; read
            // sections reuse their header line, trailing text included.
            out += (section.header.isEmpty() ? QLatin1Char('[') + section.name + QLatin1Char(']')
                                             : section.header) +
                   lineEnd_;
        }
        // Every key line is rebuilt without blanks around "=", so "a = 1" is written as "a=1" even
        // when untouched.
        for (const Line& line : section.lines)
            out += (line.key.isEmpty() ? line.raw : line.key + QLatin1Char('=') + line.value) +
                   lineEnd_;
    }
    return out;
}

void IniFile::save(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("No se pudo escribir el archivo %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    // QSaveFile writes elsewhere and replaces the target only on commit, so a failure leaves the
    // old file as it was.
    file.write(text().toUtf8());
    if (!file.commit())
        throw std::runtime_error(QStringLiteral("No se pudo escribir el archivo %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
}

IniFile::Section* IniFile::findSection(const QString& name) {
    // The first section of a repeated name wins.
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (sameName(sections_[i].name, name))
            return &sections_[i];
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    return const_cast<IniFile*>(this)->findSection(name);
}

QStringList IniFile::sections() const {
    QStringList names;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        names << sections_[i].name;
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty())
                names << line.key;
    return names;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty() && sameName(line.key, key))
                return true;
    return false;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty() && sameName(line.key, key))
                return line.value;
    return fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    if (sections_.empty())
        sections_.push_back({});
    Section* s = findSection(section);
    if (!s) {
        sections_.push_back({section, {}, {}});
        s = &sections_.back();
    }
    // Only the first matching key is changed; value() also reads the first, so a later duplicate
    // keeps its old value.
    for (Line& line : s->lines)
        if (!line.key.isEmpty() && sameName(line.key, key)) {
            line.value = value;
            return;
        }
    // New keys go after the section's last key, before trailing blank lines.
    auto at = s->lines.end();
    // Steps back over blank lines but stops at a comment: for lines "a=1", "", "" the new key goes
    // right after "a=1".
    while (at != s->lines.begin() && std::prev(at)->key.isEmpty() &&
           std::prev(at)->raw.trimmed().isEmpty())
        --at;
    // Number 0 marks the line as added, which rawLines relies on.
    s->lines.insert(at, Line{{}, key, value});
}

void IniFile::removeKey(const QString& section, const QString& key) {
    if (Section* s = findSection(section))
        std::erase_if(s->lines, [&](const Line& line) {
            return !line.key.isEmpty() && sameName(line.key, key);
        });
}

void IniFile::removeSection(const QString& section) {
    // A second section of the same name would keep what the caller meant to remove
    // (passwords, in the connection file's working copy).
    for (std::size_t i = sections_.size(); i-- > 1;)
        if (sameName(sections_[i].name, section))
            sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::optional<QString> IniFile::sectionHeader(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // "[abc" has no "]" and gives "[abc" itself.
    if (close < 0)
        return trimmed;
    // "[ DATA_BASE ] copia" gives "DATA_BASE".
    return trimmed.mid(1, close - 1).trimmed();
}

std::vector<IniFile::RawLine> IniFile::rawLines(const QString& section,
                                                Qt::CaseSensitivity cs) const {
    std::vector<RawLine> out;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (sections_[i].name.compare(section, cs) == 0)
            for (const Line& line : sections_[i].lines)
                out.push_back({line.number, line.number > 0 || line.key.isEmpty()
                                                ? line.raw
                                                : line.key + u'=' + line.value});
    return out;
}

} // namespace orva::platform
