#pragma once
// INI files (image.ini, aws.ini, the connection file) read and written by us rather than
// QSettings, which rewrites non-ASCII section and key names such as "Configuración".
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orva::platform {

/// An INI document: sections and keys keep their spelling and their order, comments and
/// blank lines survive a round trip, text is UTF-8 (a leading byte-order mark is
/// skipped). Names are looked up without regard to case, as the program's INI files
/// have always been read. Around "=", blanks are trimmed from the key and the value.
class IniFile {
public:
    IniFile() = default;

    /// Reads `path`; a missing file gives an empty document. Raises std::runtime_error
    /// with a Spanish text when the file exists and cannot be read.
    static IniFile load(const QString& path);
    static IniFile parse(const QString& text);

    /// Writes the document to `path` (UTF-8, "\r\n" or "\n" line ends as read, "\r\n" for
    /// a new document). Raises std::runtime_error with a Spanish text on failure.
    void save(const QString& path) const;
    QString text() const;

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    /// Adds the section and the key at their ends when missing; otherwise replaces the
    /// value in place.
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    /// Removes every section of that name (a file may repeat one).
    void removeSection(const QString& section);

    /// The section a line opens, or nothing when it is not a header. A header is a line
    /// whose first non-blank character is "["; its name runs to the first "]" (blanks
    /// trimmed; "[DATA_BASE] copia" opens DATA_BASE) or, with no "]", is the whole line
    /// (so it opens no section of a usual name). Every reader of our INI files goes
    /// through this one rule.
    static std::optional<QString> sectionHeader(const QString& line);

    /// A line as read, with its number in the file (from 1).
    struct RawLine {
        int number = 0;
        QString text;
    };
    /// The lines of every section with that name, as read and in file order (blank lines
    /// and comments included); for readers with a line syntax of their own.
    std::vector<RawLine> rawLines(const QString& section,
                                  Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;

    void setLineEnd(const QString& lineEnd) { lineEnd_ = lineEnd; }

private:
    struct Line {
        QString raw; ///< kept as read for comments and blank lines
        QString key; ///< empty for comments and blank lines
        QString value;
        int number = 0; ///< line number as read; 0 for lines added since
    };
    struct Section {
        QString name; ///< empty for lines before the first section header
        std::vector<Line> lines;
        QString header; ///< the header line as read; empty for sections added since
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    std::vector<Section> sections_;
    QString lineEnd_ = QStringLiteral("\r\n");
};

} // namespace orva::platform
