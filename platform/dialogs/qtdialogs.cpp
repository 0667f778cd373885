/*
 * Provides the running program's dialogs with Qt's own widgets. Every message and question goes
 * through showBox, a modal QMessageBox over the application's active window. The file dialogs
 * translate the service's filter form through qtFileFilter. The input box is built here by hand,
 * and chooseSaveFile reports which filter entry was picked by finding it in the translated list.
 */
#include "platform/dialogs/qtdialogs.h"

#include "platform/dialogs/filefilter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>
#include <QVBoxLayout>

namespace orva::platform {
namespace {

QWidget* parentWindow() {
    // Null when no window of the application is active; the box then opens as a top-level window.
    return QApplication::activeWindow();
}

QString orDefault(const QString& title, const char* fallback) {
    // The fallback is read as UTF-8, so "Información" keeps its accent.
    return title.isEmpty() ? QString::fromUtf8(fallback) : title;
}

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, parentWindow());
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtDialogs::message(const QString& text) {
    // A plain message carries no title argument, so it is titled with the application's display
    // name.
    showBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
            QMessageBox::Ok);
}

void QtDialogs::information(const QString& text, const QString& title) {
    showBox(QMessageBox::Information, orDefault(title, "Información"), text, QMessageBox::Ok,
            QMessageBox::Ok);
}

void QtDialogs::warning(const QString& text, const QString& title) {
    showBox(QMessageBox::Warning, orDefault(title, "Advertencia"), text, QMessageBox::Ok,
            QMessageBox::Ok);
}

void QtDialogs::error(const QString& text, const QString& title) {
    showBox(QMessageBox::Critical, orDefault(title, "Error"), text, QMessageBox::Ok,
            QMessageBox::Ok);
}

bool QtDialogs::confirm(const QString& text, const QString& title, Answer byDefault) {
    // confirm takes the title as given, with no fallback. byDefault picks which button Enter
    // presses.
    return showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                   byDefault == Answer::No ? QMessageBox::No : QMessageBox::Yes) ==
           QMessageBox::Yes;
}

Answer QtDialogs::yesNoCancel(const QString& text, const QString& title) {
    // Yes is the default button. Any result other than Yes or No is treated as Cancel.
    switch (showBox(QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool QtDialogs::okCancel(const QString& text, const QString& title) {
    // OK is the default button, so Enter accepts.
    return showBox(QMessageBox::Critical, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::input(const QString& title, const QString& prompt,
                                        const InputOptions& options) {
    // Our own small dialog rather than QInputDialog: it takes an input mask.
    QDialog dialog(parentWindow());
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt, &dialog));
    auto* edit = new QLineEdit(&dialog);
    // The mask is set before the initial text, so that text is fitted into the mask.
    if (!options.inputMask.isEmpty())
        edit->setInputMask(options.inputMask);
    edit->setText(options.initial);
    if (options.hidden)
        edit->setEchoMode(QLineEdit::Password);
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(320);
    // Cancel, Escape and closing the box all give nothing, while an accepted empty box gives an
    // empty string, so callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}

QString QtDialogs::openFileName(const QString& title, const QString& filter,
                                const QString& folder) {
    return QFileDialog::getOpenFileName(parentWindow(), title, folder, qtFileFilter(filter));
}

QString QtDialogs::saveFileName(const QString& title, const QString& filter,
                                const QString& folder) {
    // Qt's default options stay here, so this dialog itself asks before replacing an existing
    // file.
    return QFileDialog::getSaveFileName(parentWindow(), title, folder, qtFileFilter(filter));
}

std::optional<SaveChoice> QtDialogs::chooseSaveFile(const QString& title, const QString& filter,
                                                    const QString& folder) {
    const QString filters = qtFileFilter(filter);
    QString selected;
    const QString path = QFileDialog::getSaveFileName(parentWindow(), title, folder, filters,
                                                      &selected, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    // Finds the chosen entry's position in the ";;"-joined filter. For example, "Excel
    // (*.xlsx);;CSV (*.csv)" with CSV chosen gives 1. A selection not found gives -1, and std::max
    // turns that into 0.
    const int index = static_cast<int>(filters.split(QStringLiteral(";;")).indexOf(selected));
    return SaveChoice{path, std::max(0, index)};
}

bool QtDialogs::openWithDefaultProgram(const QString& pathOrUrl) {
    // An existing local path becomes a file URL, so spaces and drive letters are not taken as URL
    // syntax. Any other text is read as an address the user might type.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl)
                                                  : QUrl::fromUserInput(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace orva::platform
