/*
 * Registers a factory for each report window under its form name; each call of a factory makes a
 * new window without a parent.
 */
#include "reports/registro.h"

#include "reports/kardex.h"
#include "reports/reporteentregaapoyo.h"
#include "shell/ventanas.h"

namespace orva::reports {

void RegistrarReportes() {
    shell::RegistrarVentana(QString::fromLatin1(TFrmReporteEntregaApoyo::Forma),
                            [] { return static_cast<QWidget*>(new TFrmReporteEntregaApoyo); });
    shell::RegistrarVentana(QString::fromLatin1(TfrmKardex::Forma),
                            [] { return static_cast<QWidget*>(new TfrmKardex); });
}

} // namespace orva::reports
