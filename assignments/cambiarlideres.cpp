// The leader-change dialog's layout, its modes and its lists.
#include "assignments/cambiarlideres.h"
#include "assignments/asignacionmasiva.h"
#include "assignments/consultas.h"

#include "data/connection.h"
#include "data/session.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dblookup.h"
#include "platform/focus/editorfocus.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orva::assignments {

// Modo indexes this table by the numeric value of ModoCambio, so each entry must sit at its mode's
// index. The array is built once, on the first call. Estructura carries idCargo 0 and an empty
// word.
const std::array<DefModo, 4>& TablaModos() {
    static const std::array<DefModo, 4> modos{{
        {ModoCambio::Lider, 1, "IdLider", "Asignación de Líder ",
         "Líder Actual:", "Asignar a Líder:", "cxAsignarLider", "Líder"},
        {ModoCambio::Coordinador, 2, "IdCoordinador", "Asignación de Coordinador ",
         "Coordinador Actual:", "Asignar a Coordinador:", "cxAsignarCoordinador", "Coordinador"},
        {ModoCambio::Activista, 3, "IdActivista", "Asignación de Activista ",
         "Activista Actual:", "Asignar a Activista:", "cxAsignarActivista", "Activista"},
        {ModoCambio::Estructura, 0, "IdEstructura", "Asignación de Estructura ",
         "Estructura Actual:", "Asignar a Estructura:", "cxAsignarEstructura", ""},
    }};
    return modos;
}

// Takes the enum's value as the array index; no search is made.
const DefModo& Modo(ModoCambio modo) {
    return TablaModos()[static_cast<std::size_t>(modo)];
}

// As a Qt::Window with the mass window as parent, the dialog is a top-level window of its own but
// is still destroyed with its parent. WA_DeleteOnClose also deletes it when it is closed. The four
// datasets share the one connection.
TfrmCambiar_Lideres::TfrmCambiar_Lideres(TfrmAsignacion_masiva* masiva)
    : QWidget(masiva, Qt::Window), uEstructuras(&data::connection().Uconnection),
      uLider(&data::connection().Uconnection), uAsignar_estructura(&data::connection().Uconnection),
      uAsignar_lider(&data::connection().Uconnection), masiva_(masiva) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Asignar Masivo"));
    setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<data::Dataset*, const char*> nombres[] = {
        {&uEstructuras, "uEstructuras"},
        {&uLider, "uLider"},
        {&uAsignar_estructura, "uAsignar_estructura"},
        {&uAsignar_lider, "uAsignar_lider"},
    };
    for (const auto& [dataset, nombre] : nombres)
        dataset->setObjectName(QLatin1String(nombre));

    lblTitulo = new QLabel(QStringLiteral("Asingación masiva"));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lblTitulo->setFont(grande);
    // item fills each row's label and lookup members through its reference parameters and returns
    // the row widget. Configurar later shows either the two structure rows or the two person rows.
    cxLayEstructuraActual = item("cxEstructuraActual", lblEstructuraActual, cxEstructuraActual);
    cxLayLiderActual = item("cxLiderActual", lblLiderActual, cxLiderActual);
    cxLayAsignarEstructura = item("cxAsignarEstructura", lblAsignarEstructura, cxAsignarEstructura);
    cxLayAsignarLider = item("cxAsignarLider", lblAsignarLider, cxAsignarLider);
    cxLayEstructuraActual->setObjectName(QStringLiteral("cxLayEstructuraActual"));
    cxLayLiderActual->setObjectName(QStringLiteral("cxLayLiderActual"));
    cxLayAsignarEstructura->setObjectName(QStringLiteral("cxLayAsignarEstructura"));
    cxLayAsignarLider->setObjectName(QStringLiteral("cxLayAsignarLider"));
    // The current lists are for information only.
    cxEstructuraActual->setEnabled(false);
    cxLiderActual->setEnabled(false);

    cxAceptar = new QPushButton(QStringLiteral("Aceptar"));
    cxAceptar->setObjectName(QStringLiteral("cxAceptar"));
    cxCancelar = new QPushButton(QStringLiteral("Cancelar"));
    cxCancelar->setObjectName(QStringLiteral("cxCancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cxAceptar);
    botones->addWidget(cxCancelar);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(lblTitulo);
    for (QWidget* w :
         {cxLayEstructuraActual, cxLayLiderActual, cxLayAsignarEstructura, cxLayAsignarLider})
        raiz->addWidget(w);
    raiz->addStretch(1);
    raiz->addLayout(botones);

    // Each choice in a box moves its dataset onto the chosen row, through the two PropertiesChange
    // handlers.
    connect(cxAsignarLider, &QComboBox::currentIndexChanged, this,
            &TfrmCambiar_Lideres::cxAsignarLiderPropertiesChange);
    connect(cxAsignarEstructura, &QComboBox::currentIndexChanged, this,
            &TfrmCambiar_Lideres::cxAsignarEstructuraPropertiesChange);
    connect(cxAceptar, &QPushButton::clicked, this, &TfrmCambiar_Lideres::cxAceptarClick);
    connect(cxCancelar, &QPushButton::clicked, this, &TfrmCambiar_Lideres::cxCancelarClick);
    platform::EditorFocus::install(this);
    // The width is fixed at 520 and the height follows the layout. Configurar resizes again once a
    // mode has hidden two of the rows.
    resize(520, sizeHint().height());
}

TfrmCambiar_Lideres::~TfrmCambiar_Lideres() = default;

QWidget* TfrmCambiar_Lideres::item(const char* nombre, QLabel*& etiqueta,
                                   platform::DbLookup*& lista) {
    auto* caja = new QWidget;
    etiqueta = new QLabel;
    // A minimum width of 150 lines the lists up across the rows. The buddy lets the label pass
    // focus to its list.
    etiqueta->setMinimumWidth(150);
    lista = new platform::DbLookup;
    lista->setObjectName(QLatin1String(nombre));
    etiqueta->setBuddy(lista);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(etiqueta);
    fila->addWidget(lista, 1);
    return caja;
}

// Must run after construction and before show, as abrirDialogo does. It shows the mode's two rows,
// opens only that mode's two datasets, attaches them to their boxes, picks the starting rows and
// centres the window.
void TfrmCambiar_Lideres::Configurar(ModoCambio modo, const QVariant& idPersonal,
                                     const QVariant& idEstructura,
                                     const QString& filtroEstructuras) {
    modo_ = modo;
    titular_ = idPersonal;
    const DefModo& def = Modo(modo);
    const bool estructura = modo == ModoCambio::Estructura;
    cxLayEstructuraActual->setVisible(estructura);
    cxLayAsignarEstructura->setVisible(estructura);
    cxLayLiderActual->setVisible(!estructura);
    cxLayAsignarLider->setVisible(!estructura);
    QLabel* actual = estructura ? lblEstructuraActual : lblLiderActual;
    QLabel* nuevo = estructura ? lblAsignarEstructura : lblAsignarLider;
    actual->setText(QString::fromUtf8(def.actual));
    nuevo->setText(QString::fromUtf8(def.asignar));

    platform::showingErrors([&] {
        if (estructura) {
            // The current box holds only the holder's structure, and only if it is active.
            Abrir(uEstructuras, "activ_estructuras", QStringLiteral("IdEstructura, EActivo"),
                  {idEstructura, QStringLiteral("Si")});
            Abrir(uAsignar_estructura, "activ_estructuras", QStringLiteral("IdEstructura, EActivo"),
                  {-1, QStringLiteral("Si")});
            // Only the user's structures; none assigned restricts nothing.
            uAsignar_estructura.setFilter(filtroEstructuras);
            uAsignar_estructura.setFiltered(!filtroEstructuras.isEmpty());
        } else {
            // The holder alone, bound with his IdPersonal and the session's user.
            Abrir(uLider, "activ_asignaciones_lideres",
                  QStringLiteral("IdPersonal, IdCargo, EActualMov, IdEstructura, IdUsuario"),
                  {idPersonal, 4, QStringLiteral("Si"), 0, data::sesion().IdUsuarioActual});
            // The candidates are bound with the holder's structure and the mode's idCargo (1, 2 or
            // 3), plus -1 for the three superior columns.
            Abrir(uAsignar_lider, "activ_asignaciones_activistas_lideres",
                  QStringLiteral("IdEstructura, IdCargo, IdLider, IdCoordinador, IdActivista"),
                  {idEstructura, def.idCargo, -1, -1, -1});
        }
    });
    const struct {
        platform::DbLookup* lista;
        data::Dataset* dataset;
        const char* llave;
        const char* texto;
    } listas[] = {
        {cxEstructuraActual, &uEstructuras, "IdEstructura", "SDescripcion"},
        {cxAsignarEstructura, &uAsignar_estructura, "IdEstructura", "SDescripcion"},
        {cxLiderActual, &uLider, "IdPersonal", "SNombreCompleto"},
        {cxAsignarLider, &uAsignar_lider, "IdPersonal", "SNombreCompleto"},
    };
    // The datasets of the hidden mode were never opened, nor were any whose opening threw, so
    // their boxes get no model.
    for (const auto& l : listas) {
        if (!l.dataset->isActive())
            continue;
        // The model is parented to its box, so it is deleted with the box.
        l.lista->setLookup(new platform::DatasetModel(l.dataset, l.lista), QLatin1String(l.llave),
                           {QLatin1String(l.texto)});
        // The box shows the row the list stands on: what "Aceptar" uses when the user
        // chooses nothing. The holder is never offered first: his rows are being handed
        // to someone else.
        if (!l.dataset->isEmpty()) {
            l.dataset->first();
            // Rows equal to the holder are skipped, comparing IDs as strings. For example, if
            // holder 17 is the first row and 22 the second, the box starts at 22. If only the
            // holder is listed, eof sends the list back to the first row, and the holder is shown.
            if (l.lista == cxAsignarLider)
                while (!l.dataset->eof() &&
                       l.dataset->value(QLatin1String(l.llave)).toString() == titular_.toString())
                    l.dataset->next();
            if (l.dataset->eof())
                l.dataset->first();
            // The dataset's row number is used as the box's index.
            l.lista->setCurrentIndex(l.dataset->currentRow());
        }
    }
    // Centred on the desktop, at the height the mode's items take.
    resize(width(), sizeHint().height());
    // With no primary screen, the window keeps its position.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void TfrmCambiar_Lideres::cxAsignarLiderPropertiesChange() {
    // The dataset's current row follows the choice in the box. A pick with no valid value leaves
    // the row where it was.
    const QVariant id = cxAsignarLider->editorValue();
    if (uAsignar_lider.isActive() && id.isValid())
        uAsignar_lider.locate(QStringLiteral("IdPersonal"), id);
}

void TfrmCambiar_Lideres::cxAsignarEstructuraPropertiesChange() {
    // The same rule as for the person box, applied to the structures by IdEstructura.
    const QVariant id = cxAsignarEstructura->editorValue();
    if (uAsignar_estructura.isActive() && id.isValid())
        uAsignar_estructura.locate(QStringLiteral("IdEstructura"), id);
}

} // namespace orva::assignments
