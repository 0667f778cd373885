/*
 * Reads and writes the connection file. Reading decodes the file as UTF-8, takes the raw lines of
 * its DATA_BASE section, splits each into fields with SepararElementos and appends one entry per
 * line to the caller's list. Writing rebuilds the whole text: a fixed SYSTEM section, then one
 * numbered line per entry in list order. Both sides share one field order: number, name, port,
 * user, password, server.
 */
#include "app/listaservidores.h"

#include "data/errors.h"
#include "platform/ini/inifile.h"

#include <QFile>

namespace orva::app {
namespace {

// Every control code from 1 to 32 counts as a blank, the space included; NUL does not.
bool esBlanco(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

QString entreComillas(const QString& texto) {
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

} // namespace

// Splits on commas and on blanks; a quoted element keeps its blanks and commas, and a doubled
// quote inside it stands for one quote. Example: 1,"a""b", x , gives 1, a"b, x and a final empty
// element; two commas in a row give an empty element, and an unclosed quote runs to the end of the
// line.
QStringList SepararElementos(const QString& linea) {
    QStringList elementos;
    const qsizetype n = linea.size();
    qsizetype p = 0;
    auto saltarBlancos = [&] {
        while (p < n && esBlanco(linea[p]))
            ++p;
    };
    saltarBlancos();
    while (p < n) {
        QString elemento;
        if (linea[p] == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (linea[p] == QLatin1Char('"')) {
                    if (p + 1 < n && linea[p + 1] == QLatin1Char('"')) {
                        elemento += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                elemento += linea[p++];
            }
        } else {
            const qsizetype inicio = p;
            while (p < n && !esBlanco(linea[p]) && linea[p] != QLatin1Char(','))
                ++p;
            elemento = linea.mid(inicio, p - inicio);
        }
        elementos << elemento;
        saltarBlancos();
        if (p < n && linea[p] == QLatin1Char(',')) {
            // A comma that ends the line still stands for one more, empty element.
            if (p + 1 == n)
                elementos << QString();
            do
                ++p;
            while (p < n && esBlanco(linea[p]));
        }
    }
    return elementos;
}

void LeerListaServidoresDeTexto(const QString& texto, ListaServidores& lista) {
    // Sections are told apart by the same reader that later removes them from the working
    // copy, so that no entry is read from a section the removal would leave behind.
    const platform::IniFile ini = platform::IniFile::parse(texto);
    for (const platform::IniFile::RawLine& linea :
         ini.rawLines(QStringLiteral("DATA_BASE"), Qt::CaseSensitive)) {
        if (linea.text.trimmed().isEmpty())
            continue;
        // Entries past kMaxServidores are dropped without notice, counting any the list already
        // held.
        if (lista.size() >= kMaxServidores)
            break;
        // Each '=' becomes a comma first, so 2="Central"=3306="u"="p"="srv" splits into six
        // fields; fields past the sixth are ignored, and fewer stop the whole reading with the
        // line's number.
        const QStringList e =
            SepararElementos(QString(linea.text).replace(QLatin1Char('='), QLatin1Char(',')));
        if (e.size() < 6)
            throw data::Exception(
                QStringLiteral("La línea %1 del archivo de conexiones no tiene los seis datos de "
                               "una conexión (número, nombre, puerto, usuario, contraseña y "
                               "servidor): %2")
                    .arg(linea.number)
                    .arg(linea.text));
        // Field 0, the line's number, is not kept: the list is renumbered from 1 when written.
        lista.append({e[1], e[5], e[2], e[3], e[4]});
    }
}

void LeerListaServidores(const QString& archivo, ListaServidores& lista) {
    QFile file(archivo);
    if (!file.open(QIODevice::ReadOnly))
        throw data::Exception(QStringLiteral("No se pudo leer el archivo de conexiones %1: %2")
                                  .arg(archivo, file.errorString()));
    LeerListaServidoresDeTexto(QString::fromUtf8(file.readAll()), lista);
}

QString LineaConexion(int n, const EntradaServidor& entrada) {
    // One line per entry: a line break inside a field would end the entry there and the
    // rest of the list could no longer be read.
    const std::pair<const QString*, const char*> campos[] = {{&entrada.conexion, "el nombre"},
                                                             {&entrada.servidor, "el servidor"},
                                                             {&entrada.puerto, "el puerto"},
                                                             {&entrada.usuario, "el usuario"},
                                                             {&entrada.password, "la contraseña"}};
    for (const auto& [campo, nombre] : campos)
        if (campo->contains(QLatin1Char('\n')) || campo->contains(QLatin1Char('\r')))
            throw data::Exception(
                QStringLiteral("La conexión «%1» tiene un salto de línea en %2; "
                               "escríbalo en una sola línea.")
                    .arg(QString(entrada.conexion).simplified(), QString::fromUtf8(nombre)));
    // Only the port is written without quotes; for n 1 the line reads
    // 1="Central"=3306="u"="p"="srv".
    return QString::number(n) + QLatin1Char('=') + entreComillas(entrada.conexion) +
           QLatin1Char('=') + entrada.puerto + QLatin1Char('=') + entreComillas(entrada.usuario) +
           QLatin1Char('=') + entreComillas(entrada.password) + QLatin1Char('=') +
           entreComillas(entrada.servidor);
}

QString TextoArchivoConexiones(const ListaServidores& lista) {
    // Lines end in CR LF; a field with a line break makes LineaConexion throw, and then no text is
    // returned.
    const QString fin = QStringLiteral("\r\n");
    QString texto = QStringLiteral("[SYSTEM]") + fin + QStringLiteral("data_name=Orva") + fin +
                    fin + QStringLiteral("[DATA_BASE]") + fin;
    for (int i = 0; i < lista.size(); ++i)
        texto += LineaConexion(i + 1, lista[i]) + fin;
    return texto;
}

} // namespace orva::app
