/*
 * Answers dialogs in tests from a queue of prepared answers and records every dialog shown. The
 * answer… methods queue entries in order. Each question or file dialog takes the front entry
 * through take, which checks that the entry suits that dialog; plain messages and the
 * default-program opening are only recorded. A missing or unsuitable answer is recorded as well
 * and raised as ScriptedDialogsError, so the test fails at the dialog that went astray. shown_
 * keeps the whole sequence for texts() and last().
 */
#include "platform/dialogs/scripteddialogs.h"

#include <QGuiApplication>

namespace orva::platform {
namespace {

QString answerName(int prepared) {
    // Indexed by the integer value of Prepared; these names appear in the record and in failure
    // messages.
    static const char* names[] = {"Sí", "No", "Cancelar", "Aceptar", "texto"};
    return QString::fromUtf8(names[prepared]);
}

} // namespace

ScriptedDialogs& ScriptedDialogs::answerYes() {
    return prepare(Prepared::Yes);
}
ScriptedDialogs& ScriptedDialogs::answerNo() {
    return prepare(Prepared::No);
}
ScriptedDialogs& ScriptedDialogs::answerCancel() {
    return prepare(Prepared::Cancel);
}
ScriptedDialogs& ScriptedDialogs::answerOk() {
    return prepare(Prepared::Ok);
}
// answerText and both answerFile overloads queue the same Text kind, so only the order of the
// queue decides which dialog consumes each one.
ScriptedDialogs& ScriptedDialogs::answerText(const QString& text) {
    return prepare(Prepared::Text, text);
}
ScriptedDialogs& ScriptedDialogs::answerFile(const QString& path) {
    return prepare(Prepared::Text, path);
}

// Only chooseSaveFile reads the filter index prepared here.
ScriptedDialogs& ScriptedDialogs::answerFile(const QString& path, int filter) {
    return prepare(Prepared::Text, path, filter);
}

ScriptedDialogs& ScriptedDialogs::prepare(Prepared kind, const QString& text, int filter) {
    // Answers are pushed at the back and taken from the front, so a test prepares them in the
    // order its dialogs will appear.
    answers_.push_back({kind, text, filter});
    return *this;
}

QStringList ScriptedDialogs::texts(DialogKind kind) const {
    QStringList result;
    // Texts come back in the order the dialogs were shown.
    for (const auto& d : shown_)
        if (d.kind == kind)
            result << d.text;
    return result;
}

const ShownDialog& ScriptedDialogs::last() const {
    if (shown_.isEmpty())
        throw ScriptedDialogsError("no se mostró ningún diálogo");
    return shown_.last();
}

void ScriptedDialogs::record(DialogKind kind, const QString& title, const QString& text,
                             const QString& answer) {
    shown_.append({kind, title, text, answer});
}

ScriptedDialogs::PreparedAnswer ScriptedDialogs::take(DialogKind kind, const QString& title,
                                                      const QString& text,
                                                      std::initializer_list<Prepared> allowed) {
    // Describes the dialog in failure text, for example "confirmación Sí/No «¿Borrar?» titulada
    // «Confirmación»".
    const QString what =
        QStringLiteral("%1 «%2» titulada «%3»").arg(dialogKindName(kind), text, title);
    // The dialog is recorded before the throw, so shown_ still lists the dialog that had no
    // answer.
    if (answers_.empty()) {
        record(kind, title, text, QStringLiteral("(sin respuesta)"));
        throw ScriptedDialogsError(
            QStringLiteral("llegó %1 sin respuesta preparada").arg(what).toStdString());
    }
    PreparedAnswer answer = answers_.front();
    bool fits = false;
    // For example, an Ok prepared for a confirm, which allows only Yes and No, does not fit and
    // fails.
    for (Prepared p : allowed)
        fits = fits || p == answer.kind;
    if (!fits) {
        record(kind, title, text, QStringLiteral("(respuesta equivocada)"));
        throw ScriptedDialogsError(QStringLiteral("llegó %1 y la respuesta preparada era «%2»")
                                       .arg(what, answerName(static_cast<int>(answer.kind)))
                                       .toStdString());
    }
    // Only a fitting answer is consumed; after a failure the unsuitable answer stays at the front.
    answers_.pop_front();
    // For Text answers the typed text or path is recorded; for the others, the button's name.
    record(kind, title, text,
           answer.kind == Prepared::Text ? answer.text : answerName(static_cast<int>(answer.kind)));
    return answer;
}

void ScriptedDialogs::message(const QString& text) {
    record(DialogKind::Message, QGuiApplication::applicationDisplayName(), text);
}

void ScriptedDialogs::information(const QString& text, const QString& title) {
    // Uses the same default titles as QtDialogs, so tests can check titles as the program would
    // show them.
    record(DialogKind::Information, title.isEmpty() ? QStringLiteral("Información") : title, text);
}

void ScriptedDialogs::warning(const QString& text, const QString& title) {
    record(DialogKind::Warning, title.isEmpty() ? QStringLiteral("Advertencia") : title, text);
}

void ScriptedDialogs::error(const QString& text, const QString& title) {
    record(DialogKind::Error, title.isEmpty() ? QStringLiteral("Error") : title, text);
}

bool ScriptedDialogs::confirm(const QString& text, const QString& title, Answer byDefault) {
    const bool yes =
        take(DialogKind::Confirm, title, text, {Prepared::Yes, Prepared::No}).kind == Prepared::Yes;
    // take has just appended this dialog, so last() is its entry, and the default button is added
    // to it.
    shown_.last().byDefault = byDefault == Answer::No ? QStringLiteral("No") : QStringLiteral("Sí");
    return yes;
}

Answer ScriptedDialogs::yesNoCancel(const QString& text, const QString& title) {
    switch (
        take(DialogKind::YesNoCancel, title, text, {Prepared::Yes, Prepared::No, Prepared::Cancel})
            .kind) {
    case Prepared::Yes:
        return Answer::Yes;
    case Prepared::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool ScriptedDialogs::okCancel(const QString& text, const QString& title) {
    return take(DialogKind::OkCancel, title, text, {Prepared::Ok, Prepared::Cancel}).kind ==
           Prepared::Ok;
}

std::optional<QString> ScriptedDialogs::input(const QString& title, const QString& prompt,
                                              const InputOptions&) {
    // The input options (initial text, mask, hidden) are ignored; the prompt is recorded as the
    // dialog's text.
    const auto answer = take(DialogKind::Input, title, prompt, {Prepared::Text, Prepared::Cancel});
    if (answer.kind == Prepared::Cancel)
        return std::nullopt;
    return answer.text;
}

QString ScriptedDialogs::fileAnswer(DialogKind kind, const QString& title, const QString& filter) {
    // File dialogs have no message, so the filter is recorded as their text; the folder is
    // ignored.
    const auto answer = take(kind, title, filter, {Prepared::Text, Prepared::Cancel});
    return answer.kind == Prepared::Cancel ? QString() : answer.text;
}

QString ScriptedDialogs::openFileName(const QString& title, const QString& filter, const QString&) {
    return fileAnswer(DialogKind::OpenFile, title, filter);
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString& filter, const QString&) {
    return fileAnswer(DialogKind::SaveFile, title, filter);
}

std::optional<SaveChoice> ScriptedDialogs::chooseSaveFile(const QString& title,
                                                          const QString& filter, const QString&) {
    const auto answer =
        take(DialogKind::SaveFile, title, filter, {Prepared::Text, Prepared::Cancel});
    if (answer.kind == Prepared::Cancel)
        return std::nullopt;
    // The filter index comes from the prepared answer, not from the filter text.
    return SaveChoice{answer.text, answer.filter};
}

bool ScriptedDialogs::openWithDefaultProgram(const QString& pathOrUrl) {
    // No answer is taken; the result is whatever openSucceeds_ holds.
    record(DialogKind::OpenDocument, {}, pathOrUrl);
    return openSucceeds_;
}

} // namespace orva::platform
