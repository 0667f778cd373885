#include "data/dbconnection.h"

#include "data/errors.h"

#include <algorithm>
#include <mysql.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace orva::data {

void ResultDeleter::operator()(st_mysql_res* result) const noexcept {
    if (result)
        mysql_free_result(result);
}

namespace {

[[noreturn]] void raiseFrom(MYSQL* handle) {
    throw DatabaseError(QString::fromUtf8(mysql_error(handle)), mysql_errno(handle),
                        QString::fromLatin1(mysql_sqlstate(handle)));
}

constexpr unsigned kReadTimeoutSeconds = 300;
constexpr unsigned kWriteTimeoutSeconds = 60;
/// A link made again behind a statement waits less than a login does: the user is
/// waiting on a button, and the next statement tries again.
constexpr unsigned kReconnectTimeoutSeconds = 10;

[[noreturn]] void raiseNotOpen() {
    throw DatabaseError(QStringLiteral("La conexión con la base de datos no está abierta."));
}

} // namespace

DbConnection::DbConnection(QString name) : name_(std::move(name)) {}

DbConnection::~DbConnection() {
    disconnect();
}

MYSQL* DbConnection::openHandle(unsigned connectTimeout) const {
    MYSQL* m = mysql_init(nullptr);
    if (!m)
        throw DatabaseError(QStringLiteral("No hay memoria para abrir la conexión."));
    unsigned timeout = connectTimeout;
    unsigned char off = 0;
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // A server that accepts and never answers must not hold the window for ever: a read
    // waits at most as long as the longest report takes the server to start answering.
    unsigned readTimeout = kReadTimeoutSeconds;
    unsigned writeTimeout = kWriteTimeoutSeconds;
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &off);
    const QByteArray host = server_.toUtf8();
    const QByteArray user = user_.toUtf8();
    const QByteArray pass = password_.toUtf8();
    const QByteArray db = database_.toUtf8();
    // Procedures may answer with several result sets; several statements in one text are
    // never allowed. An UPDATE counts the rows it found, changed or not, so that 0 means
    // the row is gone.
    if (!mysql_real_connect(m, host.isEmpty() ? nullptr : host.constData(), user.constData(),
                            pass.constData(), db.isEmpty() ? nullptr : db.constData(), port_,
                            nullptr, CLIENT_MULTI_RESULTS | CLIENT_FOUND_ROWS)) {
        DatabaseError error(QString::fromUtf8(mysql_error(m)), mysql_errno(m),
                            QString::fromLatin1(mysql_sqlstate(m)));
        mysql_close(m);
        throw error;
    }
    mysql_autocommit(m, 1);
    return m;
}

void DbConnection::connect() {
    disconnect();
    handle_ = openHandle(connectTimeout_);
    ++session_;
}

void DbConnection::disconnect() noexcept {
    if (handle_) {
        mysql_close(handle_);
        handle_ = nullptr;
    }
    transactionDepth_ = 0;
    transactionLost_ = false;
}

void DbConnection::reconnect() {
    MYSQL* fresh = openHandle(std::min(connectTimeout_, kReconnectTimeoutSeconds));
    mysql_close(handle_);
    handle_ = fresh;
    ++session_;
}

namespace {

/// Whether the server closed the link (or said something unasked, which it only does to
/// end the session) while it sat idle: the socket then has something to read.
bool idleLinkClosed(MYSQL* handle) {
    const auto fd = mysql_get_socket(handle);
#ifdef _WIN32
    if (fd == INVALID_SOCKET)
        return true;
    WSAPOLLFD p{fd, POLLRDNORM, 0};
    return WSAPoll(&p, 1, 0) > 0;
#else
    if (fd < 0)
        return true;
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
#endif
}

bool isLinkFailure(unsigned code) {
    // 2006 gone away, 2013 lost during query, 2055 lost at a stage of the protocol.
    return code == 2006 || code == 2013 || code == 2055;
}

} // namespace

void DbConnection::reviveIfDead() {
    if (!idleLinkClosed(handle_))
        return;
    if (transactionDepth_ > 0) {
        // What the transaction wrote went with the old session; going on in a new one
        // would commit half of it.
        transactionLost_ = true;
        throw DatabaseError(QStringLiteral("Lost connection to server during query"), 2013);
    }
    reconnect();
}

void DbConnection::ensureAlive() {
    if (!handle_)
        raiseNotOpen();
    if (transactionLost_)
        throw DatabaseError(QStringLiteral("Lost connection to server during query"), 2013);
    reviveIfDead();
}

void DbConnection::begin() {
    if (transactionDepth_++ > 0)
        return;
    transactionLost_ = false;
    try {
        execute(QByteArrayLiteral("START TRANSACTION"));
    } catch (...) {
        transactionDepth_ = 0;
        throw;
    }
}

void DbConnection::commit() {
    if (transactionDepth_ <= 0)
        return;
    if (--transactionDepth_ > 0)
        return;
    // Depth is 0 again, so a lost link here is reported, never silently revived: the
    // flag keeps the statement from running on a new session.
    if (transactionLost_) {
        transactionLost_ = false;
        throw DatabaseError(QStringLiteral("Lost connection to server during query"), 2013);
    }
    ++transactionDepth_;
    try {
        execute(QByteArrayLiteral("COMMIT"));
    } catch (...) {
        transactionDepth_ = 0;
        transactionLost_ = false;
        throw;
    }
    transactionDepth_ = 0;
}

void DbConnection::rollback() noexcept {
    if (transactionDepth_ <= 0)
        return;
    const bool lost = transactionLost_;
    transactionDepth_ = 0;
    transactionLost_ = false;
    if (lost || !handle_)
        return; // the server rolled it back when the session ended
    if (mysql_real_query(handle_, "ROLLBACK", 8) == 0)
        finishResults();
}

void DbConnection::ping() {
    if (!handle_)
        raiseNotOpen();
    if (mysql_ping(handle_) != 0)
        raiseFrom(handle_);
}

bool DbConnection::pingOrReconnect() noexcept {
    if (!handle_)
        return false;
    if (mysql_ping(handle_) == 0)
        return true;
    if (transactionDepth_ > 0) {
        transactionLost_ = true;
        return false;
    }
    try {
        reconnect();
        return true;
    } catch (...) {
        // The dead handle stays: the next statement reports the lost link.
        return false;
    }
}

void DbConnection::send(const QByteArray& sql) {
    if (!handle_)
        raiseNotOpen();
    if (transactionLost_)
        throw DatabaseError(QStringLiteral("Lost connection to server during query"), 2013);
    reviveIfDead();
    if (mysql_real_query(handle_, sql.constData(), static_cast<unsigned long>(sql.size())) == 0)
        return;
    if (isLinkFailure(mysql_errno(handle_))) {
        if (transactionDepth_ > 0)
            transactionLost_ = true;
        else if (mysql_errno(handle_) == 2006) {
            // Gone before the statement left: nothing ran, so it is sent once more on a
            // new session.
            reconnect();
            if (mysql_real_query(handle_, sql.constData(),
                                 static_cast<unsigned long>(sql.size())) == 0)
                return;
        }
    }
    raiseFrom(handle_);
}

quint64 DbConnection::execute(const QByteArray& sql) {
    ResultPtr result = query(sql);
    const quint64 affected = result ? 0 : mysql_affected_rows(handle_);
    result.reset();
    finishResults();
    return affected;
}

void DbConnection::copySettings(const DbConnection& other) {
    server_ = other.server_;
    port_ = other.port_;
    user_ = other.user_;
    password_ = other.password_;
    database_ = other.database_;
    connectTimeout_ = other.connectTimeout_;
}

ResultPtr DbConnection::checked(st_mysql_res* result) const {
    // No result and no error: a statement without rows.
    if (!result && mysql_errno(handle_) != 0)
        raiseFrom(handle_);
    return ResultPtr(result);
}

ResultPtr DbConnection::query(const QByteArray& sql) {
    send(sql);
    return checked(mysql_store_result(handle_));
}

ResultPtr DbConnection::queryStreamed(const QByteArray& sql) {
    send(sql);
    return checked(mysql_use_result(handle_));
}

int DbConnection::streamRows(const QByteArray& sql,
                             const std::function<void(const StreamedRow&)>& each) {
    ResultPtr result = queryStreamed(sql);
    if (!result)
        return 0;
    const int columns = static_cast<int>(mysql_num_fields(result.get()));
    try {
        while (MYSQL_ROW row = mysql_fetch_row(result.get()))
            each(StreamedRow(row, mysql_fetch_lengths(result.get()), columns));
        if (mysql_errno(handle_) != 0)
            raiseLastError();
    } catch (...) {
        result.reset(); // reads the rows left, so the link can take statements again
        finishResults();
        throw;
    }
    result.reset();
    finishResults();
    return columns;
}

void DbConnection::finishResults() noexcept {
    if (!handle_)
        return;
    while (mysql_more_results(handle_) && mysql_next_result(handle_) == 0) {
        if (MYSQL_RES* extra = mysql_store_result(handle_))
            mysql_free_result(extra);
    }
}

QByteArray DbConnection::escape(const QByteArray& utf8) const {
    QByteArray out(utf8.size() * 2 + 1, Qt::Uninitialized);
    unsigned long n = 0;
    if (handle_) {
        n = mysql_real_escape_string(handle_, out.data(), utf8.constData(),
                                     static_cast<unsigned long>(utf8.size()));
    } else {
        // Not connected yet: escape as for utf8mb4, where no multi-byte character holds
        // a quote or a backslash byte.
        for (char c : utf8) {
            switch (c) {
            case '\0':
                out[n++] = '\\', out[n++] = '0';
                break;
            case '\n':
                out[n++] = '\\', out[n++] = 'n';
                break;
            case '\r':
                out[n++] = '\\', out[n++] = 'r';
                break;
            case '\x1a':
                out[n++] = '\\', out[n++] = 'Z';
                break;
            case '\\':
            case '\'':
            case '"':
                out[n++] = '\\', out[n++] = c;
                break;
            default:
                out[n++] = c;
            }
        }
    }
    out.truncate(static_cast<qsizetype>(n));
    return out;
}

QByteArray DbConnection::literal(const std::optional<QString>& value) const {
    if (!value)
        return QByteArrayLiteral("NULL");
    return '\'' + escape(value->toUtf8()) + '\'';
}

unsigned long DbConnection::threadId() const {
    return handle_ ? mysql_thread_id(handle_) : 0;
}

quint64 DbConnection::insertId() const {
    return handle_ ? mysql_insert_id(handle_) : 0;
}

void DbConnection::raiseLastError() const {
    if (!handle_)
        raiseNotOpen();
    raiseFrom(handle_);
}

QByteArray quoteIdentifier(const QString& name) {
    QByteArray utf8 = name.toUtf8();
    utf8.replace('`', "``");
    return '`' + utf8 + '`';
}

} // namespace orva::data
