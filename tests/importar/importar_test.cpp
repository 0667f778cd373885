// The import window against a real server: templates written by libxlsxwriter, the
// dialogs scripted, the rows and the marks read back from the database and the workbook.
#include "data/connection.h"
#include "data/errors.h"
#include "importar/modelohoja.h"
#include "importar/plantilla.h"
#include "importarprueba.h"
#include "platform/progress/progressstrip.h"
#include "platform/workbook/workbook.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orva::test {
namespace {

namespace workbook = platform::workbook;

// Report texts are compared verbatim against what the window shows, so they must match it
// character for character.
const QString kExito = QStringLiteral("Proceso Terminado con exito...");
const QString kNoContinuar = QStringLiteral("No se puede continuar con la importación, se "
                                            "contraron datos no contenidos en la base de datos!");

using ImportarDatos = VentanaImportacion;

// One person is stored before each test, so two new rows bring master_personal to 3. The new
// people get ids 2 and 3 and codes from PER0000002, the memo lists each row with its number, and
// rowCount includes the heading row.
TEST_F(ImportarDatos, ImportsPeopleAndAssignmentsAndListsTheThirdPass) {
    importar(plantilla(
        {FilaValida("NUEVO0000000000001", "ANA"), FilaValida("NUEVO0000000000002", "EVA")}));

    EXPECT_EQ(informes(), QStringList{kExito});
    EXPECT_EQ(Cuenta("master_personal"), 3);
    EXPECT_EQ(Valor("select concat_ws('|', SNombre, SAPaterno, SAMaterno, IVigencia, "
                    "DFechaNacimiento, ESexo, STelefono, SDomicilio, IdSeccion, IdMunicipio, "
                    "IdLocalidad, IdCodigoPostal, SCodigo, IdPersonal) from master_personal "
                    "where SINE = 'NUEVO0000000000001'")
                  .toString(),
              "ANA|PEREZ|DIAZ|2030|1990-01-01|Mujer|7711234567|CALLE 1|44|1|1|1|PER0000002|2");
    // DFechaMovimiento = curdate() is selected as a 0/1 flag, so the trailing 1 means the movement
    // is dated today.
    EXPECT_EQ(Valor("select concat_ws('|', IdPersonal, IdLider, IdCargo, IdEstructura, IdZona, "
                    "IdMotivo, IdGradoEstudios, IdEstadoCivil, IdLocalidad, ETipoMovimiento, "
                    "DFechaMovimiento = curdate()) from activ_asignaciones "
                    "where SINE = 'NUEVO0000000000002'")
                  .toString(),
              "3|1|1|1|1|1|1|1|1|Alta|1");
    EXPECT_EQ(w->cxMemoDatos->toPlainText(), "1 NUEVO0000000000001 ANA PEREZ DIAZ Asignado\n"
                                             "2 NUEVO0000000000002 EVA PEREZ DIAZ Asignado");
    EXPECT_EQ(w->tsArchivo->text(), carpeta.filePath("plantilla.xlsx"));
    EXPECT_EQ(w->hoja().rowCount(), 3);
    // No cell was marked, because every row passed the checks.
    EXPECT_EQ(w->hoja().marcas(), 0);
}

TEST_F(ImportarDatos, BlankVoterKeyInRowTwoImportsNothing) {
    FilaPlantilla fila = FilaValida("NUEVO0000000000001");
    // A key of only spaces in the first data row leaves nothing to import: the run still reports
    // success but stores no person and no assignment.
    fila["A"] = QStringLiteral("   ");
    importar(plantilla({fila, FilaValida("NUEVO0000000000002")}));

    EXPECT_EQ(informes(), QStringList{kExito});
    EXPECT_EQ(Cuenta("master_personal"), 1);
    EXPECT_EQ(Cuenta("activ_asignaciones"), 0);
}

// Dropping column P and writing a single space in AB both count as empty. One bad row stops the
// whole import, so even the valid first row is not stored and no municipality is added.
TEST_F(ImportarDatos, EmptyLocalityAndMunicipalityAreMarkedYellowInTheSavedWorkbook) {
    FilaPlantilla sinLocalidad = FilaValida("NUEVO0000000000001");
    sinLocalidad.erase("P");
    FilaPlantilla sinMunicipio = FilaValida("NUEVO0000000000002");
    sinMunicipio["AB"] = QStringLiteral(" ");
    const QString ruta = plantilla({FilaValida("NUEVO0000000000003"), sinLocalidad, sinMunicipio});
    importar(ruta);

    ASSERT_EQ(informes().size(), 2);
    EXPECT_EQ(informes()[0], kNoContinuar);
    EXPECT_EQ(informes()[1], "Las celdas marcadas se guardaron en el libro: " + ruta);
    EXPECT_EQ(Cuenta("master_personal"), 1);
    EXPECT_EQ(Cuenta("master_municipios"), 2);
    // Data starts at sheet row 2, so the second and third data rows are rows 3 and 4.
    EXPECT_EQ(w->hoja().marcas(), 2);
    EXPECT_EQ(w->hoja().marca(3, importar::kLocalidad), 2);
    EXPECT_EQ(w->hoja().marca(4, importar::kMunicipio), 2);

    // The marks are saved into the chosen workbook itself: marked cells get a yellow fill with
    // black Arial text, unmarked cells keep no fill, and the values and the second sheet are kept.
    workbook::Workbook guardado(ruta);
    workbook::Worksheet hoja = guardado.sheet(0);
    const workbook::CellFormat amarilla{QStringLiteral("Arial"), 0x000000u, 0xFFFF00u};
    EXPECT_EQ(hoja.format("P3"), amarilla);
    EXPECT_EQ(hoja.format("AB4"), amarilla);
    EXPECT_FALSE(hoja.format("P2").fill.has_value());
    EXPECT_EQ(hoja.value("A3").toText(), "NUEVO0000000000001");
    EXPECT_EQ(guardado.sheetNames(), (QStringList{"Plantilla", "Notas"}));
    EXPECT_EQ(guardado.sheet(1).value("A1").toText(), "Plantilla de prueba");
}

TEST_F(ImportarDatos, LegacyWorkbookKeepsItsMarksInAnXlsxCopy) {
    FilaPlantilla sinLocalidad = FilaValida("NUEVO0000000000001");
    sinLocalidad.erase("P");
    const QString ruta = carpeta.filePath("plantilla.xls");
    EscribirPlantillaXls(ruta, {sinLocalidad, FilaValida("NUEVO0000000000002")});
    // For a legacy .xls, savePath names an .xlsx copy; the marks and the report go to that copy,
    // as read back below.
    const QString copia = workbook::Workbook(ruta).savePath();
    ASSERT_TRUE(copia.endsWith(".xlsx"));
    importar(ruta);

    ASSERT_EQ(informes().size(), 2);
    EXPECT_EQ(informes()[0], kNoContinuar);
    EXPECT_EQ(informes()[1],
              "Las celdas marcadas se guardaron en una copia del libro en formato .xlsx: " + copia);
    EXPECT_EQ(Cuenta("master_personal"), 1);
    workbook::Workbook marcado(copia);
    EXPECT_EQ(marcado.sheet(0).format("P2").fill, 0xFFFF00u);
    EXPECT_EQ(marcado.sheet(0).value("A3").toText(), "NUEVO0000000000002");
}

// A validity year or birth-date number (or section) that is not a whole number used to
// stop the import halfway with the rows above it stored; now it is marked first.
struct CeldaIlegible {
    // The column letter and the value written there in place of the valid one.
    const char* columna;
    QVariant valor;
};

class CeldasIlegibles : public VentanaImportacion,
                        public testing::WithParamInterface<CeldaIlegible> {};

// Only the second data row is bad, yet the first is not stored either; the single mark lands on
// sheet row 3 of that column.
TEST_P(CeldasIlegibles, AreMarkedAndNothingIsStored) {
    FilaPlantilla mala = FilaValida("NUEVO0000000000002");
    const QString columna = QString::fromLatin1(GetParam().columna);
    mala[columna] = GetParam().valor;
    const QString ruta = plantilla({FilaValida("NUEVO0000000000001"), mala});
    importar(ruta);

    ASSERT_FALSE(informes().isEmpty());
    EXPECT_EQ(informes()[0], kNoContinuar);
    EXPECT_EQ(Cuenta("master_personal"), 1);
    EXPECT_EQ(w->hoja().marcas(), 1);
    workbook::Workbook guardado(ruta);
    EXPECT_EQ(guardado.sheet(0).format(columna + "3").fill, 0xFFFF00u);
}

// Blank text, words, a written date and a number with a letter prefix each count as unreadable in
// these number columns.
INSTANTIATE_TEST_SUITE_P(Columnas, CeldasIlegibles,
                         testing::Values(CeldaIlegible{"C", QStringLiteral("")},
                                         CeldaIlegible{"C", QStringLiteral("dos mil")},
                                         CeldaIlegible{"I", QStringLiteral("")},
                                         CeldaIlegible{"I", QStringLiteral("1/1/1990")},
                                         CeldaIlegible{"B", QStringLiteral("S44")}));

TEST_F(ImportarDatos, StoredVoterKeyIsNotAddedAgainButGetsItsAssignment) {
    // EXISTE000000000001 is the stored person with id 1: no new person is added, and the
    // assignment points at that id.
    importar(plantilla({FilaValida("EXISTE000000000001", "JUAN")}));

    EXPECT_EQ(informes(), QStringList{kExito});
    EXPECT_EQ(Cuenta("master_personal"), 1);
    EXPECT_EQ(Valor("select IdPersonal from activ_asignaciones where SINE = 'EXISTE000000000001'")
                  .toInt(),
              1);
    EXPECT_EQ(w->cxMemoDatos->toPlainText(), "1 EXISTE000000000001 JUAN PEREZ DIAZ Asignado");
}

TEST_F(ImportarDatos, VoterKeyRepeatedInTheSheetIsImportedOnce) {
    // The lowercase key with a trailing space matches the first row, so only one new person and a
    // single assignment result.
    importar(plantilla({FilaValida("NUEVO0000000000001"), FilaValida("nuevo0000000000001 ")}));

    EXPECT_EQ(informes(), QStringList{kExito});
    EXPECT_EQ(Cuenta("master_personal"), 2);
    EXPECT_EQ(Cuenta("activ_asignaciones"), 1);
}

TEST_F(ImportarDatos, MunicipalityIsMatchedByNameAcrossStates) {
    FilaPlantilla fila = FilaValida("NUEVO0000000000001");
    fila["AB"] = QStringLiteral("SAN JUAN"); // stored under PUEBLA
    importar(plantilla({fila}));

    // The name matches the stored municipality although it belongs to another state, so its id 2
    // is used and no third municipality is made.
    EXPECT_EQ(informes(), QStringList{kExito});
    EXPECT_EQ(Cuenta("master_municipios"), 2);
    EXPECT_EQ(
        Valor("select IdMunicipio from master_personal where SINE = 'NUEVO0000000000001'").toInt(),
        2);
}

TEST_F(ImportarDatos, NewNamesAreCreatedOnceWithKeysCodesAndTheRowsState) {
    // Both rows carry the same new names, and each name is created once, as the single
    // group_concat values show.
    std::vector<FilaPlantilla> filas;
    for (const char* ine : {"NUEVO0000000000001", "NUEVO0000000000002"}) {
        FilaPlantilla fila = FilaValida(QString::fromLatin1(ine));
        fila["Q"] = QStringLiteral("ZONA NUEVA");
        fila["AB"] = QStringLiteral("ACTOPAN");
        fila["AC"] = QStringLiteral("PUEBLA");
        fila["B"] = 1234;
        fila["P"] = QStringLiteral("EL ARENAL");
        fila["AA"] = QStringLiteral("42500");
        fila["Y"] = QStringLiteral("REINGRESO");
        fila["X"] = QStringLiteral("Reingreso");
        filas.push_back(fila);
    }
    importar(plantilla(filas));

    EXPECT_EQ(informes(), QStringList{kExito});
    // New ids follow the stored ones, and codes pad the id to a fixed width, so zone 2 becomes
    // ZON000002 and municipality 3 MUN000003; both take the row's state PUEBLA (id 2).
    EXPECT_EQ(Valor("select group_concat(concat_ws('|', IdZona, SCodigo, IdEstado)) from "
                    "activ_zonas where SDescripcion = 'ZONA NUEVA'")
                  .toString(),
              "2|ZON000002|2");
    EXPECT_EQ(Valor("select group_concat(concat_ws('|', IdMunicipio, SCodigo, IdEstado)) from "
                    "master_municipios where SDescripcion = 'ACTOPAN'")
                  .toString(),
              "3|MUN000003|2");
    // Section 1234 is new (id 45) and belongs to the new municipality, and the new locality links
    // to both.
    EXPECT_EQ(Valor("select group_concat(concat_ws('|', IdSeccion, IdMunicipio)) from "
                    "activ_secciones where SSeccion = '1234'")
                  .toString(),
              "45|3");
    EXPECT_EQ(Valor("select group_concat(concat_ws('|', IdLocalidad, SCodigo, IdMunicipio, "
                    "IdSeccion)) from master_localidades where SLocalidad = 'EL ARENAL'")
                  .toString(),
              "2|LOC000002|3|45");
    // A new postal code uses the code itself as SCodigo, and a new motive takes its movement type
    // from column X.
    EXPECT_EQ(Valor("select group_concat(concat_ws('|', SCodigo, SCodigoPostal)) from "
                    "master_codigo_postal where SCodigoPostal = '42500'")
                  .toString(),
              "42500|42500");
    EXPECT_EQ(Valor("select group_concat(concat_ws('|', IdMotivo, SCodigo, ETipoMovimiento)) "
                    "from activ_motivos where sDescripcion = 'REINGRESO'")
                  .toString(),
              "2|MOT000002|Reingreso");
    EXPECT_EQ(Valor("select group_concat(distinct IdZona) from activ_asignaciones").toString(),
              "2");
    // People codes use seven digits: PER0000002 for id 2.
    EXPECT_EQ(Valor("select group_concat(SCodigo order by IdPersonal) from master_personal "
                    "where IdPersonal > 1")
                  .toString(),
              "PER0000002,PER0000003");
}

TEST_F(ImportarDatos, UnknownLeaderNameLeavesTheLeaderEmpty) {
    FilaPlantilla fila = FilaValida("NUEVO0000000000001");
    // Column T names the leader and finds no one, while the name in U resolves, giving coordinator
    // 1.
    fila["T"] = QStringLiteral("NADIE CONOCIDO");
    fila["U"] = QStringLiteral("GARCIA LOPEZ JUAN");
    importar(plantilla({fila}));

    EXPECT_EQ(informes(), QStringList{kExito});
    // No leader: the column's "none" (0; null would mean the same).
    EXPECT_EQ(Valor("select coalesce(IdLider, 0) from activ_asignaciones").toInt(), 0);
    EXPECT_EQ(Valor("select IdCoordinador from activ_asignaciones").toInt(), 1);
}

// The writing passes form one transaction: a cancel (or any failure) halfway through the
// assignments leaves neither the people nor the names created for them.
TEST_F(ImportarDatos, CancellingHalfwayStoresNothing) {
    // Drives ImportacionDatos directly instead of through the window, in this order: read the
    // sheet, create the queries, open them on the shared connection, check the cells, import the
    // rows.
    std::vector<FilaPlantilla> filas;
    for (int i = 0; i < 6; ++i) {
        FilaPlantilla fila = FilaValida(QStringLiteral("NUEVO%1").arg(i, 13, 10, QChar(u'0')));
        fila["Q"] = QStringLiteral("ZONA NUEVA");
        fila["P"] = QStringLiteral("LOCALIDAD NUEVA");
        filas.push_back(fila);
    }
    const QString ruta = plantilla(filas);
    workbook::Workbook libro(ruta);
    const importar::HojaDatos hoja = importar::HojaDatos::Leer(libro.sheet(0), 29);
    QStringList memo;
    importar::AvisosImportacion avisos;
    avisos.agregarMemo = [&memo](const QString& linea) { memo << linea; };
    avisos.limpiarMemo = [&memo] { memo.clear(); };
    importar::ImportacionDatos importacion(hoja, avisos);
    importacion.CrearConsultas();
    importacion.AbrirConsultas(data::connection().Uconnection);

    // Stubs that record the position and the maximum and ignore showing and repainting.
    struct Barra : data::ProgressBar {
        int position() const override { return posicion; }
        void setPosition(int p) override { posicion = p; }
        void setMaximum(int m) override { maximo = m; }
        void setVisible(bool) override {}
        void repaint() override {}
        int posicion = 0;
        int maximo = 0;
    } barra;
    struct Etiqueta : data::ProgressLabel {
        void setVisible(bool) override {}
        void repaint() override {}
    } etiqueta;
    int preguntas = 0;
    // The cancel callback answers no to the first fifteen questions and yes from the sixteenth on;
    // the test expects that to fall inside the assignments pass after three rows, as the three
    // memo lines confirm.
    importar::Progreso progreso{barra, etiqueta, [&preguntas] { return ++preguntas > 6 + 6 + 3; }};
    ASSERT_TRUE(importacion.RevisarCeldas(progreso));
    // The bar's maximum is the number of data rows, six.
    EXPECT_EQ(barra.maximo, 6);
    try {
        importacion.ImportarFilas(progreso);
        FAIL() << "the import went on after the cancel";
    } catch (const data::Exception& e) {
        EXPECT_EQ(e.message(), "Proceso Cancelado por el Usuario.");
        EXPECT_EQ(data::errorKind(e), "Exception");
    }
    EXPECT_EQ(memo.size(), 3); // the assignments of three rows were written, then undone
    // After the rollback, the zone and locality tables each hold only the one row they had before.
    EXPECT_EQ(Cuenta("master_personal"), 1);
    EXPECT_EQ(Cuenta("activ_asignaciones"), 0);
    EXPECT_EQ(Cuenta("activ_zonas"), 1);
    EXPECT_EQ(Cuenta("master_localidades"), 1);
}

class RespuestaNegativa : public VentanaImportacion,
                          public testing::WithParamInterface<platform::Answer> {};

// After the file, the confirmation question gets No or Cancel; both end like a user cancel, with
// the button enabled again and the progress panel hidden.
TEST_P(RespuestaNegativa, CancelsTheImportAsAPlainError) {
    guion.dialogos().answerFile(plantilla({FilaValida("NUEVO0000000000001")}));
    if (GetParam() == platform::Answer::No)
        guion.dialogos().answerNo();
    else
        guion.dialogos().answerCancel();
    w->cxImportar->click();

    EXPECT_EQ(informes(), QStringList{"Exception   Proceso Cancelado por el Usuario."});
    EXPECT_EQ(Cuenta("master_personal"), 1);
    EXPECT_TRUE(w->cxImportar->isEnabled());
    EXPECT_FALSE(w->pnlProgreso->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Respuestas, RespuestaNegativa,
                         testing::Values(platform::Answer::No, platform::Answer::Cancel));

TEST_F(ImportarDatos, MissingFileIsRefusedAndACancelledDialogKeepsThePath) {
    // A path that doesn't exist only raises a warning and imports nothing.
    guion.dialogos().answerFile(carpeta.filePath("no_existe.xlsx"));
    w->cxImportar->click();
    EXPECT_EQ(guion.dialogos().texts(platform::DialogKind::Warning),
              QStringList{"El archivo seleccionado es incorrecto, verifique esto e intente de "
                          "nuevo."});

    // Cancelling the dialog imports the path already chosen.
    const QString ruta = plantilla({FilaValida("NUEVO0000000000001")});
    w->tsArchivo->setText(ruta);
    // Cancel closes the file dialog, and Yes answers the confirmation.
    guion.dialogos().answerCancel().answerYes();
    w->cxImportar->click();
    EXPECT_EQ(informes(), QStringList{kExito});
    EXPECT_EQ(Cuenta("master_personal"), 2);
}

TEST_F(ImportarDatos, DamagedWorkbookIsReportedThroughTheErrorCatalogue) {
    const QString ruta = carpeta.filePath("danado.xlsx");
    {
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("esto no es un libro");
    }
    guion.dialogos().answerFile(ruta);
    w->cxImportar->click();

    EXPECT_EQ(Cuenta("master_personal"), 1);
    // EXPECT_GE rather than EXPECT_EQ, since the catalogue may hold earlier entries with the same
    // form and description.
    EXPECT_GE(Valor("select count(*) from catalogodeerrores where sFormulario = 'Al generar "
                    "ambiente de EXCEL para levantamiento de información' and sDescripcion = "
                    "'Al intentar modificar atributos de EXCEL'")
                  .toInt(),
              1);
    EXPECT_FALSE(guion.dialogos().shown().isEmpty());
}

} // namespace
} // namespace orva::test
