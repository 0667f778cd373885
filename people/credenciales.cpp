/*
 * Opens the collaborator window in two read-only list variants that differ only in a
 * DefListaCredenciales record: form name, title, header, parameter names and whether the validity
 * column is coloured. The constructor applies the record and installs the grid colouring. The
 * first showEvent runs FormShow once. FormShow binds the "master_personal" UPDATE query, filters
 * it with the record's parameter names and the values from valores(), opens it, applies the
 * toolbar permissions of the current module and hides the data panel. A failing query or
 * permission step is shown in a dialog, and the window still opens.
 */
#include "people/credenciales.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/errors.h"
#include "data/styles.h"
#include "platform/dialogs/dialogs.h"
#include "platform/grid/gridview.h"
#include "shell/barrasuperior.h"
#include "shell/permisos.h"
#include "shell/ventanas.h"

#include <QLabel>
#include <QPushButton>
#include <QSplitter>

namespace orva::people {
namespace {

const QChar kComillas = u'"';

// Validity list: vigenciaResalta is true, so valores() binds the current year to IVigencia and the
// IVigencia grid column gets the cxstylNiv5 colour.
const DefListaCredenciales kVigencia{
    TfrmColaboradores_vigencia::Forma,
    "Colaboradores Vencimientos",
    QStringLiteral("MÓDULO COLABORADORES ") + kComillas + QStringLiteral("INES") + kComillas +
        QStringLiteral(" VENCIDAS"),
    QStringLiteral("IdPersonal, IVigencia, Activo"),
    true,
};

// Paperwork list: vigenciaResalta is false, so valores() binds "Si" to ETramiteINE and no column
// gets the validity colour.
const DefListaCredenciales kTramite{
    TfrmColaboradores_tramite::Forma,
    "Colaboradores en Trámite",
    QStringLiteral("MÓDULO COLABORADORES TRÁMITE ") + kComillas + QStringLiteral("INE") + kComillas,
    QStringLiteral("IdPersonal, ETramiteINE, Activo"),
    false,
};

// QColor::fromRgb takes the value as 0xAARRGGBB and ignores the alpha byte, so every style colour
// comes out opaque.
QColor Color(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

TfrmColaboradoresCredencial::TfrmColaboradoresCredencial(const DefListaCredenciales& def,
                                                         QWidget* parent)
    : TfrmColaboradores(parent), def_(def) {
    setObjectName(QLatin1String(def.forma));
    setWindowTitle(QString::fromUtf8(def.titulo));
    // The window is destroyed on close, so each opening builds a new one and mostrada_ starts
    // false again.
    setAttribute(Qt::WA_DeleteOnClose);
    lblEncabezado->setText(def.encabezado);
    // Only viewed: the photo and fingerprint buttons of the collaborator window are not
    // part of these lists.
    cxButton2->hide();
    cxBuscarHuella->hide();
    // Runs after def_ is bound, because the styles read def_.vigenciaResalta.
    instalarEstilos();
}

QVariantList TfrmColaboradoresCredencial::valores() const {
    // One value per name in def_.parametros, in the same order: -1 for IdPersonal and for Activo,
    // and the year or "Si" for the middle parameter.
    if (def_.vigenciaResalta)
        return {-1, QDate::currentDate().year(), -1};
    return {-1, QStringLiteral("Si"), -1};
}

void TfrmColaboradoresCredencial::showEvent(QShowEvent* event) {
    // Not the collaborator window's opening: these lists open their own way.
    QWidget::showEvent(event); // NOLINT(bugprone-parent-virtual-call)
    // Show events repeat, for example after a minimize and restore. The flag keeps the query from
    // being reopened and the toolbar from being reset each time.
    if (mostrada_)
        return;
    mostrada_ = true;
    FormShow();
}

void TfrmColaboradoresCredencial::FormShow() {
    modulo_ = shell::ModuloActual();
    try {
        // A false return means no such query is known. It is thrown so that it reaches the same
        // error dialog as a failing filter or open.
        if (!data::AsignarConsulta(&uColaboradores, QStringLiteral("master_personal"),
                                   QStringLiteral("UPDATE"), true))
            throw data::Exception(
                QStringLiteral("No se encontró la consulta SQL master_personal de tipo UPDATE"));
        data::FiltrarConsulta(uColaboradores, def_.parametros, valores());
        uColaboradores.open();
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
    cxLblEstructuras->setText(QStringLiteral("ESTRUCTURAS ASIGNADAS: [ TODAS ]"));
    try {
        // This has its own try block, so a permission failure still lets the data panel be hidden
        // below.
        shell::AplicarPermisosBarras(this, modulo_);
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
    PanelDatos->hide();
    // A splitter handle exists only from the second widget on, so handle(1) is touched only when
    // there is one.
    if (cxSplitDatos->count() > 1)
        cxSplitDatos->handle(1)->hide();
    // Only viewed: the toolbar stays in its editing state, every button off.
    FrmBarraSuperior1->btnAddClick();
}

void TfrmColaboradoresCredencial::instalarEstilos() {
    // The collaborator grid's colours, plus the validity column of the validity list.
    platform::GridView* g = cxGridViewColaboradores;
    const int huella = g->column(QStringLiteral("sHuella"));
    const int foto = g->column(QStringLiteral("sFoto"));
    // The value -1 matches no column index, so the paperwork list never gets the validity colour.
    const int vigencia = def_.vigenciaResalta ? g->column(QStringLiteral("IVigencia")) : -1;
    data::Dataset* lista = &uColaboradores;
    g->setCellStyle(
        [lista, huella, foto, vigencia](int fila, int columna, platform::CellStyle& estilo) {
            if (columna == huella)
                estilo.background = Color(data::estilos::cxstylNiv2);
            else if (columna == foto)
                estilo.background = Color(data::estilos::cxstylNiv4);
            else if (columna == vigencia)
                estilo.background = Color(data::estilos::cxstylNiv5);
            // The field is looked up for each cell. On a dataset without ETramiteINE the index is
            // negative and the row rule is skipped.
            const int tramite = lista->fieldIndex(QStringLiteral("ETramiteINE"));
            // A row whose ETramiteINE is "Si" overrides the column colours. Every one of its
            // cells, even the fingerprint one, gets cxstylNiv5 and the bold style font. The row
            // bound guards cells asked for beyond the loaded records.
            if (tramite >= 0 && fila < lista->recordCount() &&
                lista->valueAt(fila, tramite).toString() == u"Si") {
                estilo.background = Color(data::estilos::cxstylNiv5);
                QFont fuente(QString::fromLatin1(data::estilos::fuente));
                fuente.setPixelSize(data::estilos::fuentePixeles);
                fuente.setBold(true);
                estilo.font = fuente;
            }
        });
}

TfrmColaboradores_vigencia::TfrmColaboradores_vigencia(QWidget* parent)
    : TfrmColaboradoresCredencial(kVigencia, parent) {}

TfrmColaboradores_tramite::TfrmColaboradores_tramite(QWidget* parent)
    : TfrmColaboradoresCredencial(kTramite, parent) {}

} // namespace orva::people
