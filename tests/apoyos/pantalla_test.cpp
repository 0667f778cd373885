// The delivery window and its documents window on the screens clerks use: at 1024×768
// and at the 800×600 minimum every toolbar button, the date filter, and while adding the
// four boxes with Aceptar and Cancelar are in view, and the list keeps room for rows.
// Set ORVA_CAPTURAS to a folder to keep a picture of each case.
#include "alavista.h"
#include "apoyos/documentos.h"
#include "apoyosprueba.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbnumberedit.h"
#include "platform/grid/gridview.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace orva;
using orva::test::EnteroALaVista;
using orva::test::Pantalla;

namespace {

void Capturar(QWidget* ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ORVA_CAPTURAS");
    if (!carpeta.isEmpty())
        ventana->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

struct Tamano {
    int ancho;
    int alto;
};

void PrintTo(const Tamano& t, std::ostream* os) {
    *os << t.ancho << "x" << t.alto;
}

class ApoyosEnPantalla : public test::VentanaApoyos, public testing::WithParamInterface<Tamano> {};

TEST_P(ApoyosEnPantalla, EverythingTheClerkUsesIsInView) {
    for (int id = 1; id <= 30; ++id)
        insertar(id, QString());
    abrir();
    // The window's share of the main window: the screen less the ribbon and status bar.
    const QSize area(GetParam().ancho, GetParam().alto - 170);
    w->resize(area);
    QCoreApplication::processEvents();
    const QString caso = QStringLiteral("%1x%2").arg(GetParam().ancho).arg(GetParam().alto);
    EXPECT_LE(w->minimumSizeHint().width(), area.width());
    for (QToolButton* b : w->FrmBarraSuperior1->botonesDeRegistro()) {
        if (b == w->FrmBarraSuperior1->btnActivar)
            continue; // hidden in every window
        EXPECT_TRUE(EnteroALaVista(b, w.get())) << b->text().toStdString();
    }
    EXPECT_TRUE(EnteroALaVista(w->FrmBarraSuperior1->btnDetalle, w.get()));
    for (QWidget* filtro :
         {static_cast<QWidget*>(w->cxFechaInicio), static_cast<QWidget*>(w->cxFechaFinal),
          static_cast<QWidget*>(w->cxFiltro)})
        EXPECT_TRUE(EnteroALaVista(filtro, w.get())) << filtro->objectName().toStdString();
    // One-line rows: at least ten of them while browsing.
    QTreeView* arbol = w->cxGridViewApoyo->treeView();
    const int fila = arbol->sizeHintForRow(0);
    EXPECT_LE(fila, arbol->fontMetrics().height() + 12);
    EXPECT_GE(arbol->viewport()->height(), 10 * fila);
    Capturar(w.get(), QStringLiteral("apoyos-") + caso);

    w->FrmBarraSuperior1->btnAdd->click();
    QCoreApplication::processEvents();
    for (QWidget* caja :
         {static_cast<QWidget*>(w->cxFecha), static_cast<QWidget*>(w->cxPersonal),
          static_cast<QWidget*>(w->cxTipoApoyo), static_cast<QWidget*>(w->cxTotal),
          static_cast<QWidget*>(w->cxApoyo), static_cast<QWidget*>(w->FrmBarraInferior1->btnPost),
          static_cast<QWidget*>(w->FrmBarraInferior1->btnCancel)})
        EXPECT_TRUE(EnteroALaVista(caja, w.get())) << caja->objectName().toStdString();
    Capturar(w.get(), QStringLiteral("apoyos-agregar-") + caso);
    w->FrmBarraInferior1->btnCancel->click();

    // The documents window fits too.
    subir("apoyos/APOYO-1/comprobante de domicilio.pdf", "x");
    ASSERT_TRUE(w->uApoyos.locate(QStringLiteral("IdApoyo"), 1));
    w->setAlAbrirDocumentos([&](apoyos::TfrmApoyosDocumentos& documentos) {
        documentos.show();
        QCoreApplication::processEvents();
        EXPECT_LE(documentos.width(), area.width());
        EXPECT_LE(documentos.height(), area.height());
        for (QWidget* b : {static_cast<QWidget*>(documentos.btnCargar),
                           static_cast<QWidget*>(documentos.btnEliminar),
                           static_cast<QWidget*>(documentos.btnRefrescar)})
            EXPECT_TRUE(EnteroALaVista(b, &documentos)) << b->objectName().toStdString();
        EXPECT_EQ(documentos.lvDocumentos->topLevelItemCount(), 1);
        Capturar(&documentos, QStringLiteral("documentos-") + caso);
        QTimer::singleShot(0, &documentos, &QDialog::reject);
    });
    w->FrmBarraSuperior1->btnDetalle->click();
    w->setAlAbrirDocumentos({});
}

INSTANTIATE_TEST_SUITE_P(Pantallas, ApoyosEnPantalla,
                         testing::Values(Tamano{1024, 768}, Tamano{800, 600}));

} // namespace
