/*
 * Builds the assignment history window: a grid over the uAsignaciones dataset, filled by the
 * stored query activ_asignaciones_historico, whose last parameter is either a day in SQL form or
 * -1. The list opens on the first show and again whenever the day filter changes, and diaCargado_
 * stops a repeated request for the same filter from querying twice. The context menu writes one
 * movement's current or earlier flag through MarcarMovimiento and then refreshes. Deletion goes
 * through the RecordSaver guardado_ with a log text built from the focused row. The add, edit and
 * delete buttons leave their action word in sAccion, which callers read through accion().
 */
#include "assignments/historial.h"
#include "assignments/columnas.h"

#include "assignments/consultas.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/records.h"
#include "data/styles.h"
#include "exchange/exportargrid.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dbdateedit.h"
#include "platform/grid/gridview.h"
#include "platform/report/imprimirgrid.h"
#include "shell/barrasuperior.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace orva::assignments {
namespace {

/// The font of the current movements.
QFont FuenteAjuste() {
    // Bold, at the pixel size of the shared styles, so highlighted rows read heavier than the rest
    // of the grid.
    QFont fuente(QString::fromLatin1(data::estilos::fuente));
    fuente.setPixelSize(data::estilos::fuentePixeles);
    fuente.setBold(true);
    return fuente;
}

} // namespace

TfrmAsignaciones_historial::TfrmAsignaciones_historial(QWidget* parent)
    : QWidget(parent), uAsignaciones(&data::connection().Uconnection) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Historial de Asignaciones"));
    uAsignaciones.setObjectName(QStringLiteral("uAsignaciones"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto* encabezado = new QLabel(QStringLiteral("HISTORIAL DE ASIGNACIONES"));
    encabezado->setObjectName(QStringLiteral("lblEncabezado"));
    QFont grande = encabezado->font();
    grande.setBold(true);
    // The title is drawn at 1.3 times the label's default point size.
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    encabezado->setFont(grande);

    chkVigentes = new QCheckBox(QStringLiteral("Vigentes al:"));
    chkVigentes->setObjectName(QStringLiteral("chkVigentes"));
    chkVigentes->setToolTip(QStringLiteral(
        "Muestra quién ocupaba cada puesto en la fecha elegida: el último movimiento de "
        "cada persona en cada puesto hasta ese día, salvo las bajas."));
    cxFechaVigente = new platform::DbDateEdit;
    cxFechaVigente->setObjectName(QStringLiteral("cxFechaVigente"));
    cxFechaVigente->setCaption(QStringLiteral("Vigentes al"));
    cxFechaVigente->setDate(QDate::currentDate());
    // Caps the date box at 1.5 times its natural width, so the stretch before the check box takes
    // the rest of the row.
    cxFechaVigente->setMaximumWidth(cxFechaVigente->sizeHint().width() * 3 / 2);
    // The title shares its line with the day filter: more rows for the list.
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(encabezado);
    filtro->addStretch(1);
    filtro->addWidget(chkVigentes);
    filtro->addWidget(cxFechaVigente);
    raiz->addLayout(filtro);
    FrmBarraSuperior1 = new shell::TFrmBarraSuperior(this);
    FrmBarraSuperior1->setObjectName(QStringLiteral("FrmBarraSuperior1"));
    raiz->addWidget(FrmBarraSuperior1);

    cxGridViewAsignaciones = new platform::GridView;
    cxGridViewAsignaciones->setObjectName(QStringLiteral("cxGridViewAsignaciones"));
    // The model reads rows straight from uAsignaciones, so opening or refreshing the dataset is
    // all the grid needs to show new data.
    modelo_ = new platform::DatasetModel(&uAsignaciones, this);
    cxGridViewAsignaciones->setModel(modelo_);
    const QList<platform::GridColumn> columnas = ColumnasAsignaciones(true);
    cxGridViewAsignaciones->setColumns(columnas);
    cxGridViewAsignaciones->setAutoColumnWidths(true);
    cxGridViewAsignaciones->setFilterRowVisible(true);
    cxGridViewAsignaciones->setDoubleClickTogglesRowHeight(true);
    // cxGridViewAsignacionesStylesGetContentStyle: current movements stand out.
    data::Dataset* lista = &uAsignaciones;
    cxGridViewAsignaciones->setCellStyle([lista](int fila, int, platform::CellStyle& estilo) {
        // The column index is looked up on every call and checked for -1, so a result set without
        // EActualMov just leaves every row plain; the row check skips rows past the loaded count.
        const int actual = lista->fieldIndex(QStringLiteral("EActualMov"));
        if (actual >= 0 && fila < lista->recordCount() &&
            lista->valueAt(fila, actual).toString() == u"Si") {
            estilo.background = QColor::fromRgb(static_cast<QRgb>(data::estilos::cxstylNiv5));
            estilo.font = FuenteAjuste();
        }
    });
    raiz->addWidget(cxGridViewAsignaciones, 1);

    PopupMenuOpciones = new QMenu(this);
    PopupMenuOpciones->setObjectName(QStringLiteral("PopupMenuOpciones"));
    MovimientoActual1 = PopupMenuOpciones->addAction(QStringLiteral("Movimiento Actual"));
    MovimientoAnterior1 = PopupMenuOpciones->addAction(QStringLiteral("Movimiento Anterior"));
    connect(MovimientoActual1, &QAction::triggered, this,
            &TfrmAsignaciones_historial::MovimientoActual1Click);
    connect(MovimientoAnterior1, &QAction::triggered, this,
            &TfrmAsignaciones_historial::MovimientoAnterior1Click);
    QTreeView* arbol = cxGridViewAsignaciones->treeView();
    arbol->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll view the requested point is relative to the viewport, which is why the
    // viewport, not the tree, maps it to screen coordinates.
    connect(arbol, &QWidget::customContextMenuRequested, this, [this, arbol](const QPoint& p) {
        PopupMenuOpciones->popup(arbol->viewport()->mapToGlobal(p));
    });

    connect(FrmBarraSuperior1->btnAdd, &QToolButton::clicked, this,
            &TfrmAsignaciones_historial::btnAddClick);
    connect(FrmBarraSuperior1->btnEdit, &QToolButton::clicked, this,
            &TfrmAsignaciones_historial::btnEditClick);
    connect(FrmBarraSuperior1->btnDelete, &QToolButton::clicked, this,
            &TfrmAsignaciones_historial::btnDeleteClick);
    connect(FrmBarraSuperior1->btnRefresh, &QToolButton::clicked, this,
            &TfrmAsignaciones_historial::btnRefreshClick);
    connect(FrmBarraSuperior1->btnExporta, &QToolButton::clicked, this,
            &TfrmAsignaciones_historial::btnExportaClick);
    connect(FrmBarraSuperior1->btnPrinter, &QToolButton::clicked, this,
            &TfrmAsignaciones_historial::btnPrinterClick);
    connect(chkVigentes, &QCheckBox::toggled, this, &TfrmAsignaciones_historial::cxVigentesChange);
    // A typed day counts once the clerk is done with it (Enter or leaving the box), not
    // at every key; a day picked in the calendar at once.
    const auto alCambiarDia = [this] {
        if (chkVigentes->isChecked())
            cxVigentesChange();
    };
    connect(cxFechaVigente, &QLineEdit::editingFinished, this, alCambiarDia);
    // The day box can report the same day both ways; abrir sees it matches diaCargado_ and does
    // not query again.
    connect(cxFechaVigente, &platform::DbDateEdit::dateChanged, this, [this, alCambiarDia] {
        if (!cxFechaVigente->hasFocus())
            alCambiarDia();
    });
}

TfrmAsignaciones_historial::~TfrmAsignaciones_historial() = default;

void TfrmAsignaciones_historial::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show loads the list; later shows, after hiding or restoring the window, keep
    // the rows and cursor as they were.
    if (!abierta_) {
        abierta_ = true;
        FormShow();
    }
}

void TfrmAsignaciones_historial::FormShow() {
    abrir();
}

void TfrmAsignaciones_historial::abrir() {
    // A day left empty or impossible lists every movement until one is typed.
    const QDate fecha = cxFechaVigente->date();
    // Example: checked with a valid day, dia is that day as FechaSQL formats it; unchecked, or
    // with an empty day, dia is -1, the same as the unfiltered list.
    const QVariant dia = chkVigentes->isChecked() && fecha.isValid()
                             ? QVariant(data::FechaSQL(fecha))
                             : QVariant(-1);
    // Skipping is allowed only while the dataset is open, so a list that never opened, or was
    // closed, is always queried again even with the same filter.
    if (uAsignaciones.isActive() && dia == diaCargado_)
        return;
    diaCargado_ = dia;
    platform::showingErrors([&] {
        // Only the sixth parameter, DFechaVigente, varies; the five others are always passed as
        // -1.
        Abrir(uAsignaciones, "activ_asignaciones_historico",
              QStringLiteral("IdAsignacion,DFechaMovimiento,ETipoMovimiento,SFaceBook,STwitter,"
                             "DFechaVigente"),
              {-1, -1, -1, -1, -1, dia});
    });
}

void TfrmAsignaciones_historial::cxVigentesChange() {
    abrir();
}

void TfrmAsignaciones_historial::btnAddClick() {
    // Add and edit only record the action word here; nothing else in this window reacts to them.
    sAccion = QStringLiteral("Agrega");
}

void TfrmAsignaciones_historial::btnEditClick() {
    sAccion = QStringLiteral("Edita");
}

void TfrmAsignaciones_historial::btnRefreshClick() {
    // If the first open failed, the list has nothing to refresh, so the whole query with the
    // current filter is run instead.
    if (!uAsignaciones.isActive()) {
        abrir();
        return;
    }
    platform::showingErrors([&] { uAsignaciones.refresh(); });
}

void TfrmAsignaciones_historial::btnExportaClick() {
    platform::showingErrors([&] { exchange::ExportarGridExcel(*cxGridViewAsignaciones); });
}

void TfrmAsignaciones_historial::btnPrinterClick() {
    platform::showingErrors([&] {
        platform::ImprimirGrid(*cxGridViewAsignaciones, QStringLiteral("Módulo de Asignaciones"));
    });
}

void TfrmAsignaciones_historial::marcar(const QString& estatus) {
    // With no open list or no rows there is no focused movement to flag.
    if (!uAsignaciones.isActive() || uAsignaciones.isEmpty())
        return;
    platform::showingErrors([&] {
        // The row is taken as an edit takes it: refused while another workstation edits
        // the movement, whose save would otherwise undo or contradict the flag.
        uAsignaciones.edit();
        try {
            // Only the focused row's flag: the person's other rows keep theirs.
            MarcarMovimiento(uAsignaciones.fieldByName(QStringLiteral("SINE")).asString(),
                             uAsignaciones.value(QStringLiteral("IdAsignacion")), -1, estatus,
                             uAsignaciones.connection());
        } catch (...) {
            // The edit is released before the error goes on to showingErrors, so the row is not
            // left locked in edit state.
            uAsignaciones.cancel();
            throw;
        }
        // The row was taken only to hold it; its fields were not changed here, so the edit is
        // cancelled, and the refresh brings in the flag MarcarMovimiento wrote, which also moves
        // the highlight.
        uAsignaciones.cancel();
        uAsignaciones.refresh();
    });
}

void TfrmAsignaciones_historial::MovimientoActual1Click() {
    marcar(QStringLiteral("Si"));
}

void TfrmAsignaciones_historial::MovimientoAnterior1Click() {
    marcar(QStringLiteral("No"));
}

void TfrmAsignaciones_historial::btnDeleteClick() {
    // Same guard as marcar: nothing to delete without a focused row.
    if (!uAsignaciones.isActive() || uAsignaciones.isEmpty())
        return;
    if (!platform::dialogs().confirm(QStringLiteral("¿Desea eliminar el registro seleccionado?")))
        return;
    sAccion = QStringLiteral("Elimina");
    // Example: for code PER0000012 and name N12 P12 M12 the log text is "Elimina Asignación -
    // Código Personal: PER0000012 - N12 P12 M12".
    const QString texto = sAccion + QStringLiteral(" Asignación - Código Personal: ") +
                          uAsignaciones.fieldByName(QStringLiteral("sCodigopersonal")).asString() +
                          QStringLiteral(" - ") +
                          uAsignaciones.fieldByName(QStringLiteral("SNombreCompleto")).asString();
    platform::showingErrors([&] {
        // The row and its log entry in one transaction; a refusal keeps the row listed.
        guardado_.remove(texto);
    });
    // The action word is cleared once removal returns, so accion() reads "Elimina" only while
    // guardado_ is saving.
    sAccion.clear();
}

} // namespace orva::assignments
