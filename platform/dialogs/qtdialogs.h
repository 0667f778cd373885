/*
 * Declares the dialogs service used outside tests, which dialogs() creates on first use when
 * nothing else was installed. Each override runs a modal loop and returns only once the user
 * answers, so the caller gets the answer as the return value.
 */
#pragma once
#include "platform/dialogs/dialogs.h"

namespace orva::platform {

/// The dialogs service of the running program: Qt's standard boxes, parented to the
/// active window, with Spanish titles (the buttons are Spanish once
/// installQtTranslations() has run).
class QtDialogs : public Dialogs {
public:
    void message(const QString& text) override;
    void information(const QString& text, const QString& title = {}) override;
    void warning(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& text, const QString& title = confirmTitle(),
                 Answer byDefault = Answer::Yes) override;
    Answer yesNoCancel(const QString& text, const QString& title = confirmTitle()) override;
    bool okCancel(const QString& text, const QString& title) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const InputOptions& options = {}) override;
    // filter is in the service's bar-separated form and is translated before Qt sees it.
    QString openFileName(const QString& title, const QString& filter = {},
                         const QString& folder = {}) override;
    // saveFileName lets the Qt dialog ask about replacing a file; chooseSaveFile leaves that
    // question to the caller.
    QString saveFileName(const QString& title, const QString& filter = {},
                         const QString& folder = {}) override;
    std::optional<SaveChoice> chooseSaveFile(const QString& title, const QString& filter,
                                             const QString& folder = {}) override;
    bool openWithDefaultProgram(const QString& pathOrUrl) override;
};

} // namespace orva::platform
