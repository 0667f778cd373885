#pragma once
// Everybody's stored fingerprint template, read for the one-to-many search. On a large
// database this is seconds of reading, so it runs on a worker thread, on a link of its own
// (a link serves one thread), while the fingerprint window waits with its progress strip.
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace orva::platform {
class ProgressStrip;
}

namespace orva::people {

struct HuellaGuardada {
    int IdPersonal = 0;
    QString SNombreCompleto;
    std::string plantilla;
};

/// The people of the catalogued statement master_personal_huellas (a template that is
/// not blank), in key order, read while `ventana` waits with `tira` showing the count and
/// "Cancelar". Throws platform::WorkCanceled when the user cancelled, and the Spanish
/// error when the statement is missing or the server fails or cannot be reached (the
/// link gives up connecting after kEsperaConexion seconds).
std::vector<HuellaGuardada> LeerHuellasGuardadas(QWidget* ventana, platform::ProgressStrip* tira);

/// Seconds the search's own link waits for the server when connecting.
inline constexpr unsigned kEsperaConexion = 15;

} // namespace orva::people
