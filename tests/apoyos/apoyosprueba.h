#pragma once
// What the delivery suites share: the people database with support types and no
// deliveries, the user's folders pointed into the test's own, an aws.ini for the local
// S3 server, and the delivery window opened offscreen with scripted dialogs.
#include "apoyos/apoyo.h"
#include "s3_test_support.h"
#include "ventanaprueba.h"

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

namespace orva::test {

/// The collaborator suites' database (people 1 to 3 with current movements), support
/// types 1 "DESPENSA" and 2 "MEDICAMENTO" (active) and 3 "BECA" (inactive), and an
/// empty activ_apoyos.
void CrearBaseApoyos(const std::string& base);

class VentanaApoyos : public testing::Test {
protected:
    /// The suite's database.
    static std::string base();
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// aws.ini for the local server (or for `endpoint` in its place); without keys the
    /// credentials are incomplete. `extra`: more lines of the section.
    void escribirAwsIni(bool conLlaves, const std::string& endpoint = {},
                        const std::string& secreto = {}, const std::string& extra = {});
    void abrir();
    /// Adds a delivery through the window: person, type (0: none), total and note.
    void agregar(int idPersonal, int idConcepto, const QString& total, const QString& nota);
    /// Selects the delivery with that key in the list.
    void seleccionar(qlonglong idApoyo);
    /// Inserts a delivery straight into the table.
    static void insertar(qlonglong idApoyo, const QString& carpeta, const QString& fecha = {});
    /// Uploads `cuantos` small objects "<prefijo>doc-NNNN.txt" (several at a time).
    static void subirMuchos(const std::string& prefijo, int cuantos);
    /// Uploads one object with the given content.
    static void subir(const std::string& llave, const std::string& contenido);
    /// Every key under a prefix, through the client, page by page.
    static std::vector<std::string> llavesBajo(const std::string& prefijo);

    platform::ScriptedDialogs& d() { return guion.dialogos(); }
    static exchange::TAwsCreds creds() { return servidor_->creds(); }

    Guion guion;
    QTemporaryDir hogar;
    std::unique_ptr<apoyos::TfrmApoyo> w;
    static LocalS3Server* servidor_;
    static TempFolder* archivos_;
};

} // namespace orva::test
