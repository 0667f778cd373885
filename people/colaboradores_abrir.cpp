// Opening the collaborator window: its lists, the structure filter, the grid's styles and
// the list commands of the toolbar.
#include "data/binding.h"
#include "data/catalog.h"
#include "data/errors.h"
#include "data/session.h"
#include "data/styles.h"
#include "exchange/exportargrid.h"
#include "people/colaboradores.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"
#include "platform/report/imprimirgrid.h"
#include "shell/permisos.h"
#include "shell/ventanas.h"

#include <QLabel>

namespace orva::people {
namespace {

// Binds the dataset to the stored query of that name and type UPDATE. A missing query throws
// data::Exception naming it, so a caller inside showingErrors reports it and none of the later
// steps run.
void Asignar(data::Dataset& dataset, const char* consulta) {
    if (!data::AsignarConsulta(&dataset, QLatin1String(consulta), QStringLiteral("UPDATE"), true))
        throw data::Exception(QStringLiteral("No se encontró la consulta SQL %1 de tipo UPDATE")
                                  .arg(QLatin1String(consulta)));
}

// Parameter names are comma-separated and paired with the values by position; the query is bound,
// filtered and only then opened.
void Abrir(data::Dataset& dataset, const char* consulta, const QString& parametros,
           const QVariantList& valores) {
    Asignar(dataset, consulta);
    data::FiltrarConsulta(dataset, parametros, valores);
    dataset.open();
}

// QColor::fromRgb ignores the top byte of the value, so the colour is always opaque.
QColor Color(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

/// The font of the rows in paperwork.
QFont FuenteAjuste() {
    QFont fuente(QString::fromLatin1(data::estilos::fuente));
    fuente.setPixelSize(data::estilos::fuentePixeles);
    fuente.setBold(true);
    return fuente;
}

} // namespace

// Builds one clause per structure, joined with " or", and always ends with the structure-0 clause
// so people without a current structure stay in the list. Example: [("3","A"),("5","B")] gives "
// (IdEstructuraActual = 3) or (IdEstructuraActual = 5) or (IdEstructuraActual = 0)" and the label
// "ESTRUCTURAS ASIGNADAS: [A ,B]".
FiltroVisibilidad FiltroEstructuras(const QList<QPair<QString, QString>>& estructuras) {
    const auto pieza = [](const QString& id) {
        return QStringLiteral(" (IdEstructuraActual = ") + id + QStringLiteral(")");
    };
    FiltroVisibilidad f;
    // With no structures only the structure-0 rows remain visible.
    if (estructuras.isEmpty()) {
        f.filtro = pieza(QStringLiteral("0"));
        f.etiqueta = QStringLiteral("ESTRUCTURAS ASIGNADAS: [ NINGUNA ]");
        return f;
    }
    QString nombres;
    for (qsizetype i = 0; i < estructuras.size(); ++i) {
        f.filtro += (i ? QStringLiteral(" or") : QString()) + pieza(estructuras[i].first);
        nombres += (i ? QStringLiteral(" ,") : QString()) + estructuras[i].second;
    }
    f.filtro += QStringLiteral(" or") + pieza(QStringLiteral("0"));
    f.etiqueta = QStringLiteral("ESTRUCTURAS ASIGNADAS: [") + nombres + QStringLiteral("]");
    return f;
}

// FormShow runs only on the first show; later shows keep the loaded rows and any add or edit in
// progress.
void TfrmColaboradores::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!abierta_) {
        abierta_ = true;
        FormShow();
    }
}

// The data panel is hidden last, so the window always starts in browse mode even after the
// permissions are applied.
void TfrmColaboradores::FormShow() {
    moduloActual_ = shell::ModuloActual();
    cargar();
    shell::AplicarPermisosBarras(this, moduloActual_);
    mostrarPanel(false);
}

// Any throw is shown by showingErrors and skips the steps after it, so a failing list query leaves
// the later lists unopened.
void TfrmColaboradores::cargar() {
    platform::showingErrors([&] {
        Abrir(uColaboradores, "master_personal",
              QStringLiteral("IdPersonal,IdMunicipio,IdSeccion,IdCodigoPostal,IdLocalidad,Activo"),
              {-1, -1, -1, -1, -1, -1});
        // Only the structures of the session's current user are read.
        Abrir(zUsuariosEstructuras, "activ_usuarios_estructuras", QStringLiteral("IdUsuario"),
              {data::sesion().IdUsuarioActual});
        aplicarFiltroEstructuras();
        abrirListas();
    });
}

void TfrmColaboradores::aplicarFiltroEstructuras() {
    QList<QPair<QString, QString>> estructuras;
    // Pairs are collected in dataset order, which is also the order of the names in the label.
    for (zUsuariosEstructuras.first(); !zUsuariosEstructuras.eof(); zUsuariosEstructuras.next())
        estructuras << qMakePair(
            zUsuariosEstructuras.fieldByName(QStringLiteral("IdEstructura")).asString(),
            zUsuariosEstructuras.fieldByName(QStringLiteral("NombreEstructura")).asString());
    const FiltroVisibilidad f = FiltroEstructuras(estructuras);
    // An empty list warns the user but still applies the structure-0 filter.
    if (estructuras.isEmpty())
        platform::dialogs().error(
            QStringLiteral("El administrador no ha asignado Estructuras para este Usuario!"));
    cxLblEstructuras->setText(f.etiqueta);
    // Filtering is switched off and on again around the new text so the new filter is applied to
    // the list.
    uColaboradores.setFiltered(false);
    uColaboradores.setFilter(f.filtro);
    uColaboradores.setFiltered(true);
}

void TfrmColaboradores::abrirListas() {
    // Sections and localities: active rows only; postal codes and municipalities: all.
    Abrir(uCodigosPostales, "master_codigo_postal", QStringLiteral("IdCodigoPostal,EActivo"),
          {-1, -1});
    Abrir(uMunicipios, "master_municipios", QStringLiteral("IdMunicipio"), {-1});
    Abrir(uSecciones, "activ_secciones", QStringLiteral("IdSeccion,IdMunicipio,EActivo"),
          {-1, -1, QStringLiteral("Si")});
    Abrir(uLocalidades, "master_localidades",
          QStringLiteral("IdLocalidad,IdMunicipio,IdSeccion,EActivo"),
          {-1, -1, -1, QStringLiteral("Si")});
    const struct {
        platform::DbLookup* lista;
        data::Dataset* dataset;
        const char* llave;
        const char* texto;
    } listas[] = {
        {lcbCodigoPostal, &uCodigosPostales, "IdCodigoPostal", "SCodigoPostal"},
        {lcbMunicipio, &uMunicipios, "IdMunicipio", "SDescripcion"},
        {lcbSeccion, &uSecciones, "IdSeccion", "SSeccion"},
        {lcbLocalidad, &uLocalidades, "IdLocalidad", "SLocalidad"},
    };
    // A model is made only when the look-up has none or its model belongs to another dataset. The
    // model is parented to its dataset, so a later call reuses it instead of adding another.
    for (const auto& l : listas)
        if (!l.lista->lookupModel() || l.lista->lookupModel()->parent() != l.dataset)
            l.lista->setLookup(new platform::DatasetModel(l.dataset, l.dataset),
                               QLatin1String(l.llave), {QLatin1String(l.texto)});
}

void TfrmColaboradores::instalarEstilos() {
    // Fingerprint and photo columns carry their level colours; rows in paperwork stand
    // out with the highlight colour and font. Installed before any row is loaded: a new
    // styler repaints every row, which with fitted row heights measures them all.
    const int huella = cxGridViewColaboradores->column(QStringLiteral("sHuella"));
    const int foto = cxGridViewColaboradores->column(QStringLiteral("sFoto"));
    data::Dataset* lista = &uColaboradores;
    cxGridViewColaboradores->setCellStyle(
        [lista, huella, foto](int fila, int columna, platform::CellStyle& estilo) {
            if (columna == huella)
                estilo.background = Color(data::estilos::cxstylNiv2);
            else if (columna == foto)
                estilo.background = Color(data::estilos::cxstylNiv4);
            // The field index is read at paint time. A missing ETramiteINE field or a row past
            // recordCount keeps the column colours; a row in paperwork overrides even the
            // fingerprint and photo colours.
            const int tramite = lista->fieldIndex(QStringLiteral("ETramiteINE"));
            if (tramite >= 0 && fila < lista->recordCount() &&
                lista->valueAt(fila, tramite).toString() == u"Si") {
                estilo.background = Color(data::estilos::cxstylNiv5);
                estilo.font = FuenteAjuste();
            }
        });
}

void TfrmColaboradores::btnRefreshClick() {
    // A window opened while the server was down has nothing open yet: Refrescar loads it.
    if (!uColaboradores.isActive()) {
        cargar();
        return;
    }
    // Errors of the refresh are shown in a dialog and leave the list as it was.
    platform::showingErrors([&] { uColaboradores.refresh(); });
}

void TfrmColaboradores::btnExportaClick() {
    platform::showingErrors([&] { exchange::ExportarGridExcel(*cxGridViewColaboradores); });
}

void TfrmColaboradores::btnPrinterClick() {
    platform::showingErrors([&] {
        platform::ImprimirGrid(*cxGridViewColaboradores,
                               QStringLiteral("Catálogo de Colaboradores"));
    });
}

} // namespace orva::people
