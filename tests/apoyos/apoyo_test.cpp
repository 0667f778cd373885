// The delivery window and its documents window, against a real database and the local
// S3-compatible server that checks signatures.
#include "apoyos/documentos.h"
#include "apoyosprueba.h"
#include "data/records.h"
#include "data/session.h"
#include "exchange/aws_s3.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbnumberedit.h"
#include "platform/grid/gridview.h"
#include "platform/progress/progressstrip.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/permisos.h"
#include "shell/ventanas.h"
#include "support/testdb.h"
#include "support/userinput.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

using namespace orva;
using platform::DialogKind;

namespace {

using Documentos = apoyos::TfrmApoyosDocumentos;

// Adds helpers to the delivery-window fixture for the documents window, the system log and plain
// HTTP fetches.
class Apoyos : public test::VentanaApoyos {
protected:
    /// Presses "Detalle"; `mirar` sees the documents window, filled, before it closes.
    void detalle(const std::function<void(Documentos&)>& mirar) {
        // The hook runs when the documents window opens. The queued reject closes that window once
        // its event loop takes over, so the click on "Detalle" returns. The hook is cleared
        // afterwards, and abierta shows that it really ran.
        bool abierta = false;
        w->setAlAbrirDocumentos([&](Documentos& documentos) {
            abierta = true;
            mirar(documentos);
            QTimer::singleShot(0, &documentos, &QDialog::reject);
        });
        w->FrmBarraSuperior1->btnDetalle->click();
        w->setAlAbrirDocumentos({});
        EXPECT_TRUE(abierta) << "no se abrió la ventana de documentos";
    }

    // Returns the first-column text of each top-level row, in the order the list shows them.
    static QStringList nombres(const Documentos& documentos) {
        QStringList lista;
        for (int i = 0; i < documentos.lvDocumentos->topLevelItemCount(); ++i)
            lista << documentos.lvDocumentos->topLevelItem(i)->text(0);
        return lista;
    }

    // An ASSERT here only ends elegir itself; the calling test goes on even when the name is
    // missing or appears twice.
    static void elegir(Documentos& documentos, const QString& nombre) {
        const QList<QTreeWidgetItem*> filas =
            documentos.lvDocumentos->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(filas.size(), 1) << nombre.toStdString();
        documentos.lvDocumentos->setCurrentItem(filas.first());
    }

    // Returns the newest log entry, taken as the one with the highest IdKardex.
    QString ultimaBitacora() {
        return test::Valor("SELECT SDescripcion FROM kardex_sistema ORDER BY IdKardex DESC "
                           "LIMIT 1")
            .toString();
    }

    /// Fetches an address with curl: the HTTP status, and the body in `cuerpo`.
    static int traer(const QString& direccion, std::string& cuerpo) {
        // With -s and -o, curl writes the body to a file and prints only the status given by -w.
        // Without -f, curl still exits with 0 on a 403, so fin is 0 and atoi turns "403" into 403.
        test::TempFolder carpeta("orva-curl");
        std::string salida;
        const int fin = test::runProgram({"curl", "-s", "-o", carpeta.file("cuerpo"), "-w",
                                          "%{http_code}", direccion.toStdString()},
                                         "", salida);
        EXPECT_EQ(fin, 0);
        cuerpo = test::fileExists(carpeta.file("cuerpo")) ? test::readFile(carpeta.file("cuerpo"))
                                                          : std::string();
        return std::atoi(salida.c_str());
    }
};

// The second delivery falls on the last day of the previous month, so it is outside the default
// range. Only the first one gets 1234.5. Once the range is widened, the footer reads $1,334.50,
// which puts the second delivery's amount at 100.
TEST_F(Apoyos, OpensOnTheCurrentMonthWithTheSumOfTheAmounts) {
    const QDate hoy = QDate::currentDate();
    test::VentanaApoyos::insertar(1, "apoyos/APOYO-1/");
    test::VentanaApoyos::insertar(2, "apoyos/APOYO-2/",
                                  data::FechaSQL(data::PrimerDiaMes().addDays(-1)));
    test::runSql(base(), "UPDATE activ_apoyos SET dMonto = 1234.5 WHERE IdApoyo = 1");
    abrir();
    EXPECT_EQ(w->cxFechaInicio->date(), QDate(hoy.year(), hoy.month(), 1));
    EXPECT_EQ(w->cxFechaFinal->date(), hoy);
    ASSERT_EQ(w->uApoyos.recordCount(), 1); // the delivery of last month is not listed
    platform::GridModel* modelo = w->cxGridViewApoyo->gridModel();
    EXPECT_EQ(modelo->footerText(w->cxGridViewApoyo->column("dMonto")), "$1,234.50");
    EXPECT_EQ(modelo->footerText(w->cxGridViewApoyo->column("SApoyoSolicitado")), "Total MXN");
    EXPECT_EQ(w->cxGridViewApoyo->displayText(0, w->cxGridViewApoyo->column("dMonto")),
              "$1,234.50");
    EXPECT_FALSE(w->PanelDatos->isVisible());
    // A wider range takes it in.
    w->cxFechaInicio->setDate(data::PrimerDiaMes().addMonths(-1));
    w->cxFiltro->click();
    EXPECT_EQ(w->uApoyos.recordCount(), 2);
    EXPECT_EQ(modelo->footerText(w->cxGridViewApoyo->column("dMonto")), "$1,334.50");
}

// The arguments of agregar land in IdPersonal and IdConcepto, as the assertions show. A type of 0
// is later stored as NULL.
TEST_F(Apoyos, FirstDeliveryOfAnEmptyTableTakesKeyOneAndItsFolder) {
    abrir();
    ASSERT_TRUE(w->uApoyos.isEmpty());
    agregar(2, 1, QStringLiteral("1500.50"), QStringLiteral("DESPENSA MENSUAL"));
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({"Registro guardado correctamente."}));
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM activ_apoyos").toInt(), 1);
    EXPECT_EQ(test::Valor("SELECT IdApoyo FROM activ_apoyos").toInt(), 1);
    EXPECT_EQ(test::Valor("SELECT URL_documentos FROM activ_apoyos").toString(), "apoyos/APOYO-1/");
    const QString codigo = test::Valor("SELECT SCodigo FROM activ_apoyos").toString();
    EXPECT_TRUE(codigo.startsWith("APO")) << codigo.toStdString();
    EXPECT_EQ(test::Valor("SELECT IdPersonal FROM activ_apoyos").toInt(), 2);
    EXPECT_EQ(test::Valor("SELECT IdConcepto FROM activ_apoyos").toInt(), 1);
    EXPECT_DOUBLE_EQ(test::Valor("SELECT dMonto FROM activ_apoyos").toDouble(), 1500.5);
    EXPECT_EQ(test::Valor("SELECT IdUsuarioRealizo FROM activ_apoyos").toInt(), 1);
    // The time of the save must fall within two minutes of now.
    EXPECT_LE(std::abs(test::Valor("SELECT DFechaRealizo FROM activ_apoyos")
                           .toDateTime()
                           .secsTo(QDateTime::currentDateTime())),
              120);
    EXPECT_EQ(ultimaBitacora(), "Agrega Apoyo: " + codigo + " - Colaborador MORA RUIZ BETO");
    // Listed, current, and the window is browsing again.
    EXPECT_EQ(w->uApoyos.recordCount(), 1);
    EXPECT_EQ(w->uApoyos.value("IdApoyo").toInt(), 1);
    EXPECT_FALSE(w->editando());
    EXPECT_FALSE(w->PanelDatos->isVisible());

    // The next one takes key 2 and its own folder; an edit keeps both.
    d().clearShown();
    agregar(3, 0, QStringLiteral("20"), QStringLiteral("SIN TIPO"));
    EXPECT_EQ(test::Valor("SELECT URL_documentos FROM activ_apoyos WHERE IdApoyo = 2").toString(),
              "apoyos/APOYO-2/");
    EXPECT_TRUE(test::Valor("SELECT IdConcepto FROM activ_apoyos WHERE IdApoyo = 2").isNull());
    seleccionar(1);
    w->FrmBarraSuperior1->btnEdit->click();
    ASSERT_TRUE(w->editando());
    w->cxApoyo->setText(QStringLiteral("DESPENSA CORREGIDA"));
    w->FrmBarraInferior1->btnPost->click();
    EXPECT_EQ(test::Valor("SELECT SApoyoSolicitado FROM activ_apoyos WHERE IdApoyo = 1").toString(),
              "DESPENSA CORREGIDA");
    EXPECT_EQ(test::Valor("SELECT URL_documentos FROM activ_apoyos WHERE IdApoyo = 1").toString(),
              "apoyos/APOYO-1/");
    EXPECT_EQ(ultimaBitacora(), "Edita Apoyo: " + codigo + " - Colaborador MORA RUIZ BETO");
}

// Type 9 exists when it is chosen, after the refresh of zTipoApoyos, and is deleted just before
// "Aceptar". The save then fails on the server, which shows this test's path.
TEST_F(Apoyos, ASaveTheServerRefusesKeepsWhatWasTypedAndLogsNothing) {
    abrir();
    // The type chosen is removed by another workstation before "Aceptar".
    test::runSql(base(), "INSERT INTO activ_conceptos_apoyos (IdConcepto, SCodigo, SConcepto) "
                         "VALUES (9, 'APC000009', 'TEMPORAL')");
    w->zTipoApoyos.refresh();
    w->FrmBarraSuperior1->btnAdd->click();
    w->cxPersonal->setEditorValue(1);
    w->cxTipoApoyo->setEditorValue(9);
    ASSERT_EQ(w->cxTipoApoyo->currentText(), "TEMPORAL");
    w->cxTotal->setText(QStringLiteral("75"));
    w->cxApoyo->setText(QStringLiteral("PASAJES"));
    test::runSql(base(), "DELETE FROM activ_conceptos_apoyos WHERE IdConcepto = 9");
    w->FrmBarraInferior1->btnPost->click();
    const QStringList errores = d().texts(DialogKind::Error);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores.first().startsWith("No se pudo guardar el apoyo: "))
        << errores.first().toStdString();
    EXPECT_TRUE(w->editando());
    EXPECT_EQ(w->cxApoyo->text(), "PASAJES");
    EXPECT_DOUBLE_EQ(w->cxTotal->editorValue().toDouble(), 75);
    // No delivery and no log entry exist, so the log is written only after a successful save.
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM activ_apoyos").toInt(), 0);
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM kardex_sistema").toInt(), 0);
    // Once the cause is gone, "Aceptar" again saves what was typed.
    w->cxTipoApoyo->setEditorValue(1);
    w->FrmBarraInferior1->btnPost->click();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(test::Valor("SELECT SApoyoSolicitado FROM activ_apoyos").toString(), "PASAJES");
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM kardex_sistema").toInt(), 1);
}

TEST_F(Apoyos, WhatCannotBeStoredIsRefusedNamingTheBoxAndALongPasteIsCutAndSaid) {
    abrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    test::click(w->FrmBarraSuperior1->btnAdd);
    ASSERT_TRUE(w->editando());
    test::choose(w->cxPersonal, QStringLiteral("MORA RUIZ BETO"));
    test::typeInto(w->cxApoyo, QStringLiteral("DESPENSA"));
    // Each case types a total that cannot be stored: a lone minus sign, and 13 digits that are out
    // of range for the column.
    const struct {
        const char* total;
        const char* mensaje;
    } casos[] = {
        {"-", "No se pudo guardar el apoyo: '-' no es un número válido para el campo Total MXN."},
        {"9999999999999", "No se pudo guardar el apoyo: El valor del campo Total MXN está fuera "
                          "del rango permitido."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.total);
        d().clearShown();
        test::typeInto(w->cxTotal, QString::fromUtf8(caso.total));
        test::click(w->FrmBarraInferior1->btnPost);
        EXPECT_EQ(d().texts(DialogKind::Error), QStringList(QString::fromUtf8(caso.mensaje)));
        EXPECT_TRUE(w->editando()) << "what was typed stays";
        EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM activ_apoyos").toInt(), 0);
        EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM kardex_sistema").toInt(), 0);
    }

    // 70,000 characters pasted into "Notas" keep the 65,535 its column holds, and the
    // user is told before saving.
    d().clearShown();
    test::typeInto(w->cxTotal, QStringLiteral("100"));
    QApplication::clipboard()->setText(QString(u'n').repeated(70000));
    test::click(w->cxApoyo);
    // Select-all before the paste makes the 70,000 characters replace "DESPENSA" instead of adding
    // to it.
    test::press(Qt::Key_A, Qt::ControlModifier);
    test::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d().texts(DialogKind::Warning),
              QStringList("El texto pegado no cabe completo en el campo Notas; se recortó a "
                          "65,535 caracteres."));
    test::click(w->FrmBarraInferior1->btnPost);
    ASSERT_FALSE(w->editando()) << d().texts(DialogKind::Error).join(';').toStdString();
    // The stored note is exactly the 65,535 characters that were kept.
    EXPECT_EQ(test::Valor("SELECT LENGTH(SApoyoSolicitado) FROM activ_apoyos").toInt(), 65535);
}

TEST_F(Apoyos, ADeliveryKeepsItsTime) {
    // The delivery is dated the first day of the current month at 15:21, so the default range,
    // which starts on day one, lists it.
    test::runSql(base(), "INSERT INTO activ_apoyos (IdApoyo, SCodigo, IdPersonal, IdConcepto, "
                         "dFechaSolicitud, SApoyoSolicitado, dMonto, URL_documentos) VALUES "
                         "(12, 'APO12', 1, 2, DATE_FORMAT(NOW(), '%Y-%m-01 15:21:00'), 'NOTA', "
                         "100, 'apoyos/APOYO-12/')");
    abrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    seleccionar(12);
    // Only the note changes: the day and the time of the request stay.
    test::click(w->FrmBarraSuperior1->btnEdit);
    ASSERT_TRUE(w->editando());
    test::typeInto(w->cxApoyo, QStringLiteral("NOTA CORREGIDA"));
    test::click(w->FrmBarraInferior1->btnPost);
    ASSERT_FALSE(w->editando()) << d().texts(DialogKind::Error).join(';').toStdString();
    // After the edit, the stored time of the request must still read 15:21:00.
    EXPECT_EQ(
        test::Valor(
            "SELECT DATE_FORMAT(dFechaSolicitud, '%H:%i:%s') FROM activ_apoyos WHERE IdApoyo = 12")
            .toString(),
        "15:21:00");
    // A new one keeps the time it was started at, not midnight.
    test::click(w->FrmBarraSuperior1->btnAdd);
    test::choose(w->cxPersonal, QStringLiteral("MORA RUIZ BETO"));
    test::typeInto(w->cxTotal, QStringLiteral("10"));
    test::typeInto(w->cxApoyo, QStringLiteral("NUEVA"));
    test::click(w->FrmBarraInferior1->btnPost);
    ASSERT_FALSE(w->editando()) << d().texts(DialogKind::Error).join(';').toStdString();
    // A new delivery's request time must lie within two minutes of now, not at midnight.
    EXPECT_LE(std::abs(test::Valor("SELECT TIMESTAMPDIFF(SECOND, dFechaSolicitud, NOW()) FROM "
                                   "activ_apoyos WHERE SApoyoSolicitado = 'NUEVA'")
                           .toInt()),
              120);
}

TEST_F(Apoyos, DocumentsFollowTheModulesInsertAndDeleteRights) {
    // Rewrites the rights of user 2's roles on the dxApoyos option: access, edit, print and export
    // are allowed, insert and delete are not.
    test::runSql(base(), "DELETE FROM admin_permisos_roles WHERE IdOpcion IN (SELECT IdOpcion "
                         "FROM master_opciones WHERE SNombreForm_Programa = 'dxApoyos');"
                         "INSERT INTO admin_permisos_roles (IdRol, IdOpcion, acceder, insertar, "
                         "editar, eliminar, imprimir, exportar) SELECT ru.IdRol, o.IdOpcion, 'Si', "
                         "'No', 'Si', 'No', 'Si', 'Si' FROM admin_roles_usuarios ru JOIN "
                         "master_opciones o ON o.SNombreForm_Programa = 'dxApoyos' WHERE "
                         "ru.IdUsuario = 2");
    // The test logs in as user 2 and loads that user's rights. The module key is set before abrir,
    // which the window copies when it is shown.
    test::Entrar(2, QStringLiteral("capturista"), base());
    shell::AbrirPermisosUsuario();
    shell::setModuloActual(QStringLiteral("dxApoyos"));
    test::VentanaApoyos::insertar(13, "apoyos/APOYO-13/");
    abrir();
    seleccionar(13);
    // The flags start opposite to the expected values, so a hook that never ran cannot pass.
    bool cargar = true;
    bool eliminar = true;
    bool refrescar = false;
    detalle([&](Documentos& documentos) {
        cargar = documentos.btnCargar->isEnabled();
        eliminar = documentos.btnEliminar->isEnabled();
        refrescar = documentos.btnRefrescar->isEnabled();
    });
    EXPECT_FALSE(cargar) << "Insertar is No";
    EXPECT_FALSE(eliminar) << "Eliminar is No";
    EXPECT_TRUE(refrescar);
}

struct CasoRequerido {
    // The expected information text follows the box name in each case.
    const char* caja; ///< object name of the box left blank
    const char* mensaje;
};

class Requeridos : public test::VentanaApoyos, public testing::WithParamInterface<CasoRequerido> {};

TEST_P(Requeridos, ABlankBoxStopsTheSaveNamesItAndTakesTheFocus) {
    abrir();
    w->FrmBarraSuperior1->btnAdd->click();
    w->cxPersonal->setEditorValue(1);
    w->cxTotal->setText(QStringLiteral("10"));
    w->cxApoyo->setText(QStringLiteral("NOTA"));
    const QString caja = QString::fromUtf8(GetParam().caja);
    // Each case blanks one required box. For the notes, three spaces are typed, so text made only
    // of whitespace counts as blank.
    if (caja == u"cxFecha")
        w->cxFecha->clearDate();
    else if (caja == u"cxPersonal")
        w->cxPersonal->setCurrentIndex(-1);
    else if (caja == u"cxTotal")
        w->cxTotal->clear();
    else
        w->cxApoyo->setText(QStringLiteral("   "));
    // Making the window active lets the focus move, so focusWidget reports the box that was named.
    QApplication::setActiveWindow(w.get());
    w->FrmBarraInferior1->btnPost->click();
    EXPECT_EQ(d().texts(DialogKind::Information), QStringList({GetParam().mensaje}));
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM activ_apoyos").toInt(), 0);
    EXPECT_TRUE(w->editando()); // what was typed stays
    EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), caja);
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, Requeridos,
    testing::Values(CasoRequerido{"cxFecha", "Capture la fecha de solicitud del apoyo."},
                    CasoRequerido{"cxPersonal", "Seleccione el colaborador que recibe el apoyo."},
                    CasoRequerido{"cxTotal", "Capture el total del apoyo en pesos."},
                    CasoRequerido{"cxApoyo", "Capture las notas del apoyo."}));

// The listing crosses the 1000-key page, since 1003 plus one document in the sub-folder gives 1004
// names. The "sub/" folder key is not listed, and APOYO-70 is excluded because the prefix gains a
// trailing "/".
TEST_F(Apoyos, DocumentsOfSeveralListPagesAreAllShownAndDeletingTheDeliveryRemovesThem) {
    // More than one page of the listing (the server answers 1000 keys a page), a
    // sub-folder with its folder key, and a neighbour whose prefix starts the same.
    subirMuchos("apoyos/APOYO-7/", 1003);
    subir("apoyos/APOYO-7/sub/", "");
    subir("apoyos/APOYO-7/sub/acta.pdf", "%PDF acta");
    subir("apoyos/APOYO-70/ajeno.pdf", "ajeno");
    test::VentanaApoyos::insertar(7, "apoyos/APOYO-7"); // no trailing "/"
    test::VentanaApoyos::insertar(70, "apoyos/APOYO-70/");
    abrir();
    seleccionar(7);
    detalle([&](Documentos& documentos) {
        EXPECT_EQ(documentos.idApoyo(), 7);
        EXPECT_EQ(documentos.prefijo(), "apoyos/APOYO-7/");
        EXPECT_EQ(documentos.windowTitle(), "Catálogo de Documentos");
        const QStringList lista = nombres(documentos);
        ASSERT_EQ(lista.size(), 1004); // the folder key is not listed
        EXPECT_EQ(documentos.llaves().size(), 1004);
        EXPECT_TRUE(lista.contains("doc-0000.txt"));
        EXPECT_TRUE(lista.contains("doc-1002.txt"));
        EXPECT_TRUE(lista.contains("acta.pdf"));
        EXPECT_FALSE(lista.contains("ajeno.pdf"));
        // Each row keeps the index of its own key.
        for (int i : {0, 500, 1003}) {
            const QTreeWidgetItem* fila = documentos.lvDocumentos->topLevelItem(i);
            const QString llave = documentos.llaves().at(fila->data(0, Qt::UserRole).toInt());
            EXPECT_TRUE(llave.endsWith("/" + fila->text(0))) << llave.toStdString();
        }
        EXPECT_EQ(documentos.lvDocumentos->headerItem()->text(0), "Archivo");
        EXPECT_EQ(documentos.lvDocumentos->columnWidth(0), 400);
    });
    // Listing every page raised no dialog at all.
    EXPECT_TRUE(d().shown().isEmpty()) << d().last().text.toStdString();

    d().answerYes();
    w->FrmBarraSuperior1->btnDelete->click();
    EXPECT_EQ(d().texts(DialogKind::Confirm),
              QStringList({"¿Desea eliminar el registro seleccionado?"}));
    EXPECT_EQ(d().texts(DialogKind::Error), QStringList());
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM activ_apoyos WHERE IdApoyo = 7").toInt(), 0);
    // A deleted delivery writes this exact log text.
    EXPECT_EQ(ultimaBitacora(), "EliminaMódulob de Apoyos - Código: 7 - 2");
    // Deleting the delivery removes every key under its folder and none under the neighbour with
    // the same beginning.
    EXPECT_TRUE(llavesBajo("apoyos/APOYO-7/").empty());
    EXPECT_EQ(llavesBajo("apoyos/APOYO-70/"),
              std::vector<std::string>{"apoyos/APOYO-70/ajeno.pdf"});
}

TEST_F(Apoyos, UploadingTheSameNameReplacesTheDocument) {
    // An empty folder text falls back to the delivery's own prefix, which the first check inside
    // detalle confirms.
    test::VentanaApoyos::insertar(3, ""); // an empty folder text: the delivery's own prefix
    abrir();
    seleccionar(3);
    test::TempFolder locales("orva-apoyos-subir");
    // The two local files share a name but sit in different folders, so the second upload goes to
    // the same key.
    const std::string primera = locales.write("uno/recibo de pago.pdf", "%PDF primera");
    const std::string segunda = locales.write("dos/recibo de pago.pdf", "%PDF segunda version");
    detalle([&](Documentos& documentos) {
        EXPECT_EQ(documentos.prefijo(), "apoyos/APOYO-3/");
        EXPECT_TRUE(nombres(documentos).isEmpty());
        d().answerFile(QString::fromStdString(primera));
        documentos.btnCargar->click();
        EXPECT_EQ(nombres(documentos), QStringList({"recibo de pago.pdf"}));
        d().answerFile(QString::fromStdString(segunda));
        documentos.btnCargar->click();
        EXPECT_EQ(nombres(documentos), QStringList({"recibo de pago.pdf"}));
        // Cancelling the file dialog does nothing.
        d().answerCancel();
        documentos.btnCargar->click();
    });
    // Only two confirmations appear: the cancelled file dialog uploads nothing and says nothing.
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({"El Archivo a sido cargado correctamente.",
                           "El Archivo a sido cargado correctamente."}));
    // The first recorded dialog is the file picker, with its title and filter.
    EXPECT_EQ(d().shown().at(0).title, "Selecciona archivo");
    EXPECT_EQ(d().shown().at(0).text, "Imágenes y PDF|*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pdf");
    EXPECT_EQ(llavesBajo("apoyos/APOYO-3/"),
              std::vector<std::string>{"apoyos/APOYO-3/recibo de pago.pdf"});
    test::TempFolder bajada("orva-apoyos-bajar");
    ASSERT_TRUE(
        exchange::S3GetFile(creds(), "apoyos/APOYO-3/recibo de pago.pdf", bajada.file("r.pdf")));
    // The stored document holds the second upload's bytes.
    EXPECT_EQ(test::readFile(bajada.file("r.pdf")), "%PDF segunda version");
}

TEST_F(Apoyos, OpeningADocumentHandsTheDesktopASignedAddressForTenMinutes) {
    subir("apoyos/APOYO-4/INE frente.jpg", "imagen de la credencial");
    test::VentanaApoyos::insertar(4, "apoyos/APOYO-4/");
    abrir();
    seleccionar(4);
    detalle([&](Documentos& documentos) {
        // Nothing selected yet.
        documentos.OpenSelectedDocument();
        elegir(documentos, "INE frente.jpg");
        emit documentos.lvDocumentos->itemDoubleClicked(documentos.lvDocumentos->currentItem(), 0);
    });
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({"No hay ningún documento seleccionado."}));
    const QStringList abiertas = d().texts(DialogKind::OpenDocument);
    ASSERT_EQ(abiertas.size(), 1);
    const QUrl direccion(abiertas.first());
    // 600 seconds is ten minutes. The path may come back with the space encoded as %20 or not.
    EXPECT_EQ(QUrlQuery(direccion).queryItemValue("X-Amz-Expires"), "600");
    EXPECT_TRUE(direccion.path().endsWith("/apoyos/APOYO-4/INE%20frente.jpg") ||
                direccion.path().endsWith("/apoyos/APOYO-4/INE frente.jpg"))
        << direccion.path().toStdString();
    // The server checks the signature: the address gives the document, and a changed
    // one is refused.
    std::string cuerpo;
    EXPECT_EQ(traer(abiertas.first(), cuerpo), 200);
    EXPECT_EQ(cuerpo, "imagen de la credencial");
    QString alterada = abiertas.first();
    // The signature covers the query, so the same address with 601 seconds is refused with a 403.
    alterada.replace("X-Amz-Expires=600", "X-Amz-Expires=601");
    EXPECT_EQ(traer(alterada, cuerpo), 403);
}

TEST_F(Apoyos, DeletingADocumentAsksAndListsAgain) {
    subir("apoyos/APOYO-5/a.pdf", "a");
    subir("apoyos/APOYO-5/b.pdf", "b");
    test::VentanaApoyos::insertar(5, "apoyos/APOYO-5/");
    abrir();
    seleccionar(5);
    detalle([&](Documentos& documentos) {
        // With no selection there is a message and no confirmation. The next click is answered No
        // and leaves both documents; only the third removes a.pdf.
        documentos.btnEliminar->click(); // nothing selected
        elegir(documentos, "a.pdf");
        d().answerNo();
        documentos.btnEliminar->click();
        EXPECT_EQ(nombres(documentos).size(), 2);
        d().answerYes();
        documentos.btnEliminar->click();
        EXPECT_EQ(nombres(documentos), QStringList({"b.pdf"}));
    });
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({"No hay ningún documento seleccionado para eliminar.",
                           "Documento eliminado correctamente."}));
    EXPECT_EQ(d().texts(DialogKind::Confirm),
              QStringList({"¿Deseas eliminar el documento?", "¿Deseas eliminar el documento?"}));
    EXPECT_EQ(llavesBajo("apoyos/APOYO-5/"), std::vector<std::string>{"apoyos/APOYO-5/b.pdf"});
}

TEST_F(Apoyos, WithoutCredentialsTheDocumentsWindowOpensAndSaysSo) {
    test::VentanaApoyos::insertar(6, "apoyos/APOYO-6/");
    // The credentials file is written without credentials, so the listing and the upload each fail
    // with their own message.
    escribirAwsIni(false);
    abrir();
    seleccionar(6);
    detalle([&](Documentos& documentos) {
        EXPECT_TRUE(nombres(documentos).isEmpty());
        d().answerFile(QString::fromStdString(archivos_->write("x.pdf", "x")));
        documentos.btnCargar->click();
    });
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"Faltan credenciales AWS para listar documentos.",
                           "Faltan credenciales AWS (revisa aws.ini)."}));
    // The delete of the delivery stands; only its folder is left, and the user is told.
    d().clearShown();
    d().answerYes();
    // The database delete still goes through; only the folder cleanup fails, with one error.
    w->FrmBarraSuperior1->btnDelete->click();
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM activ_apoyos").toInt(), 0);
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"Faltan credenciales AWS para eliminar la carpeta del apoyo en S3."}));
}

TEST_F(Apoyos, AListingTheServiceRefusesIsToldWithItsReason) {
    test::VentanaApoyos::insertar(8, "apoyos/APOYO-8/");
    // A wrong secret makes the service refuse the signature, and the message shows that reason in
    // Spanish.
    escribirAwsIni(true, {}, "SECRETO-EQUIVOCADO");
    abrir();
    seleccionar(8);
    detalle([](Documentos& documentos) { EXPECT_TRUE(documentos.llaves().isEmpty()); });
    const QStringList errores = d().texts(DialogKind::Error);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores.first(),
              "Error al listar documentos en S3:\r\nS3 LIST falló | HTTP 403: la firma de la "
              "solicitud no coincide: revise la clave secreta (secret_key) en aws.ini.")
        << "the service's English stays out";
}

TEST_F(Apoyos, AServiceThatNeverAnswersIsGivenUpWhileTheWindowKeepsRunning) {
    test::SilentServer mudo;
    test::VentanaApoyos::insertar(10, "apoyos/APOYO-10/");
    // Both timeouts are 2 seconds against a server that never answers, so the listing must give up
    // well under the 20-second bound.
    escribirAwsIni(true, mudo.endpoint(), {}, "connect_timeout=2\nlow_speed_time=2\n");
    abrir();
    seleccionar(10);
    int vueltas = 0;
    QTimer latido;
    QObject::connect(&latido, &QTimer::timeout, [&] { ++vueltas; });
    latido.start(50);
    QElapsedTimer reloj;
    reloj.start();
    detalle([](Documentos& documentos) { EXPECT_TRUE(documentos.llaves().isEmpty()); });
    EXPECT_LT(reloj.elapsed(), 20000);
    // At 50 ms a tick, 10 ticks mean the event loop kept running for at least half a second while
    // the listing waited.
    EXPECT_GE(vueltas, 10); // the window's timers fired while the listing waited
    const QStringList errores = d().texts(DialogKind::Error);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_FALSE(errores.first().isEmpty());
}

TEST_F(Apoyos, AClickOnCancelarStopsAnUploadAtOnce) {
    test::SilentServer mudo;
    test::VentanaApoyos::insertar(11, "apoyos/APOYO-11/");
    abrir();
    seleccionar(11);
    // tardo starts at -1, so a hook that never ran fails the EXPECT_GE below.
    qint64 tardo = -1;
    // Once the documents window is up and has read its list.
    w->setAlAbrirDocumentos([&](Documentos& documentos) {
        QTimer::singleShot(0, &documentos, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&documentos));
            // The storage stops answering now.
            escribirAwsIni(true, mudo.endpoint(), {}, "connect_timeout=10\nlow_speed_time=10\n");
            d().answerFile(QString::fromStdString(archivos_->write("lento.pdf", "pdf")));
            // The cancel click is queued 400 ms after the upload starts; an upload that stops at
            // once returns well under 3000 ms.
            QTimer::singleShot(400, &documentos, [&documentos] {
                test::click(documentos.panelProgreso->cancelButton());
            });
            QElapsedTimer reloj;
            reloj.start();
            test::click(documentos.btnCargar);
            tardo = reloj.elapsed();
            EXPECT_TRUE(nombres(documentos).isEmpty());
            documentos.reject();
        });
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    test::click(w->FrmBarraSuperior1->btnDetalle);
    w->setAlAbrirDocumentos({});
    EXPECT_GE(tardo, 0);
    EXPECT_LT(tardo, 3000) << "the upload ran on after the click";
    EXPECT_FALSE(d().texts(DialogKind::Information)
                     .contains(QStringLiteral("El Archivo a sido cargado correctamente.")));
}

TEST_F(Apoyos, EachKeyTheServiceRefusesToDeleteIsReportedAndTheRestGoes) {
    // A relay in front of the server that refuses to delete keys naming "bloqueado".
    // (The helper starts node scripts from the S3 server's folder.)
    test::LocalNodeServer relevo("../../apoyos/s3_con_bloqueos.js",
                                 {std::to_string(servidor_->port())});
    subir("apoyos/APOYO-9/bloqueado-1.pdf", "1");
    subir("apoyos/APOYO-9/libre.pdf", "2");
    subir("apoyos/APOYO-9/bloqueado-2.pdf", "3");
    test::VentanaApoyos::insertar(9, "apoyos/APOYO-9/");
    escribirAwsIni(true, "http://127.0.0.1:" + std::to_string(relevo.port()));
    abrir();
    seleccionar(9);
    d().answerYes();
    w->FrmBarraSuperior1->btnDelete->click();
    // The delivery's row is deleted even though some keys are refused.
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM activ_apoyos").toInt(), 0);
    const QStringList errores = d().texts(DialogKind::Error);
    // One error per refused key, in key order. libre.pdf is deleted and the two blocked keys
    // remain.
    ASSERT_EQ(errores.size(), 2) << errores.join("\n").toStdString();
    EXPECT_EQ(errores.at(0), "No se pudo eliminar el objeto \"apoyos/APOYO-9/bloqueado-1.pdf\" en "
                             "S3:\r\nS3 DELETE falló | HTTP 403: el almacenamiento negó el "
                             "acceso: la cuenta de aws.ini no tiene permiso para esta operación.");
    EXPECT_EQ(errores.at(1), "No se pudo eliminar el objeto \"apoyos/APOYO-9/bloqueado-2.pdf\" en "
                             "S3:\r\nS3 DELETE falló | HTTP 403: el almacenamiento negó el "
                             "acceso: la cuenta de aws.ini no tiene permiso para esta operación.");
    EXPECT_EQ(llavesBajo("apoyos/APOYO-9/"),
              (std::vector<std::string>{"apoyos/APOYO-9/bloqueado-1.pdf",
                                        "apoyos/APOYO-9/bloqueado-2.pdf"}));
}

} // namespace
