// The connection file: the INI reader and the server list over any text. What the list
// reads must be what a save writes back, and no section the list read from may survive
// the removal of the sections.
#include "app/listaservidores.h"
#include "data/errors.h"
#include "fuzzinput.h"
#include "platform/ini/inifile.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::text(data, size);
    platform::IniFile ini = platform::IniFile::parse(text);
    (void)ini.value(QStringLiteral("SYSTEM"), QStringLiteral("SERV_ACCESO"));
    app::ListaServidores lista;
    try {
        app::LeerListaServidoresDeTexto(text, lista);
    } catch (const data::Exception& e) {
        if (e.message().isEmpty())
            fuzz::fault("empty error text");
    }
    // The removal the login makes: nothing of the list may be read afterwards.
    ini.removeSection(QStringLiteral("SYSTEM"));
    ini.removeSection(QStringLiteral("DATA_BASE"));
    app::ListaServidores despues;
    try {
        app::LeerListaServidoresDeTexto(ini.text(), despues);
    } catch (const data::Exception&) {
        fuzz::fault("a server line survived the removal of the sections");
    }
    if (!despues.isEmpty())
        fuzz::fault("entries survived the removal of the sections");

    // What was read, saved and read again, is the same list (or refused as a whole).
    try {
        const QString saved = app::TextoArchivoConexiones(lista);
        app::ListaServidores again;
        app::LeerListaServidoresDeTexto(saved, again);
        // "=" comes back as ",", a double quote breaks its line: both as documented.
        bool comparable = true;
        for (const auto& e : lista)
            for (const QString* f : {&e.conexion, &e.servidor, &e.puerto, &e.usuario, &e.password})
                for (QChar c : *f)
                    comparable =
                        comparable && c.unicode() > 32 && c != u'"' && c != u'=' && c != u',';
        if (comparable && again != lista)
            fuzz::fault("a saved list reads back different");
    } catch (const data::Exception& e) {
        if (e.message().isEmpty())
            fuzz::fault("empty error text");
    }
    return 0;
}
