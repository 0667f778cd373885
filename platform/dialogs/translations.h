#pragma once
class QCoreApplication;
class QLocale;

namespace orva::platform {

/// The language of every text the user sees: Spanish as written in Mexico.
QLocale spanishLocale();

/// Makes Qt's own texts Spanish: loads qtbase_es.qm ("Sí", "No", "Cancelar", the file
/// dialog, key names such as "Mayús") from Qt's translations folder into `app`, and makes
/// Spanish (Mexico) the default locale, so calendars, dates and numbers read in Spanish
/// ("marzo", "lun", "12 dic"). Returns false when the translations file is missing; the
/// locale is set anyway.
bool installQtTranslations(QCoreApplication& app);

} // namespace orva::platform
