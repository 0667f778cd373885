/*
 * Describes result columns and converts cells between the server's text form and typed values.
 * fromMysql maps a connector column description to a FieldInfo, choosing its FieldType from the
 * column type and character set and deriving character and byte limits from the reported width;
 * declared builds one that an owner supplies. cellToVariant and cellToDisplayText read a cell's
 * bytes according to its FieldType, and variantToCell goes the other way, throwing Exception when
 * a value does not fit the field. parseDateText serves both variantToCell and the filter
 * expression code.
 */
#include "data/fieldinfo.h"

#include "data/errors.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <mysql.h>

namespace orva::data {
namespace {

// Character set number of binary data; BLOB and TEXT columns share the same type codes and are
// told apart only by this number.
constexpr unsigned binaryCharset = 63;

QString fromField(const char* text, unsigned length) {
    // A null pointer gives a null QString; a non-null one is read as exactly length bytes of
    // UTF-8.
    return text ? QString::fromUtf8(text, length) : QString();
}

FieldType typeOf(const MYSQL_FIELD& f) {
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return FieldType::Integer;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return FieldType::Float;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return FieldType::Decimal;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return FieldType::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return FieldType::DateTime;
    case MYSQL_TYPE_TIME:
        return FieldType::Time;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        // Binary columns become Blob, text columns Memo.
        return f.charsetnr == binaryCharset ? FieldType::Blob : FieldType::Memo;
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_BIT:
        return FieldType::Blob;
    // Every type not listed above, among them CHAR, VARCHAR, ENUM and SET, is read as String.
    default:
        return FieldType::String;
    }
}

bool isZeroDate(QByteArrayView text) {
    // startsWith also catches the datetime form "0000-00-00 00:00:00"; both map to a NULL value.
    return text.startsWith("0000-00-00");
}

QDateTime parseDateTime(QByteArrayView text) {
    const QString s = QString::fromLatin1(text.data(), text.size());
    // The formats are tried in order and the first valid parse wins; if none fits, an invalid
    // QDateTime is returned.
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt;
}

// Never returns: it throws Exception naming the rejected text and the field's result name.
[[noreturn]] void badValue(const FieldInfo& field, const QString& shown) {
    throw Exception(
        QStringLiteral("'%1' no es un valor válido para el campo %2.").arg(shown, field.name));
}

} // namespace

FieldInfo FieldInfo::fromMysql(const MYSQL_FIELD& f) {
    FieldInfo info;
    info.name = fromField(f.name, f.name_length);
    info.orgName = fromField(f.org_name, f.org_name_length);
    info.orgTable = fromField(f.org_table, f.org_table_length);
    info.database = fromField(f.db, f.db_length);
    info.type = typeOf(f);
    info.flags = f.flags;
    info.length = static_cast<unsigned>(f.length);
    info.decimals = f.decimals;
    constexpr unsigned binaryCharset = 63;
    // Only non-binary text gets a character limit; for example a VARCHAR(50) column reported as
    // 200 bytes gives maxChars 50.
    if (info.type == FieldType::String && f.charsetnr != binaryCharset)
        info.maxChars = info.length / 4;
    if (info.type == FieldType::Memo) {
        // The server gives the width in bytes of the column's or the link's character
        // set; the kinds of long text hold 255, 65,535, 16,777,215 or 4,294,967,295 bytes.
        for (const quint64 kind : {255ULL, 65535ULL, 16777215ULL, 4294967295ULL})
            if (kind >= info.length / 4 || kind == 4294967295ULL) {
                // The first size at least a quarter of the width is taken, and the last is
                // accepted unconditionally, so a Memo always gets a limit; for example a width of
                // 262,140 gives 65,535 and a width of 1,020 gives 255.
                info.maxBytes = kind;
                break;
            }
    }
    return info;
}

FieldInfo FieldInfo::declared(const QString& name, FieldType type, unsigned length, bool required) {
    FieldInfo info;
    info.name = name;
    info.type = type;
    info.length = length;
    // A declared String uses length directly as its character limit, without the division
    // fromMysql applies.
    if (type == FieldType::String)
        info.maxChars = length;
    info.required = required;
    return info;
}

bool FieldInfo::isPrimaryKey() const {
    // The flag tests convert the masked bit to bool, so any set bit reads as true.
    return flags & PRI_KEY_FLAG;
}
bool FieldInfo::isAutoIncrement() const {
    return flags & AUTO_INCREMENT_FLAG;
}
bool FieldInfo::isNumeric() const {
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Decimal;
}

QDate parseDateText(QStringView text) {
    const QStringView t = text.trimmed();
    // A text containing '-' is read as year-month-day, otherwise the separator is '/' and the
    // order is day-month-year.
    const QChar sep = t.contains(u'-') ? u'-' : u'/';
    const auto parts = t.split(sep);
    if (parts.size() != 3)
        return {};
    bool ok[3];
    const int a = parts[0].toInt(&ok[0]);
    const int b = parts[1].toInt(&ok[1]);
    // left(4) lets a day/month/year text followed by a time still parse, the time being ignored;
    // the year-first form has the day in this position instead.
    const int c = parts[2].left(4).toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return {};
    // QDate yields an invalid date for out-of-range parts, such as month 13, so callers only need
    // isValid.
    return sep == u'-' ? QDate(a, b, c) : QDate(c, b, a);
}

QVariant cellToVariant(FieldType type, QByteArrayView text, bool isNull) {
    if (isNull)
        return {};
    switch (type) {
    case FieldType::Integer:
        // Numeric text is converted without checking; text that does not parse as a number yields
        // 0.
        return text.toLongLong();
    case FieldType::Float:
    case FieldType::Decimal:
        return text.toDouble();
    case FieldType::Date:
        if (isZeroDate(text))
            return {};
        return QDate::fromString(QString::fromLatin1(text.data(), text.size()), Qt::ISODate);
    case FieldType::DateTime:
        if (isZeroDate(text))
            return {};
        return parseDateTime(text);
    case FieldType::Time:
        // left(12) keeps "HH:mm:ss.zzz"; for example "10:20:30.123456" becomes "10:20:30.123".
        return QTime::fromString(QString::fromLatin1(text.data(), text.size()).left(12),
                                 Qt::ISODateWithMs);
    case FieldType::Blob:
        return text.toByteArray();
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    // String and Memo cells are read as UTF-8 text.
    return QString::fromUtf8(text.data(), text.size());
}

QString cellToDisplayText(FieldType type, QByteArrayView text, bool isNull) {
    if (isNull)
        return {};
    switch (type) {
    case FieldType::Date: {
        // A zero or unparsable date shows as an empty text, the same as NULL.
        const QDate d = cellToVariant(type, text, false).toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case FieldType::DateTime: {
        const QDateTime dt = cellToVariant(type, text, false).toDateTime();
        return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
    }
    default:
        // Numbers and the other types are shown as the server wrote them.
        return QString::fromUtf8(text.data(), text.size());
    }
}

CellText variantToCell(const FieldInfo& field, const QVariant& value) {
    // Returning nothing means the cell is written as NULL.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // The C locale fixes the decimal point as '.', whatever the user's locale.
    const QLocale c = QLocale::c();
    const int id = value.typeId();
    switch (field.type) {
    case FieldType::Integer: {
        // A boolean becomes "1" or "0".
        if (id == QMetaType::Bool)
            return QByteArray(value.toBool() ? "1" : "0");
        if (id == QMetaType::Double || id == QMetaType::Float) {
            const double d = value.toDouble();
            // A double must have no fractional part: 3.0 is written "3", while 2.5 is rejected
            // with the text "2.5".
            if (d != static_cast<double>(static_cast<qlonglong>(d)))
                badValue(field, c.toString(d));
            return QByteArray::number(static_cast<qlonglong>(d));
        }
        const QString s = value.toString().trimmed();
        // Empty or all-blank text in a number field means NULL, not zero.
        if (s.isEmpty())
            return std::nullopt;
        bool ok = false;
        const qlonglong n = s.toLongLong(&ok);
        if (!ok)
            badValue(field, s);
        return QByteArray::number(n);
    }
    case FieldType::Float:
    case FieldType::Decimal: {
        if (id == QMetaType::Double || id == QMetaType::Float)
            return QByteArray::number(value.toDouble(), 'g', 17);
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return std::nullopt;
        bool ok = false;
        // The text must parse under the C locale: "1.5" is accepted, "1,5" is rejected.
        const double d = c.toDouble(s, &ok);
        if (!ok)
            badValue(field, s);
        // A Decimal keeps the text as typed, so "0.10" is written "0.10" without a round trip
        // through double; a Float is rewritten from the parsed double.
        return field.type == FieldType::Decimal ? s.toLatin1() : QByteArray::number(d, 'g', 17);
    }
    case FieldType::Date: {
        QDate d;
        // A QDateTime written to a Date field keeps only its date part.
        if (id == QMetaType::QDate || id == QMetaType::QDateTime) {
            d = value.toDate();
        } else {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return std::nullopt;
            d = parseDateText(s);
            if (!d.isValid())
                badValue(field, s);
        }
        // The server receives the date as yyyy-MM-dd.
        return d.toString(Qt::ISODate).toLatin1();
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (id == QMetaType::QDateTime) {
            dt = value.toDateTime();
        } else if (id == QMetaType::QDate) {
            // A QDate written to a DateTime field becomes midnight of that day.
            dt = value.toDate().startOfDay();
        } else {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return std::nullopt;
            const QByteArray latin = s.toLatin1();
            // The server's datetime forms are tried first, then a date alone, which becomes
            // midnight.
            dt = parseDateTime(latin);
            if (!dt.isValid()) {
                const QDate d = parseDateText(s);
                if (!d.isValid())
                    badValue(field, s);
                dt = d.startOfDay();
            }
        }
        // Milliseconds are dropped; the value is written to the second.
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    }
    case FieldType::Time: {
        if (id == QMetaType::QTime)
            return value.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1();
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return std::nullopt;
        // Time text other than a QTime is passed through trimmed, without parsing.
        return s.toLatin1();
    }
    case FieldType::Blob:
        if (id == QMetaType::QByteArray)
            return value.toByteArray();
        // Blob values that are not QByteArray are stored as the UTF-8 bytes of their text.
        return value.toString().toUtf8();
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    // A QDate written to a text field is stored as yyyy-MM-dd.
    if (id == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate).toUtf8();
    if (id == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

} // namespace orva::data
