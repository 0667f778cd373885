#pragma once
// The leader-change dialog: every assignment selected in the mass assignment gets the same
// new leader, coordinator or activist, or the same new structure. Opened by the mass
// assignment (a new one for each of its four buttons), non-modal, and closed with it.
#include "assignments/cambiarlideres_escritura.h"
#include "data/dataset.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace orva::platform {
class DbLookup;
}

namespace orva::assignments {

class TfrmAsignacion_masiva;

/// What the dialog hands out.
enum class ModoCambio { Lider, Coordinador, Activista, Estructura };

/// A mode's own values. The person modes write the superior's column of the holders
/// of their position; the structure mode writes IdEstructura.
struct DefModo {
    ModoCambio modo;
    int idCargo;          ///< the holders' position (0: structure mode)
    const char* columna;  ///< the column every row gets
    const char* bitacora; ///< log text before the new superior's or structure's name
    const char* actual;   ///< caption of the current item
    const char* asignar;  ///< caption of the new item
    const char* boton;    ///< object name of the mass assignment's button
    const char* palabra;  ///< the role in messages ("Líder"); empty in structure mode
};
const std::array<DefModo, 4>& TablaModos();
const DefModo& Modo(ModoCambio modo);

class TfrmCambiar_Lideres : public QWidget {
    Q_OBJECT
public:
    /// A window of its own that closes (and is freed) with `masiva`.
    explicit TfrmCambiar_Lideres(TfrmAsignacion_masiva* masiva);
    ~TfrmCambiar_Lideres() override;

    static constexpr const char* Forma = "frmCambiar_Lideres";

    /// Sets the mode's captions and items and opens its lists for the holder
    /// (`idPersonal`, `idEstructura`); the structure list keeps to `filtroEstructuras`
    /// (empty: every active structure).
    void Configurar(ModoCambio modo, const QVariant& idPersonal, const QVariant& idEstructura,
                    const QString& filtroEstructuras);
    ModoCambio modo() const { return modo_; }

    QLabel* lblTitulo;
    QWidget* cxLayEstructuraActual;
    QWidget* cxLayLiderActual;
    QWidget* cxLayAsignarEstructura;
    QWidget* cxLayAsignarLider;
    QLabel* lblEstructuraActual;
    QLabel* lblLiderActual;
    QLabel* lblAsignarEstructura;
    QLabel* lblAsignarLider;
    platform::DbLookup* cxEstructuraActual;
    platform::DbLookup* cxLiderActual;
    platform::DbLookup* cxAsignarEstructura;
    platform::DbLookup* cxAsignarLider;
    QPushButton* cxAceptar;
    QPushButton* cxCancelar;

    data::Dataset uEstructuras;
    data::Dataset uLider;
    data::Dataset uAsignar_estructura;
    data::Dataset uAsignar_lider;

public slots:
    void cxAsignarLiderPropertiesChange();
    void cxAsignarEstructuraPropertiesChange();
    void cxAceptarClick();
    void cxCancelarClick();

private:
    QWidget* item(const char* nombre, QLabel*& etiqueta, platform::DbLookup*& lista);
    /// The re-assignment of `filas` as the lists stand; none (the user told why) when
    /// nothing can be written.
    std::optional<Reasignacion> preparar(const QList<FilaAsignada>& filas);
    /// Writes `r` off the window's thread with the mass assignment's progress strip.
    ResultadoReasignacion escribir(const Reasignacion& r);

    QPointer<TfrmAsignacion_masiva> masiva_;
    ModoCambio modo_ = ModoCambio::Lider;
    QVariant titular_; ///< the holder whose rows are handed over
};

} // namespace orva::assignments
