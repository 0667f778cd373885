#pragma once
// The assignment window: the current movements of the user's structures, new
// assignments, movements recorded on existing ones, an additional position for a person,
// and many rows re-linked at once to a chosen superior. Its jobs live one per file:
//   asignaciones.cpp           layout
//   asignaciones_abrir.cpp     opening, lists, list commands, refresh after people's saves
//   asignaciones_edicion.cpp   add, edit, new position, dependent lists, date check
//   asignaciones_guardar.cpp   saving and cancelling
//   asignaciones_roles.cpp     the context menu that re-links selected rows
#include "data/dataset.h"
#include "platform/editors/recordbinder.h"
#include "platform/record/recordsaver.h"

#include <QHash>
#include <QVariant>
#include <QWidget>
#include <array>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QSplitter;

namespace orva::platform {
class DbDateEdit;
class DbEdit;
class DbLookup;
class DatasetModel;
class GridView;
class ProgressStrip;
} // namespace orva::platform

namespace orva::shell {
class TFrmBarraInferior;
class TFrmBarraSuperior;
} // namespace orva::shell

namespace orva::people {
class ListaFija;
}

namespace orva::assignments {

/// The four superiors a row points to, in menu order.
enum class Rol { Lider, Coordinador, CoordinadorIndep, Activista };

/// What the context menu needs of a role: its column, the word of its log text and the
/// captions of its three items.
struct DefRol {
    Rol rol;
    const char* columna;     ///< IdLider …
    const char* palabra;     ///< "Líder" … in the log text
    const char* grupo;       ///< submenu caption
    const char* seleccionar; ///< choose item
    const char* aplicar;     ///< apply item
    const char* omitir;      ///< forget item
};
const std::array<DefRol, 4>& TablaRoles();

class TfrmAsignaciones : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAsignaciones(QWidget* parent = nullptr);
    ~TfrmAsignaciones() override;

    static constexpr const char* Forma = "frmAsignaciones";

    bool editando() const;
    const QString& accion() const { return sAccion; }
    /// The person chosen for a role (0 when none).
    int seleccionado(Rol rol) const { return elegidos_[static_cast<std::size_t>(rol)]; }

    shell::TFrmBarraSuperior* FrmBarraSuperior1;
    shell::TFrmBarraInferior* FrmBarraInferior1;
    QLabel* cxLblEstructuras;
    QLabel* lblTotalLideres;
    QLabel* lblTotalCoordinadores;
    QLabel* lblTotalActivistas;
    QPushButton* cxNuevoPuesto; ///< "Asignar Nuevo Puesto"
    platform::ProgressStrip* panelProgreso;
    platform::GridView* cxGridViewAsignaciones;
    QSplitter* cxSplitDatos;
    QMenu* PopupMenuOpciones;
    /// Per role (TablaRoles order): choose, apply, forget.
    std::array<std::array<QAction*, 3>, 4> accionesRol{};

    QWidget* PanelDatos;
    platform::DbLookup* lcbPromovido;
    platform::DbLookup* lcbEstructura;
    platform::DbLookup* lcbCargo;
    platform::DbLookup* lcbLider;
    platform::DbLookup* lcbCoordinador;
    platform::DbLookup* lcbCoordinadorIndep;
    platform::DbLookup* lcbActivista;
    people::ListaFija* lcbTipoMovimiento;
    platform::DbDateEdit* cxFechaMovimiento;
    platform::DbLookup* lcbMotivo;
    platform::DbEdit* cxClaveElector;
    platform::DbLookup* lcbZona;
    platform::DbLookup* lcbGradoEstudios;
    platform::DbLookup* lcbEstadoCivil;
    platform::DbEdit* cxFaceBook;
    platform::DbEdit* cxTwitter;

    data::Dataset uAsignaciones;
    data::Dataset uCargos;
    data::Dataset uPersonal;
    data::Dataset uMotivos;
    data::Dataset uLocalidad;
    data::Dataset uZonas;
    data::Dataset uGradoEstudios;
    data::Dataset uEstadoCivil;
    data::Dataset uEstructuras;
    data::Dataset zUsuariosEstructuras;
    data::Dataset uPromovido;
    data::Dataset uActivista;

public slots:
    void FormShow();
    void btnAddClick();
    void btnEditClick();
    void cxNuevoPuestoClick();
    void btnPostClick();
    void btnCancelClick();
    void btnDeleteClick();
    void btnRefreshClick();
    void btnExportaClick();
    void btnPrinterClick();
    void lcbEstructuraPropertiesChange();
    void lcbMotivoExit();
    void cxPromovidoPropertiesEditValueChanged();
    void cxFechaMovimientoExit();
    void PopupMenuOpcionesPopup();
    void SeleccionarRol(Rol rol);
    void OmitirRol(Rol rol);
    void AplicarRol(Rol rol);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void crearLista();
    QWidget* crearPanelDatos();
    void crearMenu();
    void conectar();

    void cargar();
    void abrirListas();
    void aplicarFiltroEstructuras();
    void releerLista();
    void mostrarPanel(bool visible);
    void volverANavegar();
    void cargarEditores();
    /// Opens the candidate superiors of a structure.
    void abrirCandidatos(const QVariant& idEstructura);
    /// The motive list holds the motives of movement type `tipo`.
    void motivosDelTipo(const QString& tipo);
    /// The row keeps its motive when the list offers it, else takes the list's first.
    void motivoDelTipo();
    void abrirPromovidos(const QVariant& idPersonal);
    /// The person chosen in "Colaborador:" (empty when none).
    QString nombrePromovido();
    /// "Alta" chosen for an edit or a new position of a row that was not one: told, and
    /// true.
    bool altaRechazada();
    /// A superior box holding the person placed: told, and true.
    bool propioSuperior();
    /// The movement type changed and no motive of the new type chosen: told, and true.
    bool sinMotivo();
    /// A movement dated before the person's "Alta": told, and true.
    bool fechaAntesDeAlta();
    /// Lists that do not offer the row's value (a superior no longer a candidate, a
    /// motive of another type) show nothing; the row keeps the value it had.
    void conservarNoOfrecidos();
    void personasCambiaron(const QString& tabla);

    QString sAccion;
    QString tipoCargado_; ///< the movement type the panel opened with
    QString filtroEstructuras_;
    std::array<int, 4> elegidos_{};
    std::array<QString, 4> nombresElegidos_;
    platform::RecordBinder binder_;
    QHash<QString, QVariant> cargados_; ///< the row's values when the panel was filled
    platform::RecordSaver guardado_{uAsignaciones, &binder_, QStringLiteral("activ_asignaciones"),
                                    QStringLiteral("IdAsignacion")};
    platform::DatasetModel* modelo_ = nullptr;
    bool abierta_ = false;
    bool listasLeidas_ = false; ///< every list of the window read by the last cargar()
    bool cargando_ = false;     ///< editors being filled: their changes are not the user's
};

} // namespace orva::assignments
