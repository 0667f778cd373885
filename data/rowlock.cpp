#include "data/rowlock.h"

#include "data/dbconnection.h"
#include "data/errors.h"

#include <QCryptographicHash>
#include <mysql.h>

namespace orva::data {

QByteArray RowLock::lockName(const QString& rowName) {
    // Lock names are limited to 64 characters; a digest keeps any key short.
    return "orva:" + QCryptographicHash::hash(rowName.toUtf8(), QCryptographicHash::Md5).toHex();
}

bool RowLock::acquire(DbConnection& connection, const QString& rowName, int waitSeconds) {
    release();
    const QByteArray name = lockName(rowName);
    ResultPtr result = connection.query("SELECT GET_LOCK('" + name + "', " +
                                        QByteArray::number(waitSeconds) + ")");
    MYSQL_ROW row = result ? mysql_fetch_row(result.get()) : nullptr;
    if (!row || !row[0]) {
        if (mysql_errno(connection.handle()) != 0)
            connection.raiseLastError();
        throw DatabaseError(QStringLiteral("El servidor no pudo bloquear el registro."));
    }
    if (row[0][0] != '1')
        return false;
    connection_ = &connection;
    name_ = name;
    // Read after the statement: a link revived on the way makes the lock the new
    // session's.
    session_ = connection.sessionNumber();
    return true;
}

bool RowLock::lost() const {
    return connection_ && connection_->sessionNumber() != session_;
}

void RowLock::release() noexcept {
    if (!connection_)
        return;
    DbConnection* connection = connection_;
    const bool sessionEnded = lost();
    connection_ = nullptr;
    if (sessionEnded)
        return; // freed by the server with the old session
    try {
        connection->query("SELECT RELEASE_LOCK('" + name_ + "')");
    } catch (...) {
        // A lost link has already freed the lock on the server.
    }
}

} // namespace orva::data
