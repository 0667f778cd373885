// The record toolbars: their buttons as the windows find them, and the browsing and
// editing states.
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/tag.h"

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

using namespace orva::shell;

namespace {

// One expected upper-toolbar button: object name, caption, tooltip, the value Tag must return, and
// whether it is shown.
struct BotonEsperado {
    const char* nombre;
    const char* titulo;
    const char* sugerencia;
    int tag;
    bool visible;
};

class BarrasTest : public testing::Test {
protected:
    void SetUp() override {
        // The window is shown so isVisible reports each button's own visibility; hidden buttons
        // stay false even with the parent shown.
        ventana.resize(900, 200);
        ventana.show();
    }
    QWidget ventana;
    // Created by the member initializer before SetUp runs, and owned and deleted by ventana as its
    // parent.
    TFrmBarraSuperior* superior = new TFrmBarraSuperior(&ventana);
};

TEST_F(BarrasTest, UpperToolbarHasEveryButtonWithCaptionHintTagAndVisibility) {
    const BotonEsperado esperados[] = {
        {"btnAdd", "Agregar", "Nuevo Registro", 10, true},
        {"btnEdit", "Editar", "Editar Registro", 11, true},
        {"btnDelete", "Eliminar", "Eliminar Registro", 12, true},
        {"btnRefresh", "Refresca", "Refrescar Datos", 0, true},
        {"btnExporta", "Exportar", "Exportar a Excel", 13, true},
        {"btnPrinter", "Imprime", "Imprimir en Pantalla", 14, true},
        {"btnDetalle", "Detalle", "Detalle de Registro Seleccionado", 0, false},
        {"btnActivar", "Activar", "", 0, false},
    };
    EXPECT_EQ(superior->objectName(), "FrmBarraSuperior1");
    for (const BotonEsperado& e : esperados) {
        SCOPED_TRACE(e.nombre);
        // findChild searches recursively, so buttons inside an inner panel are found too.
        auto* b = superior->findChild<QToolButton*>(QString::fromLatin1(e.nombre));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(e.titulo));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(e.sugerencia));
        EXPECT_EQ(Tag(b), e.tag);
        EXPECT_EQ(b->isVisible(), e.visible);
    }
}

TEST_F(BarrasTest, UpperToolbarButtonsSitLeftToRightInTheirOrder) {
    QList<QToolButton*> visibles;
    for (QToolButton* b : superior->botonesDeRegistro())
        if (b->isVisible())
            visibles << b;
    // Only the visible buttons are compared; six must remain, each further right than the one
    // before, in the toolbar's own coordinates, so buttons in different panels still compare.
    ASSERT_EQ(visibles.size(), 6);
    for (int i = 1; i < visibles.size(); ++i)
        EXPECT_LT(visibles[i - 1]->mapTo(superior, QPoint()).x(),
                  visibles[i]->mapTo(superior, QPoint()).x())
            << visibles[i]->objectName().toStdString();
    // Activar is outside the panel of the other buttons.
    EXPECT_NE(superior->btnActivar->parentWidget(), superior->btnAdd->parentWidget());
}

TEST_F(BarrasTest, AddAndEditDisableTheSevenButtonsAndActivarEnablesThem) {
    using Operacion = void (TFrmBarraSuperior::*)();
    // Both ways into editing go through the same checks through member-function pointers;
    // btnActivarClick returns to browsing between them, so the second round starts with the
    // buttons enabled.
    for (Operacion entrar : {&TFrmBarraSuperior::btnAddClick, &TFrmBarraSuperior::btnEditClick}) {
        (superior->*entrar)();
        for (QToolButton* b : superior->botonesDeRegistro())
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        superior->btnActivarClick();
        for (QToolButton* b : superior->botonesDeRegistro())
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        // The hidden buttons stay hidden in every state.
        EXPECT_FALSE(superior->btnDetalle->isVisible());
        EXPECT_FALSE(superior->btnActivar->isVisible());
    }
}

TEST_F(BarrasTest, DisabledButtonsShowAGreyedIcon) {
    // Mean colour saturation and opacity of an icon as the button draws it.
    auto aspecto = [](const QToolButton* b, QIcon::Mode modo) {
        // Renders the icon in the given mode at the button's icon size; ARGB32 makes pixelColor
        // carry the alpha channel.
        const QImage im =
            b->icon().pixmap(b->iconSize(), modo).toImage().convertToFormat(QImage::Format_ARGB32);
        double saturacion = 0, opacidad = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const QColor c = im.pixelColor(x, y);
                // Fully transparent pixels add no saturation, so the empty background does not
                // count as colour.
                saturacion += c.alpha() ? c.hsvSaturationF() : 0;
                opacidad += c.alphaF();
            }
        // max(1, …) keeps an empty pixmap from dividing by zero; a 16×16 icon, for example, gives
        // n = 256.
        const double n = std::max(1, im.width() * im.height());
        return std::pair<double, double>(saturacion / n, opacidad / n);
    };
    superior->btnAddClick();
    QToolButton* b = superior->btnDelete;
    ASSERT_FALSE(b->isEnabled());
    const auto [satNormal, opNormal] = aspecto(b, QIcon::Normal);
    const auto [satGris, opGris] = aspecto(b, QIcon::Disabled);
    // A mean saturation under 0.02 counts as grey; the disabled opacity must be under 60% of the
    // normal one, e.g. a normal 0.8 needs a disabled value below 0.48.
    ASSERT_GT(opNormal, 0.05) << "the icon is empty";
    EXPECT_LT(satGris, 0.02);
    EXPECT_LT(opGris, opNormal * 0.6);
}

TEST_F(BarrasTest, StatesTouchOnlyTheSevenButtons) {
    // Disabled by hand before the state changes; if either click reached btnActivar, it would come
    // back enabled.
    superior->btnActivar->setEnabled(false);
    superior->btnAddClick();
    superior->btnActivarClick();
    EXPECT_FALSE(superior->btnActivar->isEnabled());
}

TEST_F(BarrasTest, ClickingAButtonLeavesTheStateToTheWindow) {
    int pulsaciones = 0;
    QObject::connect(superior->btnAdd, &QToolButton::clicked, [&] { ++pulsaciones; });
    // click() emits clicked once but, as btnEdit shows, does not enter editing by itself.
    superior->btnAdd->click();
    EXPECT_EQ(pulsaciones, 1);
    EXPECT_TRUE(superior->btnEdit->isEnabled());
}

TEST(BarraInferiorTest, AcceptAndCancelWithTheirHintsRightAligned) {
    QWidget ventana;
    ventana.resize(600, 100);
    auto* inferior = new TFrmBarraInferior(&ventana);
    // The geometry is set before show, so the buttons are laid out in a 600-pixel bar; an x over
    // 300 puts them in its right half.
    inferior->setGeometry(0, 0, 600, 50);
    ventana.show();
    EXPECT_EQ(inferior->objectName(), "FrmBarraInferior1");
    EXPECT_EQ(inferior->btnPost->objectName(), "btnPost");
    EXPECT_EQ(inferior->btnPost->text(), "Aceptar");
    EXPECT_EQ(inferior->btnPost->toolTip(), "Salvar cambios (F10)");
    EXPECT_EQ(inferior->btnCancel->objectName(), "btnCancel");
    EXPECT_EQ(inferior->btnCancel->text(), "Cancelar");
    EXPECT_EQ(inferior->btnCancel->toolTip(), "Cancelar cambios (F12)");
    EXPECT_GT(inferior->btnPost->x(), 300);
    EXPECT_LT(inferior->btnPost->x(), inferior->btnCancel->x());
}

} // namespace
