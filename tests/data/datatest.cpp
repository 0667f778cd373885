/*
 * Test helpers that point database links at a named test database using the shared server
 * settings, and connect or tear down the application's connection module. They also end a server
 * session and wait for it to go, hold one row under a pessimistic edit from a separate link, and
 * read a single value through the module. connectModule must run before Valor or any dataset on
 * the module's links. disconnectModule closes the module's shared datasets before dropping both
 * links.
 */
#include "datatest.h"

#include "data/dataset.h"
#include "data/field.h"

#include <QThread>
#include <gtest/gtest.h>
#include <mysql.h>

namespace orva::test {

void configure(data::DbConnection& c, const std::string& database) {
    const DbSettings s = dbSettings();
    c.setServer(QString::fromStdString(s.host));
    c.setPort(s.port);
    c.setUsername(QString::fromStdString(s.user));
    c.setPassword(QString::fromStdString(s.password));
    c.setDatabase(QString::fromStdString(database));
}

void connectModule(const std::string& database) {
    const DbSettings s = dbSettings();
    data::Tconnection& m = data::connection();
    m.setParametros(QString::fromStdString(s.host), s.port, QString::fromStdString(s.user),
                    QString::fromStdString(s.password), QString::fromStdString(database));
    m.Uconnection.connect();
    m.zConnection.connect();
}

void killAndWait(data::DbConnection& admin, unsigned long threadId) {
    admin.execute(QStringLiteral("KILL %1").arg(threadId));
    const QString alive =
        QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
            .arg(threadId);
    // KILL can return before the thread is gone. Polling PROCESSLIST up to 200 times at 10 ms
    // gives the server about two seconds to end it. After that the function returns without
    // failing, so a slow server only shows up later.
    for (int i = 0; i < 200; ++i) {
        data::ResultPtr r = admin.query(alive);
        MYSQL_ROW row = mysql_fetch_row(r.get());
        if (row && row[0] && row[0][0] == '0')
            return;
        QThread::msleep(10);
    }
}

void disconnectModule() {
    data::Tconnection& m = data::connection();
    // The shared datasets are closed first, while the links they may use are still up.
    for (data::Dataset* d :
         {&m.zConsultasSQL, &m.zUCommand, &m.qryUBusca, &m.uUsuario, &m.uContrato,
          &m.uconfiguracion, &m.zModulosPermisos, &m.QryBusca, &m.zCommand})
        d->close();
    m.Uconnection.disconnect();
    m.zConnection.disconnect();
}

RowHeldElsewhere::RowHeldElsewhere(const std::string& database, const QString& sql,
                                   const QString& key, const QVariant& value) {
    configure(link_, database);
    link_.connect();
    rows_ = std::make_unique<data::Dataset>(&link_);
    rows_->setSql(sql);
    rows_->setLockMode(data::Dataset::LockMode::Pessimistic);
    rows_->open();
    // The locate must succeed for edit() to lock the intended row. On failure the value is printed
    // to say which row was missing.
    EXPECT_TRUE(rows_->locate(key, value)) << value.toString().toStdString();
    rows_->edit();
}

void RowHeldElsewhere::release() {
    rows_->cancel();
}

QVariant Valor(const QString& sql) {
    data::Dataset consulta(&data::connection().Uconnection);
    consulta.setSql(sql);
    consulta.open();
    // An empty result gives a null QVariant instead of reading field 0 of a row that does not
    // exist.
    return consulta.isEmpty() ? QVariant() : consulta.field(0).value();
}

} // namespace orva::test
