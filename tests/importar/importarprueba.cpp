/*
 * Helpers for the import tests. Each test gets its own database and a shown import window, and
 * imports are driven through scripted dialogs using templates written into the test's temporary
 * folder.
 */
#include "importarprueba.h"

#include "data/connection.h"
#include "data/dataset.h"

#include <QPushButton>

namespace orva::test {

qlonglong Cuenta(const QString& tabla) {
    // The table name is appended to the query text as it is, so it must be a plain table name.
    return Valor(QStringLiteral("select count(*) from ") + tabla).toLongLong();
}

void VentanaImportacion::SetUp() {
    // A database per test, named after it within the server's 64 characters.
    const QString prueba =
        QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterized test name such as "Caso/1" becomes "imp_caso_1_" plus up to five hash
    // digits. The name is cut to 30 characters, so the result stays within 40 characters, and the
    // hash keeps two names that share those 30 characters apart.
    base = QStringLiteral("imp_%1_%2")
               .arg(prueba.left(30).toLower().replace(u'/', u'_'))
               .arg(qHash(prueba) % 100000)
               .toStdString();
    CrearBaseImportacion(base);
    Conectar(base);
    // ASSERT_TRUE inside SetUp ends the test when the temporary folder could not be made, before
    // any template is written there.
    ASSERT_TRUE(carpeta.isValid());
    w = std::make_unique<importar::TfrmImportarDatos_Roziradad>();
    w->resize(1024, 700);
    w->show();
}

void VentanaImportacion::TearDown() {
    // Destroys the window before the fixture's other members are torn down.
    w.reset();
}

QString VentanaImportacion::plantilla(const std::vector<FilaPlantilla>& filas,
                                      const QString& nombre) {
    const QString ruta = carpeta.filePath(nombre);
    EscribirPlantilla(ruta, filas);
    return ruta;
}

void VentanaImportacion::importar(const QString& ruta) {
    // Both answers are queued before the click, so they are waiting when the import asks first for
    // a file and then for confirmation.
    guion.dialogos().answerFile(ruta).answerYes();
    w->cxImportar->click();
}

QStringList VentanaImportacion::informes() const {
    // The const_cast lets this const method reach dialogos(), which is called through a non-const
    // Guion.
    return const_cast<Guion&>(guion).dialogos().texts(platform::DialogKind::Information);
}

} // namespace orva::test
