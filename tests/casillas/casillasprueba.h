#pragma once
// Shared by the polling-station window suites: a database of the suite's own with
// campaign 1, zones 1 and 2 and two stations (CAS000001 located in Chetumal, CAS000002
// not located; user 3 may not add stations), the local tile and geocoding server over TLS, and the
// window opened as the main window opens it, with its map pointed at that server.
#include "casillas/casillas.h"
#include "casillas/configuracion.h"
#include "catalogotest.h"
#include "servidores.h"

#include <QTemporaryDir>
#include <memory>

namespace orva::test {

class PruebaCasillas : public CatalogoTest {
protected:
    explicit PruebaCasillas(std::string base) : CatalogoTest(std::move(base)) {}
    /// Creates the database and starts the server (once per suite).
    static void PrepararSuite(const std::string& base);
    static void TerminarSuite();
    void SetUp() override;

    /// The map's settings for the local server; `confiable`: the client trusts its
    /// certificate.
    static casillas::ConfiguracionMapa Configuracion(bool confiable = true);
    /// Opens frmCasillas (1000 x 700 pixels) and waits until it is shown.
    casillas::TfrmCasillas* abrirCasillas();

    /// Captions of the map's marks of one layer, in order.
    static QStringList marcas(const casillas::TfrmCasillas& w, int capa);
    /// Double-clicks the map at a point of the widget.
    static void dobleClic(casillas::TfrmCasillas& w, QPoint en);
    /// Keeps a picture of the window when ORVA_CAPTURAS names a folder.
    static void capturar(QWidget& w, const QString& nombre);

    static ServidorMapa* servidor;
    static QTemporaryDir* cache;
};

} // namespace orva::test
