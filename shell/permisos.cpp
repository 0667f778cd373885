/*
 * Applies the signed-in user's module rights, read into the shared zModulosPermisos dataset.
 * AbrirPermisosUsuario loads that user's rows. AplicarPermisosMenu first hides the ribbon's
 * buttons and then shows those with Acceder granted, or every button and tab for ADMIN.
 * AplicarPermisosBarras uses the row of one module to set a window's upper toolbar and its tagged
 * objects. A right counts only when its column holds exactly "Si". AplicarPermisosBarras does
 * nothing unless the dataset is already open.
 */
#include "shell/permisos.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/session.h"
#include "platform/ribbon/ribbon.h"
#include "shell/barrasuperior.h"
#include "shell/comandos.h"
#include "shell/tag.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

namespace orva::shell {
namespace {

const QString kSi = QStringLiteral("Si");

// A missing column throws an Exception that names it, instead of returning -1 and reading a wrong
// cell.
int columna(const data::Dataset& ds, const char* nombre) {
    const int i = ds.fieldIndex(QString::fromLatin1(nombre));
    if (i < 0)
        throw data::Exception(QStringLiteral("La consulta de permisos no devuelve la columna %1.")
                                  .arg(QString::fromLatin1(nombre)));
    return i;
}

bool concede(const data::Dataset& ds, int fila, const char* derecho) {
    // The comparison is exact and case-sensitive, so "si", "No", an empty value or null all deny
    // the right.
    return ds.valueAt(fila, columna(ds, derecho)).toString() == kSi;
}

void habilitar(QObject* objeto, bool habilitado) {
    // A button of the record bar keeps a window's "no use for it".
    if (auto* boton = qobject_cast<QToolButton*>(objeto))
        for (QWidget* w = boton->parentWidget(); w; w = w->parentWidget())
            if (auto* barra = qobject_cast<TFrmBarraSuperior*>(w)) {
                barra->permitir(boton, habilitado);
                return;
            }
    if (auto* w = qobject_cast<QWidget*>(objeto))
        w->setEnabled(habilitado);
    else if (auto* a = qobject_cast<QAction*>(objeto))
        a->setEnabled(habilitado);
}

/// The commands the rights walk: ribbon buttons and large buttons (not submenus).
QList<platform::RibbonCommand*> botones(const platform::Ribbon& ribbon) {
    QList<platform::RibbonCommand*> lista;
    // Keeps only the ribbon's button commands; the menu and the barras code both use this list.
    for (platform::RibbonCommand* c : ribbon.commands())
        if (c->isButton())
            lista << c;
    return lista;
}

} // namespace

void AbrirPermisosUsuario() {
    data::Dataset& permisos = data::connection().zModulosPermisos;
    data::AsignarConsulta(&permisos, QStringLiteral("admin_roles_modulos_usuarios"),
                          QStringLiteral("UPDATE"), true);
    data::FiltrarConsulta(permisos, QStringLiteral("IdUsuario"), {data::sesion().IdUsuarioActual});
    permisos.open();
}

void AplicarPermisosMenu(platform::Ribbon& ribbon) {
    const QList<platform::RibbonCommand*> comandos = botones(ribbon);
    for (platform::RibbonCommand* c : comandos) {
        // Commands tagged kTagSinPermisos keep their state in both the ADMIN and the non-ADMIN
        // paths.
        if (c->tag() == kTagSinPermisos)
            continue;
        c->setEnabled(false);
        c->setVisible(false);
    }

    data::Dataset& permisos = data::connection().zModulosPermisos;
    // The ADMIN check ignores case, so "admin" also gets every command and tab.
    if (data::sesion().sUsuarioActual.compare(u"ADMIN", Qt::CaseInsensitive) == 0) {
        // ADMIN loads the rights only if they are not open yet, which keeps AplicarPermisosBarras
        // working for that user; other users reload them every time.
        if (!permisos.isActive())
            AbrirPermisosUsuario();
        for (platform::RibbonCommand* c : comandos) {
            if (c->tag() == kTagSinPermisos)
                continue;
            c->setEnabled(true);
            c->setVisible(true);
        }
        for (platform::RibbonTab* t : ribbon.tabs())
            t->setTabVisible(true);
        return;
    }

    AbrirPermisosUsuario();
    // The -1 column is used only when there are no rows, and the loop below then never runs.
    const int nombre = permisos.isEmpty() ? -1 : columna(permisos, "SNombreForm_Programa");
    for (int fila = 0; fila < permisos.recordCount(); ++fila) {
        // A command that has no row stays hidden, and rows naming no ribbon command or a
        // non-button are skipped.
        platform::RibbonCommand* c = ribbon.command(permisos.valueAt(fila, nombre).toString());
        if (!c || !c->isButton())
            continue;
        const bool acceder = concede(permisos, fila, "Acceder");
        c->setEnabled(acceder);
        c->setVisible(acceder);
    }
    for (platform::RibbonTab* t : ribbon.tabs()) {
        // Tabs with a tag of 0 or less keep their visibility.
        if (t->tag() <= 0)
            continue;
        bool alguno = false;
        // Stops at the first row that grants Acceder for this tab: a tab with tag 3 is shown if
        // any of its rows with IdTab 3 says "Si".
        for (int fila = 0; fila < permisos.recordCount() && !alguno; ++fila)
            alguno = permisos.valueAt(fila, columna(permisos, "IdTab")).toInt() == t->tag() &&
                     concede(permisos, fila, "Acceder");
        t->setTabVisible(alguno);
    }
}

void AplicarPermisosBarras(QWidget* ventana, const QString& modulo) {
    data::Dataset& permisos = data::connection().zModulosPermisos;
    // With no window, no open rights or no rows, the window keeps whatever state its bars already
    // have.
    if (!ventana || !permisos.isActive() || permisos.isEmpty())
        return;
    const int nombre = columna(permisos, "SNombreForm_Programa");
    int fila = -1;
    // Uses the first row whose module name matches exactly; a window without a row keeps its
    // state.
    for (int r = 0; r < permisos.recordCount() && fila < 0; ++r)
        if (permisos.valueAt(r, nombre).toString() == modulo)
            fila = r;
    if (fila < 0)
        return;
    const bool insertar = concede(permisos, fila, "Insertar");
    const bool editar = concede(permisos, fila, "Editar");
    const bool eliminar = concede(permisos, fila, "Eliminar");
    const bool imprimir = concede(permisos, fila, "Imprimir");
    const bool exportar = concede(permisos, fila, "Exportar");

    // findChildren reaches nested children too, so the tag switch below covers the bar's own
    // tagged buttons, and those go through permitir again via habilitar.
    for (QObject* objeto : ventana->findChildren<QObject*>()) {
        auto* barra = qobject_cast<TFrmBarraSuperior*>(objeto);
        if (barra && barra->objectName() == u"FrmBarraSuperior1") {
            barra->permitir(barra->btnAdd, insertar);
            barra->permitir(barra->btnEdit, editar);
            barra->permitir(barra->btnDelete, eliminar);
            barra->permitir(barra->btnPrinter, imprimir);
            barra->permitir(barra->btnExporta, exportar);
        }
        switch (Tag(objeto)) {
        case 10:
            habilitar(objeto, insertar);
            break;
        case 11:
            habilitar(objeto, editar);
            break;
        case 12:
            habilitar(objeto, eliminar);
            break;
        case 13:
            habilitar(objeto, exportar);
            break;
        case 14:
            habilitar(objeto, imprimir);
            break;
        default:
            break;
        }
    }
}

} // namespace orva::shell
