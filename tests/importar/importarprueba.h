#pragma once
// The import window opened offscreen against a fresh database per test, with scripted
// dialogs and templates written in the test's own folder.
#include "datatest.h"
#include "escenario.h"
#include "importar/importardatos.h"
#include "plantillaprueba.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

/// Readable QString values in the failures of GoogleTest.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace orva::test {

qlonglong Cuenta(const QString& tabla);

class VentanaImportacion : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes the template `nombre` into the test's folder and returns its path.
    QString plantilla(const std::vector<FilaPlantilla>& filas,
                      const QString& nombre = QStringLiteral("plantilla.xlsx"));
    /// Picks `ruta` in the open dialog, answers the question with Yes, and imports.
    void importar(const QString& ruta);
    /// Information messages shown so far.
    QStringList informes() const;

    std::string base;
    QTemporaryDir carpeta;
    Guion guion;
    std::unique_ptr<importar::TfrmImportarDatos_Roziradad> w;
};

} // namespace orva::test
