#pragma once
// Dates as a clerk types them: "15/03/1985", "15-03-1985", "15.03.1985", "15031985",
// with a two- or four-digit year. One reader for every date box.
#include <QDate>
#include <QString>

namespace orva::platform {

/// What a typed text holds.
struct TypedDate {
    enum class Kind {
        Empty,     ///< nothing but blanks
        Date,      ///< a date that exists (`date` holds it)
        Impossible ///< day, month and year read but no such day ("31/04/1985")
    };
    Kind kind = Kind::Empty;
    QDate date;
};

/// Reads day, month and year in that order. Two-digit years fall in the hundred years
/// ending with the current year ("85" is 1985, "05" is 2005). Text that is not a day,
/// month and year at all (letters, missing parts) is Impossible too.
TypedDate readTypedDate(const QString& text);

/// The text a date box shows for a date: "05/03/1985"; empty for a null date.
QString dateText(const QDate& date);

} // namespace orva::platform
