/*
 * Makes Spanish (Mexico) the default locale, then installs Qt's own Spanish translations into the
 * application. It tries the locale-based file name first and the plain qtbase_es file second.
 */
#include "platform/dialogs/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orva::platform {

QLocale spanishLocale() {
    return QLocale(QLocale::Spanish, QLocale::Mexico);
}

bool installQtTranslations(QCoreApplication& app) {
    QLocale::setDefault(spanishLocale());
    auto* translator = new QTranslator(&app);
    if (!translator->load(spanishLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !translator->load(QStringLiteral("qtbase_es"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Neither load found a file, so the translator is freed here rather than left with the
        // application.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace orva::platform
