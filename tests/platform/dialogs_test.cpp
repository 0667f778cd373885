/*
 * Tests the dialog layer. qtFileFilter turns pipe-separated filters into Qt's filter form.
 * ScriptedDialogs answers from a queue in order and records every dialog. installDialogs swaps the
 * global service. QtDialogs shows real Qt boxes. Each Qt test queues a lambda with
 * QTimer::singleShot(0): the lambda runs once the blocking dialog's event loop has started, finds
 * the visible top-level box and answers it. Without the lambda, the blocking call would never
 * return.
 */
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/filefilter.h"
#include "platform/dialogs/qtdialogs.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/dialogs/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orva::platform;

namespace {

struct FilterCase {
    const char* delphi;
    const char* qt;
};

class FileFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, TranslatesToQtFilter) {
    EXPECT_EQ(qtFileFilter(QString::fromUtf8(GetParam().delphi)), QString::fromUtf8(GetParam().qt));
}

// Semicolons become spaces, each pattern gains its other-case twin after it, and pairs are joined
// with ";;". For example, "*.XLSX" becomes "*.XLSX *.xlsx", while "*" gets no twin and an empty
// filter stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileFilterTest,
    testing::Values(
        FilterCase{"", ""},
        FilterCase{"Imágenes|*.jpg;*.png", "Imágenes (*.jpg *.JPG *.png *.PNG)"},
        FilterCase{"Archivo de Microsoft Excel 2010|*.XLSX|Archivo de Microsoft Excel 2003|*.XLS",
                   "Archivo de Microsoft Excel 2010 (*.XLSX *.xlsx);;"
                   "Archivo de Microsoft Excel 2003 (*.XLS *.xls)"},
        FilterCase{"Imágenes y PDF|*.jpg;*.pdf", "Imágenes y PDF (*.jpg *.JPG *.pdf *.PDF)"},
        FilterCase{"Todos|*", "Todos (*)"}));

// Queued answers are used in order: yes and no go to the two confirms, cancel to yesNoCancel, ok
// to okCancel, the text to input and the file to saveFileName. information,
// openWithDefaultProgram, warning, error and message take no answer, so none is left pending.
TEST(ScriptedDialogs, AnswersInOrderAndRecordsEverything) {
    ScriptedDialogs d;
    d.answerYes()
        .answerNo()
        .answerCancel()
        .answerOk()
        .answerText("kqTMvb7Hwz318")
        .answerFile("/tmp/lista");
    d.information("Se guardó");
    EXPECT_TRUE(d.confirm("¿Desea eliminar el registro seleccionado?"));
    EXPECT_FALSE(d.confirm("¿Otra vez?"));
    EXPECT_EQ(d.yesNoCancel("¿Importar?"), Answer::Cancel);
    EXPECT_TRUE(d.okCancel("No se pudo conectar", "Error de Conexion"));
    EXPECT_EQ(d.input("¡Registro de Host para conexiones!", "Ingresar contraseña:", {{}, true, {}}),
              std::optional<QString>("kqTMvb7Hwz318"));
    EXPECT_EQ(d.saveFileName("Guardar", ""), "/tmp/lista");
    EXPECT_TRUE(d.openWithDefaultProgram("/tmp/lista.xls"));
    d.warning("Cuidado");
    d.error("Falló", "Error propio");
    d.message("Hola");
    EXPECT_EQ(d.pendingAnswers(), 0);

    // Each kind has a default Spanish title unless a title is passed, as error does. Message uses
    // "Orva". Answers are recorded as the Spanish button labels.
    struct Expected {
        DialogKind kind;
        const char* title;
        const char* text;
        const char* answer;
    };
    const Expected expected[] = {
        {DialogKind::Information, "Información", "Se guardó", ""},
        {DialogKind::Confirm, "Confirmación", "¿Desea eliminar el registro seleccionado?", "Sí"},
        {DialogKind::Confirm, "Confirmación", "¿Otra vez?", "No"},
        {DialogKind::YesNoCancel, "Confirmación", "¿Importar?", "Cancelar"},
        {DialogKind::OkCancel, "Error de Conexion", "No se pudo conectar", "Aceptar"},
        {DialogKind::Input, "¡Registro de Host para conexiones!",
         "Ingresar contraseña:", "kqTMvb7Hwz318"},
        {DialogKind::SaveFile, "Guardar", "", "/tmp/lista"},
        {DialogKind::OpenDocument, "", "/tmp/lista.xls", ""},
        {DialogKind::Warning, "Advertencia", "Cuidado", ""},
        {DialogKind::Error, "Error propio", "Falló", ""},
        {DialogKind::Message, "Orva", "Hola", ""},
    };
    ASSERT_EQ(d.shown().size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const ShownDialog& s = d.shown().at(static_cast<qsizetype>(i));
        EXPECT_EQ(s.kind, expected[i].kind);
        EXPECT_EQ(s.title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(s.text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(s.answer, QString::fromUtf8(expected[i].answer));
    }
    EXPECT_EQ(d.texts(DialogKind::Confirm),
              QStringList({"¿Desea eliminar el registro seleccionado?", "¿Otra vez?"}));
}

// With no answer queued, the call throws, but the dialog is still recorded and last() shows it.
TEST(ScriptedDialogs, QuestionWithoutAnswerFailsLoudly) {
    ScriptedDialogs d;
    EXPECT_THROW(d.confirm("¿Salir?"), ScriptedDialogsError);
    EXPECT_EQ(d.last().text, "¿Salir?");
}

// An answer of the wrong kind throws: a text answer for a confirm, or a yes for an input.
TEST(ScriptedDialogs, AnswerOfAnotherKindFailsLoudly) {
    ScriptedDialogs d;
    d.answerText("abc");
    EXPECT_THROW(d.confirm("¿Salir?"), ScriptedDialogsError);
    ScriptedDialogs e;
    e.answerYes();
    EXPECT_THROW(e.input("t", "p"), ScriptedDialogsError);
}

// A cancelled input gives nullopt, and a cancelled file choice gives an empty string.
TEST(ScriptedDialogs, CancelledInputAndFileGiveNothing) {
    ScriptedDialogs d;
    d.answerCancel().answerCancel();
    EXPECT_EQ(d.input("t", "p"), std::nullopt);
    EXPECT_TRUE(d.openFileName("Selecciona archivo", "Imágenes|*.jpg").isEmpty());
}

// installDialogs returns the service it replaced. The test reinstalls that service so later tests
// keep it, and raw stays valid only while scripted is installed.
TEST(DialogsService, InstalledServiceIsTheOneUsed) {
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* raw = scripted.get();
    auto previous = installDialogs(std::move(scripted));
    dialogs().warning("uno");
    EXPECT_EQ(raw->texts(DialogKind::Warning), QStringList{"uno"});
    installDialogs(std::move(previous));
}

// Spanish labels such as "Sí" require the translations to be installed first. '&' mnemonic markers
// are removed, and the labels are sorted so button order does not matter. Clicking No makes
// confirm return false.
TEST(QtDialogs, SpanishButtonsAndConfirmationTitle) {
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));
    QtDialogs qt;
    QString title;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                title = box->windowTitle();
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text().remove('&');
                box->button(QMessageBox::No)->click();
            }
    });
    EXPECT_FALSE(qt.confirm("¿Desea salir?"));
    EXPECT_EQ(title, "Confirmación");
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"No", "Sí"}));
}

// Enter presses the default button: "No" where a hurried Enter would throw work away.
TEST(QtDialogs, EnterAnswersTheQuestionsDefault) {
    // The same question is asked twice: with Yes as default, Enter gives true, and with No as
    // default, Enter gives false.
    QtDialogs qt;
    for (const auto& [byDefault, yes] :
         {std::pair{Answer::Yes, true}, std::pair{Answer::No, false}}) {
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(qt.confirm("¿Desea salir?", Dialogs::confirmTitle(), byDefault), yes);
    }
}

// The save dialog tells which file type was chosen, so a name typed without an extension
// gets that type's; it leaves the question about an existing file to the caller.
TEST(QtDialogs, SaveDialogTellsTheChosenType) {
    // Filter index 1 is "Libro de Excel" (*.xlsx), following the order of the filter string. The
    // third case picks the file created here, which already exists.
    QTemporaryDir dir;
    const QString existing = dir.filePath("lista.xlsx");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QString typed;
        int filter;
    } cases[] = {{dir.filePath("colab_full"), 1}, {dir.filePath("otra"), 0}, {existing, 1}};
    for (const Case& c : cases) {
        QtDialogs qt;
        QTimer::singleShot(0, [&c] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    dialog->selectNameFilter(dialog->nameFilters().value(c.filter));
                    dialog->selectFile(c.typed);
                    static_cast<QDialog*>(dialog)->accept(); // as the "Guardar" button does
                }
        });
        const std::optional<SaveChoice> chosen = qt.chooseSaveFile(
            "Exportar", "Libro de Excel 97-2003|*.xls|Libro de Excel|*.xlsx", dir.path());
        ASSERT_TRUE(chosen) << c.typed.toStdString();
        EXPECT_EQ(chosen->path, c.typed);
        EXPECT_EQ(chosen->filter, c.filter) << c.typed.toStdString();
    }
}

// answerFile takes the filter index as its second argument, and 0 when it is left out. The cancel
// gives nullopt, yet all three calls are recorded as SaveFile.
TEST(ScriptedDialogs, SaveDialogAnswersWithTheChosenType) {
    ScriptedDialogs d;
    d.answerFile("/tmp/colab_full", 1).answerFile("/tmp/lista").answerCancel();
    const std::optional<SaveChoice> first = d.chooseSaveFile("Exportar", "A|*.a|B|*.b");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, "/tmp/colab_full");
    EXPECT_EQ(first->filter, 1);
    EXPECT_EQ(d.chooseSaveFile("Exportar", "A|*.a|B|*.b")->filter, 0);
    EXPECT_FALSE(d.chooseSaveFile("Exportar", "A|*.a|B|*.b"));
    EXPECT_EQ(d.texts(DialogKind::SaveFile).size(), 3);
}

// The options {{}, true, {}} give a masked box; the lambda checks the Password echo mode before
// typing and accepting.
TEST(QtDialogs, MaskedInputBoxReturnsTypedText) {
    QtDialogs qt;
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
                auto* edit = dialog->findChild<QLineEdit*>();
                EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
                edit->setText("secreto");
                dialog->accept();
            }
    });
    EXPECT_EQ(qt.input("Acceso", "Ingresar contraseña:", {{}, true, {}}),
              std::optional<QString>("secreto"));
}

} // namespace
