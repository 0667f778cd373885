/*
 * Builds the data layer's error types, each fixing its Spanish text, and turns any caught
 * std::exception into user text, raw text or a kind name by testing for its own types with
 * dynamic_cast.
 */
#include "data/errors.h"

#include "data/servertexts.h"

#include <typeinfo>

namespace orva::data {

// utf8_ is initialised from message_ because message_ is declared before it; what() returns
// utf8_'s buffer, which stays valid as long as the exception object lives.
Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toStdString()) {}

DatabaseError::DatabaseError(QString message, unsigned code, QString sqlState)
    : Exception(std::move(message)), code_(code), sqlState_(std::move(sqlState)) {}

RowGoneError::RowGoneError()
    : Exception(QStringLiteral("Otro usuario eliminó o modificó este registro mientras usted lo "
                               "editaba; no se guardó. Actualice la lista con Refrescar.")) {}

MissingValueError::MissingValueError(QString field)
    : Exception(QStringLiteral("El campo %1 debe tener un valor.").arg(field)),
      field_(std::move(field)) {}

RowLockedError::RowLockedError()
    : Exception(QStringLiteral("Otro usuario está modificando este registro. Intente más tarde.")) {
}

bool DatabaseError::isConnectionFailure() const noexcept {
    return isConnectionFailureCode(code_);
}

QString errorText(const std::exception& error) {
    // DatabaseError is tested before Exception, its base, so the server's and connector's texts go
    // through spanishServerText instead of being shown as raised.
    if (auto* db = dynamic_cast<const DatabaseError*>(&error))
        return spanishServerText(db->code(), db->message());
    if (auto* own = dynamic_cast<const Exception*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

QString rawErrorText(const std::exception& error) {
    if (auto* own = dynamic_cast<const Exception*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

QString errorKind(const std::exception& error) {
    if (auto* own = dynamic_cast<const Exception*>(&error))
        return own->kind();
    return QString::fromLatin1(typeid(error).name());
}

} // namespace orva::data
