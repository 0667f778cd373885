#include "data/records.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/session.h"

#include <QTime>

namespace orva::data {
namespace {

const QString bitacoraStatement = QStringLiteral("insert_kardex_sistema");

/// `text` as the body of a LIKE pattern that matches exactly that text.
QString likeLiteral(const QString& text) {
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'%', QStringLiteral("\\%"));
    out.replace(u'_', QStringLiteral("\\_"));
    return out;
}

/// A table name as SQL: each part of "base.tabla" quoted on its own, so that a
/// schema-qualified name reaches the server as two identifiers rather than one.
QString qualifiedName(const QString& tabla) {
    QStringList parts;
    for (const QString& part : tabla.split(u'.'))
        parts << QString::fromUtf8(quoteIdentifier(part));
    return parts.join(u'.');
}

} // namespace

void RegistrarBitacora(const QString& descripcion, DbConnection* enlace) {
    Dataset& command = connection().zUCommand;
    command.close();
    command.setSql(QString());
    const bool found = AsignarConsulta(&command, bitacoraStatement, QStringLiteral("UPDATE"), true);
    if (enlace)
        command.setConnection(enlace);
    if (!found)
        throw Exception(QStringLiteral("No se encontró la consulta SQL %1 en el catálogo: no se "
                                       "pudo registrar la bitácora.")
                            .arg(bitacoraStatement));
    const SesionActual& s = sesion();
    FiltrarConsulta(command, QStringLiteral("Usuario, Fecha, Hora, Descripcion, Nombre"),
                    {s.IdUsuarioActual, FechaSQL(QDate::currentDate()),
                     QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")), descripcion,
                     s.sNombreUsuario});
    command.execSql();
}

QString FechaSQL(const QDate& fecha) {
    return QStringLiteral("%1-%2-%3").arg(fecha.year()).arg(fecha.month()).arg(fecha.day());
}

QDate PrimerDiaMes() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

qlonglong SiguienteId(const QString& tabla, const QString& campo, DbConnection* enlace) {
    Dataset query(enlace ? enlace : &connection().Uconnection);
    query.setSql(QStringLiteral("select max(%1) as Maximo from %2 ")
                     .arg(QString::fromUtf8(quoteIdentifier(campo)), qualifiedName(tabla)));
    query.open();
    if (query.isEmpty())
        return 1;
    return query.fieldByName(QStringLiteral("Maximo")).asInteger() + 1;
}

QString GenerarFolio(const QString& tabla, const QString& campo, DbConnection* enlace) {
    DbConnection* link = enlace ? enlace : &connection().Uconnection;
    Dataset config(link);
    config.setSql(
        QStringLiteral("Select * from master_cnf_folios where Tabla=:Tabla and Campo=:Campo"));
    config.setParam(QStringLiteral("Tabla"), tabla);
    config.setParam(QStringLiteral("Campo"), campo);
    config.open();
    if (config.isEmpty() || config.fieldByName(QStringLiteral("Aplicar")).asString() != u"Si")
        return {};
    const QString prefijo = config.fieldByName(QStringLiteral("Prefijo")).asString();
    const int numDig = static_cast<int>(config.fieldByName(QStringLiteral("NumDig")).asInteger());
    const QString complemento = config.fieldByName(QStringLiteral("complemento")).asString();

    // The number is what lies between the prefix and the complement (a suffix), among
    // the codes made only of digits there; the highest by value, so that codes only grow
    // and never come back, whatever the complement holds or the digit count allows.
    // Names go in as quoted identifiers and texts as parameters escaped by the connector;
    // the prefix and complement are matched literally, even with % or _ in them.
    const QString column = QString::fromUtf8(quoteIdentifier(campo));
    const QString middle = QStringLiteral("SUBSTRING(%1, CHAR_LENGTH(:prefijoTexto) + 1, "
                                          "CHAR_LENGTH(%1) - CHAR_LENGTH(:prefijoTexto) - "
                                          "CHAR_LENGTH(:complementoTexto))")
                               .arg(column);
    const QString sql =
        QStringLiteral("Select Numero from (Select %1 as Numero from %2 where %3 Like :prefijo "
                       "and %3 Like :complemento) folios where Numero <> '' and Numero not "
                       "regexp '[^0-9]' order by CHAR_LENGTH(TRIM(LEADING '0' FROM Numero)) "
                       "desc, TRIM(LEADING '0' FROM Numero) desc limit 1")
            .arg(middle, qualifiedName(tabla), column);
    Dataset maximo(link);
    maximo.setSql(sql);
    maximo.setParam(QStringLiteral("prefijoTexto"), prefijo);
    maximo.setParam(QStringLiteral("complementoTexto"), complemento);
    maximo.setParam(QStringLiteral("prefijo"), likeLiteral(prefijo) + u'%');
    maximo.setParam(QStringLiteral("complemento"), u'%' + likeLiteral(complemento));
    maximo.open();

    qlonglong n = 1;
    if (!maximo.isEmpty()) {
        QString digits = maximo.fieldByName(QStringLiteral("Numero")).asString();
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        bool ok = false;
        const qlonglong last = digits.size() <= 18 ? digits.toLongLong(&ok) : 0;
        if (!ok)
            throw Exception(QStringLiteral("El último folio de %1.%2 tiene el número %3, "
                                           "demasiado grande; revise la configuración de folios.")
                                .arg(tabla, campo, digits));
        n = last + 1;
    }
    const QString number =
        numDig > 0 ? QStringLiteral("%1").arg(n, numDig, 10, QChar(u'0')) : QString::number(n);
    return prefijo + number + complemento;
}

} // namespace orva::data
