/*
 * Turns database server and connector errors, given as a code or only as English text, into
 * Spanish messages for users. serverCodeOfText finds a code from the text by searching the
 * serverTexts table. spanishServerText then picks a message: one of two fixed connection texts,
 * the table's Spanish text, or a generic one naming the code. Messages with %1 get their column
 * from columnOfServerText, with "indicado" when none is found. isConnectionFailureCode lists
 * exactly the codes that spanishServerText answers with those two connection texts.
 */
#include "data/servertexts.h"

#include <QRegularExpression>

namespace orva::data {
namespace {

// Rows with a null spanish serve only serverCodeOfText, to recognise a text. spanishServerText
// answers those codes from its switch before it reads the table.
struct ServerText {
    unsigned code;
    const char* english; ///< a part of the server's or connector's text
    const char* spanish; ///< %1: the column named by the English text, when it names one
};

// The answer for 2006, 2013, 2055, 1053 and 1927, where a working link was dropped.
const QString lostLink = QStringLiteral(
    "Se perdió la conexión con el servidor de base de datos. Intente de nuevo; si el problema "
    "continúa, revise que el servidor esté en funcionamiento.");
// The answer for 2002, 2003 and 2005, where no link could be made at all.
const QString noServer = QStringLiteral(
    "No se pudo conectar con el servidor de base de datos. Revise que el servidor esté en "
    "funcionamiento y que la red funcione.");

// Searched in order: for a text without a code, the first entry whose English occurs.
const ServerText serverTexts[] = {
    {2002, "Can't connect to local server", nullptr},
    {2003, "Can't connect to server on", nullptr},
    {2003, "Can't connect to MySQL server", nullptr},
    {2003, "connect to MySQL server on", nullptr},
    {2005, "Unknown server host", nullptr},
    {2005, "Unknown MySQL server host", nullptr},
    {2006, "Server has gone away", nullptr},
    {2006, "MySQL server has gone away", nullptr},
    {2013, "Lost connection to server", nullptr},
    {2013, "Lost connection to MySQL server", nullptr},
    {2055, "Lost connection to server at", nullptr},
    {2014, "Commands out of sync",
     "Error interno de comunicación con el servidor de base de datos. Intente de nuevo."},
    {1040, "Too many connections",
     "El servidor de base de datos no acepta más conexiones en este momento. Intente más "
     "tarde."},
    {1045, "Access denied for user",
     "Acceso denegado: el usuario o la contraseña del servidor de base de datos no son "
     "válidos."},
    {1044, "Access denied for user",
     "El usuario del servidor de base de datos no tiene acceso a esa base de datos."},
    {1142, "command denied to user",
     "El usuario del servidor de base de datos no tiene permiso para esta operación."},
    {1049, "Unknown database", "No existe la base de datos indicada."},
    {1062, "Duplicate entry", "Ya existe un registro con ese valor; no se permiten duplicados."},
    {1451, "Cannot delete or update a parent row",
     "No se puede eliminar o modificar el registro porque está relacionado con otros "
     "registros."},
    {1452, "Cannot add or update a child row",
     "El registro hace referencia a un dato que no existe en su catálogo."},
    {1048, "cannot be null", "El campo %1 debe tener un valor."},
    {1364, "doesn't have a default value", "El campo %1 debe tener un valor."},
    {1406, "Data too long for column", "El texto del campo %1 es demasiado largo."},
    {1264, "Out of range value", "El valor del campo %1 está fuera del rango permitido."},
    {1292, "Incorrect", "El valor del campo %1 no es válido."},
    {1366, "Incorrect", "El valor del campo %1 no es válido."},
    {1265, "Data truncated for column", "El valor del campo %1 no es válido."},
    {1205, "Lock wait timeout exceeded",
     "Otro usuario tiene bloqueados estos datos. Intente más tarde."},
    {1213, "Deadlock found",
     "Otro usuario modificaba los mismos datos al mismo tiempo. Intente de nuevo."},
    {1146, "doesn't exist",
     "No existe una tabla que usa esta operación; revise la base de datos con el "
     "administrador."},
    {1054, "Unknown column",
     "Una consulta usa un campo que no existe en la base de datos; revise el catálogo de "
     "consultas con el administrador."},
    {1064, "You have an error in your SQL syntax",
     "Una consulta tiene un error de sintaxis; revise el catálogo de consultas con el "
     "administrador."},
    {1290, "read-only", "La base de datos sólo admite lectura en este momento."},
    {1927, "Connection was killed", nullptr},
    {1053, "Server shutdown in progress", nullptr},
};

/// The column an English text names ("for column 'SNombre'", "Column 'SNombre' cannot
/// be null", "Field 'SNombre' doesn't have…").
QString columnNamed(const QString& raw) {
    const QString column = columnOfServerText(raw);
    // The fallback keeps the Spanish sentence readable when the text names no column.
    return column.isEmpty() ? QStringLiteral("indicado") : column;
}

} // namespace

// Example: "for column `db`.`t`.`SNombre`" captures `db`.`t`.`SNombre`. chop drops the closing
// backquote, and the text after the last remaining quote, SNombre, is returned.
QString columnOfServerText(const QString& raw) {
    // MariaDB may qualify it: "for column `db`.`table`.`SNombre`"; the last part is it.
    static const QRegularExpression column(
        QStringLiteral("(?:[Cc]olumn|Field) ((?:[`'][^`']+[`']\\.?)+)"));
    const QRegularExpressionMatch m = column.match(raw);
    if (!m.hasMatch())
        return {};
    QString names = m.captured(1);
    names.chop(1);
    return names.mid(names.lastIndexOf(QRegularExpression(QStringLiteral("[`']"))) + 1);
}

bool isConnectionFailureCode(unsigned code) {
    switch (code) {
    case 2002:
    case 2003:
    case 2005:
    case 2006:
    case 2013:
    case 2055:
    case 1053:
    case 1927:
        return true;
    default:
        return false;
    }
}

// A zero code means the text came without one, so the code is looked for in the text. A text that
// matches no entry is returned unchanged.
QString spanishServerText(unsigned code, const QString& raw) {
    if (code == 0) {
        code = serverCodeOfText(raw);
        if (code == 0)
            return raw; // already ours
    }
    switch (code) {
    case 2002:
    case 2003:
    case 2005:
        return noServer;
    case 2006:
    case 2013:
    case 2055:
    case 1053:
    case 1927:
        return lostLink;
    default:
        break;
    }
    // The first row with this code and a Spanish text wins. 1045 and 1044 share their English
    // fragment, so here the code, not the text, tells them apart.
    for (const ServerText& t : serverTexts)
        if (t.code == code && t.spanish) {
            const QString spanish = QString::fromUtf8(t.spanish);
            // Example: code 1048 with "Column 'SNombre' cannot be null" gives "El campo SNombre
            // debe tener un valor."
            return spanish.contains(u"%1") ? spanish.arg(columnNamed(raw)) : spanish;
        }
    // Reached for codes with no row or no Spanish text, for example 1927 if it were not caught by
    // the switch.
    return QStringLiteral("El servidor de base de datos rechazó la operación (error %1). "
                          "Informe al administrador del sistema.")
        .arg(code);
}

unsigned serverCodeOfText(const QString& raw) {
    // Matching is case-insensitive and in table order, so a text with "Access denied for user"
    // always yields 1045, never 1044. "Lost connection to server at" yields 2013, not 2055. Broad
    // fragments such as "Incorrect" or "doesn't exist" match any text that contains them.
    for (const ServerText& t : serverTexts)
        if (raw.contains(QLatin1String(t.english), Qt::CaseInsensitive))
            return t.code;
    // Zero tells spanishServerText the text matched no entry, so it goes back unchanged.
    return 0;
}

} // namespace orva::data
