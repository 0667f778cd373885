#pragma once
// The kinds of error the data layer raises. Each carries its Spanish text; the error
// catalogue tells them apart by kind name, so database failures can be recorded and
// plain program errors only shown.
#include <QString>
#include <exception>
#include <string>

namespace orva::data {

/// A plain program error with a text for the user ("Exception").
class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const char* what() const noexcept override { return utf8_.c_str(); }
    const QString& message() const noexcept { return message_; }
    /// Kind name the error catalogue compares.
    virtual QString kind() const { return QStringLiteral("Exception"); }

private:
    QString message_;
    std::string utf8_;
};

/// An error reported by the connector or by the server ("EDatabaseError"); the text is
/// the server's own ("Duplicate entry …", "… a foreign key constraint fails …").
class DatabaseError : public Exception {
public:
    DatabaseError(QString message, unsigned code = 0, QString sqlState = {});
    QString kind() const override { return QStringLiteral("EDatabaseError"); }
    /// The connector's or the server's error number (2006, 1062, 1451…), 0 when unknown.
    unsigned code() const noexcept { return code_; }
    const QString& sqlState() const noexcept { return sqlState_; }
    /// Whether the link to the server was lost or never made.
    bool isConnectionFailure() const noexcept;
    /// A delete or update the server refused because other rows refer to the row.
    bool isReferenced() const noexcept { return code_ == 1451; }
    /// A value already taken under a unique key.
    bool isDuplicateKey() const noexcept { return code_ == 1062; }

private:
    unsigned code_;
    QString sqlState_;
};

/// An update or delete found no row: another workstation deleted the row (or changed its
/// key) meanwhile. Nothing was written.
class RowGoneError : public Exception {
public:
    RowGoneError();
};

/// A field that must hold a value is empty; the text names the field, which a window
/// replaces with the caption of its box.
class MissingValueError : public Exception {
public:
    explicit MissingValueError(QString field);
    const QString& field() const noexcept { return field_; }

private:
    QString field_;
};

/// Another workstation holds the row (it is editing or deleting it).
class RowLockedError : public Exception {
public:
    RowLockedError();
};

/// Text of any caught error for the user, always Spanish: ours as written, the server's
/// and the connector's through spanishServerText (servertexts.h), others through what().
QString errorText(const std::exception& error);
/// The text as it was raised (the server's English included), for the error catalogue.
QString rawErrorText(const std::exception& error);
/// Kind name of any caught error: "Exception", "EDatabaseError", or the C++ class for
/// errors that are not ours (which the error catalogue treats as "any other kind").
QString errorKind(const std::exception& error);

} // namespace orva::data
