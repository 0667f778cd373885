#pragma once
// One link to the MySQL/MariaDB server through the connector, owning its MYSQL handle.
// The program keeps two of them (see connection.h); tests make more to play other
// workstations.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct st_mysql;
struct st_mysql_res;

namespace orva::data {

struct ResultDeleter {
    void operator()(st_mysql_res* result) const noexcept;
};
/// A result set of the connector, freed when it goes out of scope.
using ResultPtr = std::unique_ptr<st_mysql_res, ResultDeleter>;

/// One row of DbConnection::streamRows, valid while `each` runs.
class StreamedRow {
public:
    StreamedRow(char** fields, const unsigned long* lengths, int columns)
        : fields_(fields), lengths_(lengths), columns_(columns) {}
    int size() const { return columns_; }
    bool isNull(int i) const { return fields_[i] == nullptr; }
    /// The field's bytes as the server sent them (empty for NULL).
    QByteArray bytes(int i) const {
        return isNull(i) ? QByteArray()
                         : QByteArray(fields_[i], static_cast<qsizetype>(lengths_[i]));
    }
    const char* data(int i) const { return fields_[i]; }
    std::size_t length(int i) const { return lengths_[i]; }

private:
    char** fields_;
    const unsigned long* lengths_;
    int columns_;
};

class DbConnection {
public:
    explicit DbConnection(QString name = {});
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    const QString& name() const { return name_; }

    // Parameters, set by the login before connecting.
    void setServer(const QString& server) { server_ = server; }
    void setPort(unsigned port) { port_ = port; }
    void setUsername(const QString& user) { user_ = user; }
    void setPassword(const QString& password) { password_ = password; }
    void setDatabase(const QString& database) { database_ = database; }
    /// Seconds to wait for the server when connecting (120 by default).
    void setConnectTimeout(unsigned seconds) { connectTimeout_ = seconds; }
    const QString& server() const { return server_; }
    unsigned port() const { return port_; }
    const QString& username() const { return user_; }
    const QString& password() const { return password_; }
    const QString& database() const { return database_; }
    unsigned connectTimeout() const { return connectTimeout_; }
    /// Takes the server, port, account, database and connect time-out of `other`: a second
    /// link to the same place (a worker's own), not yet connected.
    void copySettings(const DbConnection& other);

    /// Opens the link (utf8mb4, each statement committed by itself, affected rows counted
    /// as rows found); closes an open one first. Throws DatabaseError with the connector's
    /// text.
    void connect();
    void disconnect() noexcept;
    bool connected() const { return handle_ != nullptr; }

    /// Asks the server whether the link is alive; throws DatabaseError when it is not.
    void ping();
    /// Pings; when the server dropped the link, connects again with the same parameters.
    /// Never throws; false when the link is still down or was never opened (or was lost
    /// inside a transaction, which only its owner may give up).
    bool pingOrReconnect() noexcept;

    /// Opens the link again when the server closed it meanwhile (as every statement does
    /// first); throws DatabaseError when the server cannot be reached.
    void ensureAlive();

    /// Counts the sessions this link has had: it grows at every connect and reconnect.
    /// What lives in a server session (named locks) is lost when it changes.
    quint64 sessionNumber() const { return session_; }

    // Transactions. Nested begins join the outer transaction; only the outermost commit
    // or rollback reaches the server. A link lost inside a transaction is not reconnected
    // silently: its statements fail until the transaction is rolled back.
    void begin();
    void commit();
    void rollback() noexcept;
    bool inTransaction() const { return transactionDepth_ > 0; }

    /// Runs a statement that returns no rows; gives the affected row count. The
    /// QByteArray forms take the statement as UTF-8 bytes (binary values inside).
    quint64 execute(const QByteArray& sql);
    quint64 execute(const QString& sql) { return execute(sql.toUtf8()); }
    quint64 execute(const char* sql) { return execute(QByteArray(sql)); }
    /// Runs a statement and gives all its rows (read into the client at once); null for
    /// a statement without a result set.
    ResultPtr query(const QByteArray& sql);
    ResultPtr query(const QString& sql) { return query(sql.toUtf8()); }
    ResultPtr query(const char* sql) { return query(QByteArray(sql)); }
    /// Runs a statement whose rows the caller reads one by one with mysql_fetch_row
    /// (nothing else may run on the link until they are read and the result freed; then
    /// call finishResults()).
    ResultPtr queryStreamed(const QByteArray& sql);
    /// Runs a statement and hands its rows to `each` one by one as they arrive, none kept in
    /// the client; the link is free again when it returns, also when `each` throws (the
    /// rows left are read and dropped). Gives the statement's column count, 0 when it
    /// returns no rows at all. Throws DatabaseError.
    int streamRows(const QByteArray& sql,
                   const std::function<void(const class StreamedRow&)>& each);
    /// Discards further result sets of the last statement (procedures return several).
    void finishResults() noexcept;

    /// The value as a quoted SQL literal escaped for the link's character set; NULL when
    /// there is no value.
    QByteArray literal(const std::optional<QString>& value) const;
    QByteArray literal(const QString& value) const { return literal(std::optional(value)); }
    /// Escapes UTF-8 bytes for use between single quotes.
    QByteArray escape(const QByteArray& utf8) const;

    /// Server thread of this link (the id KILL takes), 0 when closed.
    unsigned long threadId() const;
    /// AUTO_INCREMENT value given by the last insert.
    quint64 insertId() const;
    /// The connector handle (benchmarks and the dataset's reader use it).
    st_mysql* handle() const { return handle_; }

    /// Throws the connector's last error on this link as DatabaseError.
    [[noreturn]] void raiseLastError() const;

private:
    /// A new connected handle, or throws.
    st_mysql* openHandle(unsigned connectTimeout) const;
    /// Before a statement: a link the server closed meanwhile (it restarted, or killed the
    /// session) is opened again, once, when no transaction depends on it.
    void reviveIfDead();
    void reconnect();
    void send(const QByteArray& sql);
    ResultPtr checked(st_mysql_res* result) const;

    QString name_;
    QString server_;
    unsigned port_ = 3306;
    QString user_;
    QString password_;
    QString database_;
    unsigned connectTimeout_ = 120;
    st_mysql* handle_ = nullptr;
    quint64 session_ = 0;
    int transactionDepth_ = 0;
    bool transactionLost_ = false;
};

/// A transaction on a link for the length of a scope: committed by commit(), rolled back
/// when the scope is left without it (an exception on the way).
class Transaction {
public:
    explicit Transaction(DbConnection& link) : link_(&link) { link_->begin(); }
    ~Transaction() {
        if (link_)
            link_->rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        DbConnection* link = link_;
        link_ = nullptr;
        link->commit();
    }

private:
    DbConnection* link_;
};

/// `name` as a quoted identifier (`a``b`), for table and column names.
QByteArray quoteIdentifier(const QString& name);

} // namespace orva::data
