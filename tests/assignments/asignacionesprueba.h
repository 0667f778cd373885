#pragma once
// What the assignment suites share: the collaborator suites' database plus the movement
// catalogs, more people and their movements, and helpers to read the rows back.
#include "assignments/asignaciones.h"
#include "ventanaprueba.h"

#include <QList>
#include <QString>
#include <memory>
#include <string>

namespace orva::data {
class Dataset;
}

namespace orva::test {

/// The people database of the collaborator suites, and: motives 1 "INGRESO" (Alta),
/// 2 "RENUNCIA" (Baja), 3 "CAMBIO" (Modificación), 4 "REGRESO" (Reingreso); zone,
/// schooling and marital status 1; people 7 to 13 (voter key "PERSONA0000000000n",
/// names "APn" "AMn" "Pn"). Movements 1 to 3 of people 1 to 3 become "Alta" with motive 1
/// and their voter keys. `movimientos` is inserted as further rows of activ_asignaciones
/// (the VALUES of IdAsignacion, IdPersonal, IdEstructura, IdCargo, DFechaMovimiento,
/// ETipoMovimiento, IdMotivo, EActualMov).
void CrearBaseAsignaciones(const std::string& base, const std::string& movimientos);

/// The movements the assignment window's suites start from: person 7 holds two current
/// positions in A (rows 10 and 11); 8 one (12); 9 to 12 sit in B with position 4 (13 to
/// 16); 6 has a current "Modificación" (17) after an earlier "Alta" (18); 13 and 5 have
/// no movement. Candidate superiors of A: 1 (leader), 7 and 8.
std::string MovimientosVentana();

/// A test of the assignment window: logged in as the administrator of its database, with
/// scripted dialogs; an edit left open is cancelled and the window closed after the test.
class PruebaAsignaciones : public testing::Test {
protected:
    /// Connects to `base` and logs the administrator in.
    void entrar(const std::string& base);
    /// Opens the window at 1024×768, shown and active.
    void abrir();
    void TearDown() override;
    platform::ScriptedDialogs& d() { return guion.dialogos(); }

    Guion guion;
    std::unique_ptr<assignments::TfrmAsignaciones> w;
};

/// The value of `campo` in every row of `lista`, in order.
QList<QVariant> Columna(data::Dataset& lista, const QString& campo);

/// While it lives, the program's links point at a port where no server listens (the
/// server stopped for the program); they are pointed back and reconnect when it goes.
class SinServidor {
public:
    SinServidor();
    ~SinServidor();
};

/// Log entries whose text starts with `inicio`.
int EntradasBitacora(const QString& inicio);

} // namespace orva::test
