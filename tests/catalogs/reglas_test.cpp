// The rules of the catalog windows that only some of them have: save checks in order,
// the two ways a refused delete ends, the preselected parents, which parents the lists
// offer, Enter, two workstations adding at once, the module rights, a save the server
// refuses, and the parent names the grid takes from a lookup list.
#include "catalogotest.h"

#include "catalogs/listas.h"
#include "catalogs/modelocatalogo.h"
#include "catalogs/paneldatos.h"
#include "catalogs/registro.h"
#include "catalogs/tabla.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "platform/editors/dblookup.h"
#include "platform/focus/editorfocus.h"
#include "platform/grid/gridview.h"
#include "platform/report/reportpresenter.h"
#include "platform/report/reporttemplate.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/comandos.h"
#include "shell/ventanas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orva;
using platform::DialogKind;

namespace {

// This is one database name for the whole suite. It is built once in SetUpTestSuite, and each
// test's fixture attaches to it through the constructor.
const std::string kBase = "catalogs_reglas";

class ReglasTest : public test::CatalogoTest {
protected:
    ReglasTest() : CatalogoTest(kBase) {}
    static void SetUpTestSuite() { CrearBase(kBase); }

    // These helpers press the same Add, Aceptar and Cancelar buttons a clerk would, so each test
    // goes through the window's real handlers.
    static void agregar(catalogs::TfrmCatalogo* v) { v->FrmBarraSuperior1->btnAdd->click(); }
    static void aceptar(catalogs::TfrmCatalogo* v) {
        v->PanelDatos->FrmBarraInferior1->btnPost->click();
    }
    static void cancelar(catalogs::TfrmCatalogo* v) {
        v->PanelDatos->FrmBarraInferior1->btnCancel->click();
    }
    // Rows are counted on the server with a direct query, apart from whatever the window's dataset
    // holds.
    int filas(const QString& tabla) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
    }
    // The last log entry is read with QList::value, so an empty log gives an empty string rather
    // than an out-of-range read.
    QString ultimaBitacora() { return bitacora().value(bitacora().size() - 1); }
};

// Save checks ---------------------------------------------------------------------------------

struct CasoValidacion {
    // Each case is one save attempt: the window, the table it writes to, what is typed first, and
    // the single message and focused editor expected.
    const char* forma;
    const char* tabla;
    test::Valores valores; ///< typed before saving; null empties a preselected list
    const char* mensaje;
    const char* foco; ///< field of the editor focused
};

// This gives gtest a readable label for each case in failure output: the form and its message.
std::ostream& operator<<(std::ostream& os, const CasoValidacion& c) {
    return os << c.forma << ": " << c.mensaje;
}

// A null QVariant placed in a case's values empties a list the window had preselected.
const QVariant kNinguno;

// Within each window the cases fill one more field each time, which shows the order of the checks.
// In frmLocalidades the order is municipio, then zona, then sección, then name. In frmMunicipios
// and frmSecciones the name is checked before the parent list. In frmEstados a name of only blanks
// fails the same way as an empty name.
const CasoValidacion validaciones[] = {
    {"frmLocalidades", "master_localidades", {}, "Debes seleccionar el Municipio", "IdMunicipio"},
    {"frmLocalidades",
     "master_localidades",
     {{"IdMunicipio", 1}},
     "Debes seleccionar una Zona",
     "IdZona"},
    {"frmLocalidades",
     "master_localidades",
     {{"IdMunicipio", 1}, {"IdZona", 1}},
     "Debes seleccionar una Sección",
     "IdSeccion"},
    {"frmLocalidades",
     "master_localidades",
     {{"IdMunicipio", 1}, {"IdZona", 1}, {"IdSeccion", 1}},
     "Campo de localidad Vacio",
     "SLocalidad"},
    {"frmEstados", "master_estado", {{"IdPais", kNinguno}}, "Debes seleccionar un Pais", "IdPais"},
    {"frmEstados", "master_estado", {}, "Coloca un nombre valido en Estado", "SEstado"},
    {"frmEstados",
     "master_estado",
     {{"SEstado", "   "}},
     "Coloca un nombre valido en Estado",
     "SEstado"},
    {"frmZonas",
     "activ_zonas",
     {{"IdEstado", kNinguno}},
     "Debes seleccionar un Estado",
     "IdEstado"},
    {"frmZonas", "activ_zonas", {}, "Coloca una Zona Valida", "SDescripcion"},
    {"frmMunicipios",
     "master_municipios",
     {{"IdEstado", kNinguno}},
     "Coloca nombre Valido",
     "SDescripcion"},
    {"frmMunicipios",
     "master_municipios",
     {{"IdEstado", kNinguno}, {"SDescripcion", "ACTOPAN"}},
     "Debes seleccionar una Estado",
     "IdEstado"},
    {"frmSecciones", "activ_secciones", {}, "Coloca en nombre de la Sección", "SSeccion"},
    {"frmSecciones",
     "activ_secciones",
     {{"SSeccion", "0500"}},
     "Debes seleccionar un municipio",
     "IdMunicipio"},
    {"frmCodigosPostales", "master_codigo_postal", {}, "Escribe un Codigo Postal", "SCodigoPostal"},
    {"frmCargos", "activ_cargos", {}, "Campo de cargo Vacio", "SDescripcion"},
};

class ValidacionTest : public ReglasTest, public testing::WithParamInterface<CasoValidacion> {};

// Row and log counts are taken before the window opens, so the checks below can prove the refused
// save wrote nothing to the table or the log.
TEST_P(ValidacionTest, OnlyTheFirstFailingCheckSpeaksAndTheRowStaysInEditing) {
    const CasoValidacion& c = GetParam();
    const QString tabla = QString::fromUtf8(c.tabla);
    const int antes = filas(tabla);
    const int registros = bitacora().size();
    catalogs::TfrmCatalogo* v = abrir(QString::fromUtf8(c.forma));
    ASSERT_NE(v, nullptr);
    agregar(v);
    llenar(*v, c.valores);
    aceptar(v);

    // The ASSERT stops the test before last() is read if no dialog was shown, and it also proves a
    // failing check shows exactly one message.
    ASSERT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_EQ(guion.dialogos().last().kind, DialogKind::Message);
    EXPECT_EQ(guion.dialogos().last().text, QString::fromUtf8(c.mensaje));
    // Focus must land on the editor for the field that failed, as named in the case.
    EXPECT_EQ(QApplication::focusWidget(), v->editor(QString::fromUtf8(c.foco)));
    EXPECT_TRUE(v->PanelDatos->isVisible());
    EXPECT_EQ(v->uDatos->state(), data::Dataset::State::Insert);
    EXPECT_EQ(v->sOpcion, QStringLiteral("Agrega"));
    EXPECT_EQ(filas(tabla), antes);
    EXPECT_EQ(bitacora().size(), registros);

    // After cancelling, the dataset must be back to browsing with nothing queued, and its row
    // count must equal the server count taken before the add.
    cancelar(v);
    EXPECT_FALSE(v->PanelDatos->isVisible());
    EXPECT_EQ(v->uDatos->state(), data::Dataset::State::Browse);
    EXPECT_FALSE(v->uDatos->updatesPending());
    EXPECT_TRUE(v->sOpcion.isEmpty());
    EXPECT_EQ(v->uDatos->recordCount(), antes);
}

INSTANTIATE_TEST_SUITE_P(Catalogos, ValidacionTest, testing::ValuesIn(validaciones));

// Deletes -------------------------------------------------------------------------------------

TEST_F(ReglasTest, ZoneUsedByALocalityIsRefusedWithTheWarningStaysAndIsNotLogged) {
    // Zone 1 is expected to be in use by a locality in the seeded base, so the server refuses its
    // delete.
    catalogs::TfrmCatalogo* v = abrir(QStringLiteral("frmZonas"));
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->uDatos->locate(QStringLiteral("IdZona"), 1));
    const int registros = bitacora().size();
    // The Yes answer is queued before the click, so the confirm the delete asks is answered
    // without a person.
    guion.dialogos().answerYes();
    v->FrmBarraSuperior1->btnDelete->click();

    const QList<platform::ShownDialog>& vistos = guion.dialogos().shown();
    // Exactly two dialogs appear, the confirm and then the refusal warning. A third dialog or a
    // missing warning fails here.
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0].kind, DialogKind::Confirm);
    EXPECT_EQ(vistos[1].kind, DialogKind::Warning);
    EXPECT_EQ(vistos[1].text, QStringLiteral("No se puede eliminar la zona porque está "
                                             "relacionada con otros registros."));
    // The server refused: the log records nothing, and the row stays selected.
    EXPECT_EQ(bitacora().size(), registros);
    EXPECT_EQ(v->uDatos->fieldByName(QStringLiteral("IdZona")).asInteger(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM activ_zonas WHERE IdZona = 1")).toInt(),
              1);
    // Nothing may stay queued in the dataset after the refusal, and the grid still shows every
    // server row.
    EXPECT_FALSE(v->uDatos->updatesPending());
    EXPECT_TRUE(v->uDatos->locate(QStringLiteral("IdZona"), 1));
    EXPECT_EQ(v->uDatos->recordCount(), filas(QStringLiteral("activ_zonas")));
}

// For a party, only part of the warning text is compared.
TEST_F(ReglasTest, PartyUsedByACandidateIsRefusedInSpanishAndNoLog) {
    catalogs::TfrmCatalogo* v = abrir(QStringLiteral("frmPartidos"));
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->uDatos->locate(QStringLiteral("IdPartido"), 1));
    const int registros = bitacora().size();
    guion.dialogos().answerYes();
    v->FrmBarraSuperior1->btnDelete->click();

    const QList<platform::ShownDialog>& vistos = guion.dialogos().shown();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[1].kind, DialogKind::Warning);
    EXPECT_TRUE(vistos[1].text.contains(QStringLiteral("relacionado con otros registros")))
        << vistos[1].text.toStdString();
    // The refused row stays selected.
    EXPECT_EQ(v->uDatos->fieldByName(QStringLiteral("IdPartido")).asInteger(), 1);
    EXPECT_EQ(bitacora().size(), registros);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM activ_partidos WHERE IdPartido = 1")).toInt(),
        1);
    EXPECT_TRUE(v->uDatos->locate(QStringLiteral("IdPartido"), 1));
}

// Each table is emptied first, using the table name the catalog definition gives for the form.
// Delete on an empty grid must then show no dialog at all, not even the confirm, and write no log.
TEST_F(ReglasTest, DeleteWithAnEmptyGridAsksNothing) {
    for (const char* forma : {"frmTiposApoyos", "frmStructuras"}) {
        SCOPED_TRACE(forma);
        const QString tabla = catalogs::BuscarCatalogo(QString::fromLatin1(forma)).tabla;
        ejecutar(QStringLiteral("DELETE FROM %1").arg(tabla));
        catalogs::TfrmCatalogo* v = abrir(QString::fromLatin1(forma));
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(v->uDatos->recordCount(), 0);
        const int registros = bitacora().size();
        v->FrmBarraSuperior1->btnDelete->click();
        EXPECT_TRUE(guion.dialogos().shown().isEmpty());
        EXPECT_EQ(bitacora().size(), registros);
    }
}

// With No queued, only the confirm appears, and neither the server nor the grid loses a row.
TEST_F(ReglasTest, AnsweringNoDeletesNothing) {
    catalogs::TfrmCatalogo* v = abrir(QStringLiteral("frmCargos"));
    ASSERT_NE(v, nullptr);
    const int antes = filas(QStringLiteral("activ_cargos"));
    guion.dialogos().answerNo();
    v->FrmBarraSuperior1->btnDelete->click();
    EXPECT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_EQ(filas(QStringLiteral("activ_cargos")), antes);
    EXPECT_EQ(v->uDatos->recordCount(), antes);
}

// Preselected parents -------------------------------------------------------------------------

struct CasoInicial {
    // The case holds the list field, the key expected in it after Add, and the text that list must
    // show for that key.
    const char* forma;
    const char* campo;
    int llave;
    const char* nombre;
};

std::ostream& operator<<(std::ostream& os, const CasoInicial& c) {
    return os << c.forma;
}

class InicialTest : public ReglasTest, public testing::WithParamInterface<CasoInicial> {};

// After Add, the parent is checked in two places: the lookup editor (its key and visible text) and
// the record itself, which must carry the same key.
TEST_P(InicialTest, NewRowStartsWithItsParentChosen) {
    const CasoInicial& c = GetParam();
    catalogs::TfrmCatalogo* v = abrir(QString::fromUtf8(c.forma));
    ASSERT_NE(v, nullptr);
    agregar(v);
    auto* lista = qobject_cast<platform::DbLookup*>(v->editor(QString::fromUtf8(c.campo)));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->editorValue().toInt(), c.llave);
    EXPECT_EQ(lista->currentText(), QString::fromUtf8(c.nombre));
    EXPECT_EQ(v->uDatos->value(QString::fromUtf8(c.campo)).toInt(), c.llave);
    cancelar(v);
}

// The expected keys and names are 71 with MÉXICO for a state's country, and 53 with HIDALGO for
// the state of a zone or municipio.
INSTANTIATE_TEST_SUITE_P(Catalogos, InicialTest,
                         testing::Values(CasoInicial{"frmEstados", "IdPais", 71, "MÉXICO"},
                                         CasoInicial{"frmZonas", "IdEstado", 53, "HIDALGO"},
                                         CasoInicial{"frmMunicipios", "IdEstado", 53, "HIDALGO"}));

// Which parents the lists offer -----------------------------------------------------------------

struct CasoLista {
    const char* forma;
    const char* campo; ///< the list's field, also the key of the parent table
    const char* tabla; ///< the parent table, given an inactive row 80
    const char* alta;  ///< the columns of that row besides its key and EActivo
    bool soloActivos;  ///< the list leaves inactive parents out
};

std::ostream& operator<<(std::ostream& os, const CasoLista& c) {
    return os << c.forma << "." << c.campo;
}

class ListaTest : public ReglasTest, public testing::WithParamInterface<CasoLista> {};

TEST_P(ListaTest, InactiveParentsAreOfferedOnlyWhereTheListIsNotRestricted) {
    const CasoLista& c = GetParam();
    const QString tabla = QString::fromUtf8(c.tabla);
    const QString campo = QString::fromUtf8(c.campo);
    // The SET form places key 80 and EActivo 'No' before the case's own columns. For example, the
    // first case becomes INSERT INTO master_municipios SET IdMunicipio = 80, EActivo = 'No',
    // IdEstado = 53, SDescripcion = 'APAN'.
    ejecutar(QStringLiteral("INSERT INTO %1 SET %2 = 80, EActivo = 'No', %3")
                 .arg(tabla, campo, QString::fromUtf8(c.alta)));
    catalogs::TfrmCatalogo* v = abrir(QString::fromUtf8(c.forma));
    ASSERT_NE(v, nullptr);
    data::Dataset* lista = v->lista(campo);
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isActive());
    // Row 80 is found in the list only where the list is not restricted to active parents.
    EXPECT_EQ(lista->locate(campo, 80), !c.soloActivos);
    // The filter starts with a space because it is appended directly after the table name.
    const QString filtro = c.soloActivos ? QStringLiteral(" WHERE EActivo = 'Si'") : QString();
    EXPECT_EQ(lista->recordCount(),
              valor(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(tabla, filtro)).toInt());
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    // Row 80 is removed again so later tests in this base do not see the extra parent.
    ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = 80").arg(tabla, campo));
}

// frmLocalidades restricts all three of its lists to active parents. frmSecciones, frmZonas and
// frmCampanias offer inactive ones too.
INSTANTIATE_TEST_SUITE_P(
    Catalogos, ListaTest,
    testing::Values(CasoLista{"frmLocalidades", "IdMunicipio", "master_municipios",
                              "IdEstado = 53, SDescripcion = 'APAN'", true},
                    CasoLista{"frmLocalidades", "IdSeccion", "activ_secciones",
                              "IdMunicipio = 1, SSeccion = '0880'", true},
                    CasoLista{"frmLocalidades", "IdZona", "activ_zonas",
                              "IdEstado = 53, SDescripcion = 'ZONA CERRADA'", true},
                    CasoLista{"frmSecciones", "IdMunicipio", "master_municipios",
                              "IdEstado = 53, SDescripcion = 'APAN'", false},
                    CasoLista{"frmZonas", "IdEstado", "master_estado",
                              "IdPais = 71, SEstado = 'YUCATAN'", false},
                    CasoLista{"frmCampanias", "IdZona", "activ_zonas",
                              "IdEstado = 53, SDescripcion = 'ZONA CERRADA'", false}));

// Enter ---------------------------------------------------------------------------------------

struct CasoEnter {
    // Each case describes one window: the editor Add focuses, and where Return moves focus on.
    const char* forma;
    const char* foco; ///< the editor the add focuses (the name, or the first list)
    bool avanza;      ///< Enter in the data panel moves on
    bool enLaVentana; ///< and anywhere in the window too (attached when shown)
};

std::ostream& operator<<(std::ostream& os, const CasoEnter& c) {
    return os << c.forma;
}

class EnterTest : public ReglasTest, public testing::WithParamInterface<CasoEnter> {};

TEST_P(EnterTest, EnterMovesOnOnlyInTheWindowsThatHaveIt) {
    const CasoEnter& c = GetParam();
    catalogs::TfrmCatalogo* v = abrir(QString::fromUtf8(c.forma));
    ASSERT_NE(v, nullptr);

    // Outside the data panel: the grid's find box.
    QLineEdit* buscar = v->cxGrid->findEdit();
    // Return is first pressed in the grid's find box, outside the data panel. Focus leaves the box
    // only in windows whose whole-window Enter is attached.
    buscar->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), buscar);
    QTest::keyClick(buscar, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget() != buscar, c.enLaVentana);

    agregar(v);
    QWidget* foco = v->editor(QString::fromUtf8(c.foco));
    ASSERT_NE(foco, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), foco);
    // The focused editor shows the default highlight exactly in the windows where Enter advances,
    // so the highlight and the behaviour are checked together.
    const QColor fondo = foco->palette().color(QPalette::Base);
    EXPECT_EQ(fondo == platform::EditorFocus::defaultHighlight(), c.avanza);
    QTest::keyClick(foco, Qt::Key_Return);
    if (c.avanza) {
        EXPECT_NE(QApplication::focusWidget(), foco);
        EXPECT_TRUE(v->PanelDatos->isAncestorOf(QApplication::focusWidget()));
        // Once Return has moved focus on, the editor it left goes back to a white background.
        EXPECT_EQ(foco->palette().color(QPalette::Base), QColor(Qt::white));
    } else {
        EXPECT_EQ(QApplication::focusWidget(), foco);
    }
    // Return never posts the row: the dataset stays inserting and no dialog is shown, whichever
    // way the case goes.
    EXPECT_EQ(v->uDatos->state(), data::Dataset::State::Insert);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    cancelar(v);
}

// Only frmMunicipios, frmSecciones and frmMotivos move on anywhere in the window. frmEstados,
// frmZonas and frmLocalidades move on only inside the data panel.
INSTANTIATE_TEST_SUITE_P(
    Catalogos, EnterTest,
    testing::Values(CasoEnter{"frmEstados", "SEstado", true, false},
                    CasoEnter{"frmZonas", "SDescripcion", true, false},
                    CasoEnter{"frmMunicipios", "SDescripcion", true, true},
                    CasoEnter{"frmSecciones", "SSeccion", true, true},
                    CasoEnter{"frmLocalidades", "IdMunicipio", true, false},
                    CasoEnter{"frmCodigosPostales", "SCodigoPostal", false, false},
                    CasoEnter{"frmCargos", "SDescripcion", false, false},
                    CasoEnter{"frmStructuras", "SDescripcion", false, false},
                    CasoEnter{"frmPartidos", "SNombre", false, false},
                    CasoEnter{"frmCandidatos", "SNombre", false, false},
                    CasoEnter{"frmCampanias", "SDescripcion", false, false},
                    CasoEnter{"frmMotivos", "sDescripcion", true, true},
                    CasoEnter{"frmGradoDeEstudios", "sDescripcion", false, false},
                    CasoEnter{"frmEstadoCivil", "SDescripcion", false, false},
                    CasoEnter{"frmTiposApoyos", "SConcepto", false, false}));

// Two workstations ----------------------------------------------------------------------------

struct CasoEstaciones {
    // The case holds the table, its key column, its name column, the prefix of its SCodigo values,
    // and the values both windows fill.
    const char* forma;
    const char* tabla;
    const char* llave;
    const char* nombre;
    const char* prefijo;
    test::Valores comunes; ///< what both fill besides the name
};

std::ostream& operator<<(std::ostream& os, const CasoEstaciones& c) {
    return os << c.forma;
}

class EstacionesTest : public ReglasTest, public testing::WithParamInterface<CasoEstaciones> {
protected:
    // This reads one column from the row whose name column equals nombre, with both names pasted
    // into the SQL text.
    QVariant de(const char* columna, const QString& nombre) {
        const CasoEstaciones& c = GetParam();
        return valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                         .arg(QString::fromUtf8(columna), QString::fromUtf8(c.tabla),
                              QString::fromUtf8(c.nombre), nombre));
    }
};

// Both windows run on the program's one connection, as two workstations would each on
// their own; the third add is raced by a row saved through a second real connection.
TEST_P(EstacionesTest, AddsStartedTogetherGetDistinctKeysAndCodes) {
    const CasoEstaciones& c = GetParam();
    const QString forma = QString::fromUtf8(c.forma);
    const QString llave = QString::fromUtf8(c.llave);
    const QString nombre = QString::fromUtf8(c.nombre);
    // Both windows are created on the same form, so two adds can be open at once.
    catalogs::TfrmCatalogo* a = crear(forma);
    catalogs::TfrmCatalogo* b = crear(forma);
    agregar(a);
    agregar(b);
    // Both adds propose the same key and code, because neither has been saved yet.
    const qlonglong k = a->uDatos->value(llave).toLongLong();
    const QString folio = a->uDatos->value(QStringLiteral("SCodigo")).toString();
    EXPECT_EQ(b->uDatos->value(llave).toLongLong(), k);
    EXPECT_EQ(b->uDatos->value(QStringLiteral("SCodigo")).toString(), folio);

    test::Valores va = c.comunes, vb = c.comunes;
    va[nombre] = QStringLiteral("PRIMERA ESTACION");
    vb[nombre] = QStringLiteral("SEGUNDA ESTACION");
    llenar(*a, va);
    llenar(*b, vb);
    // The second window saves first, so it keeps the proposed key and code; the first window must
    // then get the next ones.
    aceptar(b);
    aceptar(a);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    // A code is the prefix plus six zero-padded digits; for example, PAR with 7 gives PAR000007.
    const auto folioDe = [&](qlonglong n) {
        return QString::fromUtf8(c.prefijo) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    };
    // The number is parsed from the proposed code after its prefix; for example, PAR000003 gives n
    // = 3.
    const qlonglong n = folio.mid(static_cast<int>(strlen(c.prefijo))).toLongLong();
    EXPECT_EQ(de(c.llave, "SEGUNDA ESTACION").toLongLong(), k);
    EXPECT_EQ(de("SCodigo", "SEGUNDA ESTACION").toString(), folio);
    EXPECT_EQ(de(c.llave, "PRIMERA ESTACION").toLongLong(), k + 1);
    EXPECT_EQ(de("SCodigo", "PRIMERA ESTACION").toString(), folioDe(n + 1));

    // A new add in window a proposes k + 2. The row inserted straight into the table then takes k
    // + 2 and code n + 2 first, so the save of CUARTA must move on to k + 3 and n + 3.
    agregar(a);
    EXPECT_EQ(a->uDatos->value(llave).toLongLong(), k + 2);
    ejecutar(QStringLiteral("INSERT INTO %1 (%2, SCodigo, %3) VALUES (%4, '%5', 'TERCERA')")
                 .arg(QString::fromUtf8(c.tabla), llave, nombre)
                 .arg(k + 2)
                 .arg(folioDe(n + 2)));
    va[nombre] = QStringLiteral("CUARTA ESTACION");
    llenar(*a, va);
    aceptar(a);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    EXPECT_EQ(de(c.llave, "CUARTA ESTACION").toLongLong(), k + 3);
    EXPECT_EQ(de("SCodigo", "CUARTA ESTACION").toString(), folioDe(n + 3));
}

// Partidos needs only its name. Zonas also needs IdEstado 53 in both windows.
INSTANTIATE_TEST_SUITE_P(
    Catalogos, EstacionesTest,
    testing::Values(
        CasoEstaciones{"frmPartidos", "activ_partidos", "IdPartido", "SNombre", "PAR", {}},
        CasoEstaciones{
            "frmZonas", "activ_zonas", "IdZona", "SDescripcion", "ZON", {{"IdEstado", 53}}}));

// Rights --------------------------------------------------------------------------------------

TEST_F(ReglasTest, RightsAreAppliedAtShowAfterSaveAndAfterCancel) {
    Sesion(3, QStringLiteral("partidos")); // Partidos without Insertar
    catalogs::TfrmCatalogo* v = abrir(QStringLiteral("frmPartidos"));
    ASSERT_NE(v, nullptr);
    shell::TFrmBarraSuperior* barra = v->FrmBarraSuperior1;
    // The same button state is checked at three moments: when the window is shown, after a cancel,
    // and after a save. Add stays disabled while the other buttons stay enabled.
    const auto revisar = [&](const char* momento) {
        SCOPED_TRACE(momento);
        EXPECT_FALSE(barra->btnAdd->isEnabled());
        EXPECT_TRUE(barra->btnEdit->isEnabled());
        EXPECT_TRUE(barra->btnDelete->isEnabled());
        EXPECT_TRUE(barra->btnPrinter->isEnabled());
        EXPECT_TRUE(barra->btnExporta->isEnabled());
        EXPECT_TRUE(barra->btnRefresh->isEnabled());
    };
    revisar("al mostrar");
    ASSERT_TRUE(v->uDatos->locate(QStringLiteral("IdPartido"), 1));
    barra->btnEdit->click();
    // While a row is being edited, Edit is disabled. The checks after cancel and after save prove
    // it is enabled again with the rights still applied.
    EXPECT_FALSE(barra->btnEdit->isEnabled());
    cancelar(v);
    revisar("tras cancelar");
    barra->btnEdit->click();
    aceptar(v);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    revisar("tras guardar");
    // The log entry carries the action, the catalog, the code and the name of row 1.
    EXPECT_EQ(ultimaBitacora(), QStringLiteral("Edita Partido - Código: PAR000001 - PARTIDO AZUL"));
}

// A save the server refuses -------------------------------------------------------------------

TEST_F(ReglasTest, RefusedSaveKeepsWhatWasTypedAndCanBeSavedAfterwards) {
    // Zone 90 exists when the window opens, so the locality's zone list loads it and it can be
    // chosen.
    ejecutar(QStringLiteral("INSERT INTO activ_zonas (IdZona, SCodigo, IdEstado, SDescripcion) "
                            "VALUES (90, 'ZON000090', 53, 'ZONA EFIMERA')"));
    catalogs::TfrmCatalogo* v = abrir(QStringLiteral("frmLocalidades"));
    ASSERT_NE(v, nullptr);
    agregar(v);
    llenar(*v, {{"IdMunicipio", 1}, {"IdSeccion", 1}, {"IdZona", 90}, {"SLocalidad", "LA JOYA"}});
    // Gone on the server while the list still offers it.
    ejecutar(QStringLiteral("DELETE FROM activ_zonas WHERE IdZona = 90"));
    const int registros = bitacora().size();
    aceptar(v);

    // The server's refusal shows as a single Error dialog, in place of the window's own checks.
    ASSERT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_EQ(guion.dialogos().last().kind, DialogKind::Error);
    EXPECT_TRUE(guion.dialogos().last().text.contains(QStringLiteral("no existe en su catálogo")))
        << guion.dialogos().last().text.toStdString();
    EXPECT_TRUE(v->PanelDatos->isVisible());
    EXPECT_EQ(v->uDatos->state(), data::Dataset::State::Insert);
    // The refused row is not left queued, yet the panel, the insert state and the typed name all
    // remain for a second try.
    EXPECT_FALSE(v->uDatos->updatesPending());
    EXPECT_EQ(qobject_cast<QLineEdit*>(v->editor(QStringLiteral("SLocalidad")))->text(),
              QStringLiteral("LA JOYA"));
    EXPECT_EQ(v->uDatos->value(QStringLiteral("SLocalidad")).toString(), QStringLiteral("LA JOYA"));
    EXPECT_EQ(bitacora().size(), registros);

    // After the zone is switched to one that exists, the same row saves. The dialog count stays at
    // 1, so the second save showed nothing.
    llenar(*v, {{"IdZona", 1}});
    aceptar(v);
    EXPECT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_FALSE(v->PanelDatos->isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT IdZona FROM master_localidades WHERE SLocalidad = "
                                   "'LA JOYA'"))
                  .toInt(),
              1);
    EXPECT_TRUE(ultimaBitacora().startsWith(QStringLiteral("Agrega Localidad - Código: LOC")));
    EXPECT_TRUE(ultimaBitacora().endsWith(QStringLiteral(" - LA JOYA")));
}

// Print ---------------------------------------------------------------------------------------

TEST_F(ReglasTest, PrintSendsWhatTheGridShowsWithTheCatalogTitle) {
    // Reports are read from the resources folder in the source tree.
    platform::report::SetReportsFolder(QString::fromStdString(test::sourceDir()) +
                                       QStringLiteral("/resources/Reportes"));
    QString titulo;
    QStringList textos;
    // SetPresenter returns the presenter it replaces. That presenter is put back right after the
    // click, so the capture applies only to this print. The capture records the title and every
    // item text across all pages and bands.
    const platform::report::Presenter previo =
        platform::report::SetPresenter([&](const platform::report::PreparedReport& r) {
            titulo = r.title;
            for (const auto& pagina : r.pages)
                for (const auto& banda : pagina.bands)
                    for (const auto& item : banda.items)
                        textos << item.text;
        });
    catalogs::TfrmCatalogo* v = abrir(QStringLiteral("frmZonas"));
    ASSERT_NE(v, nullptr);
    v->FrmBarraSuperior1->btnPrinter->click();
    platform::report::SetPresenter(previo);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty()) << guion.dialogos().last().text.toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Catálogo de Zonas"));
    EXPECT_TRUE(textos.contains(QStringLiteral("ZONA CENTRO"))) << textos.join(u'|').toStdString();
    // The state name appears among the printed texts, so the report carries the same parent column
    // the grid shows.
    EXPECT_TRUE(textos.contains(QStringLiteral("HIDALGO"))) << textos.join(u'|').toStdString();
}

// Export --------------------------------------------------------------------------------------

TEST_F(ReglasTest, ExportWritesTheGridToTheChosenFile) {
    catalogs::TfrmCatalogo* v = abrir(QStringLiteral("frmZonas"));
    ASSERT_NE(v, nullptr);
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString archivo = carpeta.filePath(QStringLiteral("zonas.xls"));
    // The answers are consumed in order: the save-file dialog gets the path, and the confirm that
    // follows gets No. The file must then be non-empty.
    guion.dialogos().answerFile(archivo).answerNo();
    v->FrmBarraSuperior1->btnExporta->click();
    const QList<platform::ShownDialog>& vistos = guion.dialogos().shown();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(vistos[1].kind, DialogKind::Confirm);
    EXPECT_GT(QFileInfo(archivo).size(), 0);

    // The shown list is cleared so the cancelled export's dialogs are counted alone.
    guion.dialogos().clearShown();
    guion.dialogos().answerCancel();
    v->FrmBarraSuperior1->btnExporta->click();
    EXPECT_EQ(guion.dialogos().shown().size(), 1); // cancelled: nothing else
}

// Registration --------------------------------------------------------------------------------

TEST_F(ReglasTest, EveryCatalogCommandOfTheMainWindowOpensARegisteredWindow) {
    // Only submenu commands placed under dxOptCat are counted. Each one must name a registered
    // window and a form that BuscarCatalogo finds without throwing, and their count must equal the
    // size of the catalog table.
    int catalogos = 0;
    for (const shell::DefComando& c : shell::TablaComandos()) {
        if (c.lugar != shell::Lugar::Submenu || QLatin1String(c.contenedor) != "dxOptCat")
            continue;
        ++catalogos;
        const QString forma = QString::fromUtf8(c.ventana);
        EXPECT_TRUE(shell::VentanaRegistrada(forma)) << c.ventana;
        EXPECT_NO_THROW(catalogs::BuscarCatalogo(forma)) << c.ventana;
    }
    EXPECT_EQ(catalogos, catalogs::TablaCatalogos().size());
}

// Parent names from a lookup list -------------------------------------------------------------

TEST_F(ReglasTest, GridShowsTheParentNameFromTheListWhenTheRowsLackIt) {
    // This lookup list over master_estado is keyed by IdEstado and shows SEstado. It is loaded
    // once, before the loop, and both models share it.
    catalogs::DefLista estados{"IdEstado",
                               "master_estado",
                               catalogs::Carga::Consulta,
                               "IdEstado",
                               {},
                               "SEstado",
                               "Estado",
                               "Estado",
                               {}};
    catalogs::ListasCatalogo listas({estados});
    listas.Cargar();
    // Two queries are compared. Without a name column, the model adds an Estado column filled from
    // the list (3 selected columns + 1 = 4). When the query already has its own Estado, the row's
    // value is shown instead.
    for (const bool conNombre : {false, true}) {
        SCOPED_TRACE(conNombre ? "con nombre" : "sin nombre");
        data::Dataset filas(&data::connection().Uconnection);
        catalogs::ModeloCatalogo modelo(&filas, listas);
        filas.setSql(conNombre ? QStringLiteral("SELECT t.IdZona, t.IdEstado, t.SDescripcion, "
                                                "'NOMBRE PROPIO' AS Estado FROM activ_zonas t "
                                                "ORDER BY t.IdZona")
                               : QStringLiteral("SELECT IdZona, IdEstado, SDescripcion FROM "
                                                "activ_zonas ORDER BY IdZona"));
        filas.open();
        ASSERT_EQ(modelo.columnCount(), 4);
        EXPECT_EQ(
            modelo.headerData(3, Qt::Horizontal, platform::CursorModel::FieldNameRole).toString(),
            QStringLiteral("Estado"));
        EXPECT_EQ(modelo.data(modelo.index(0, 3)).toString(),
                  conNombre ? QStringLiteral("NOMBRE PROPIO") : QStringLiteral("HIDALGO"));

        // A grid with a single column bound only by the field name Estado must show the same text,
        // so the grid finds that column through the model's field name role.
        platform::GridView grid;
        grid.setModel(&modelo);
        platform::GridColumn columna;
        columna.fieldName = QStringLiteral("Estado");
        grid.setColumns({columna});
        EXPECT_EQ(grid.displayText(0, 0),
                  conNombre ? QStringLiteral("NOMBRE PROPIO") : QStringLiteral("HIDALGO"));
    }
}

} // namespace
