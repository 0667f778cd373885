#pragma once
// What the report suites share: the assignment suites' database with support deliveries,
// expired credentials and log entries of known dates, printouts caught as PDF files, and
// their text read back with poppler's pdftotext.
#include "asignacionesprueba.h"

#include "platform/report/preparedreport.h"

#include <QString>

class QWidget;
#include <functional>
#include <memory>
#include <string>

namespace orva::test {

/// The assignment database (people 1–3 and 7–13 with their movements) and: people 8 and
/// 9 with credentials valid through 2020; deliveries 2 "DESPENSA BASICA" to person 7 and 3
/// "SILLA DE RUEDAS" to person 9, both saved by the user admin; log entries of today, the
/// first day of this month and the month before.
void CrearBaseReportes(const std::string& base);

/// Catches every report shown instead of opening the preview: each one is written as a
/// PDF file in a folder of its own and handed to `alVer` as well (when given). With
/// ORVA_CAPTURAS=<folder>, the PDFs are also copied there, named after the test.
class CapturaReportes {
public:
    CapturaReportes();
    ~CapturaReportes();
    CapturaReportes(const CapturaReportes&) = delete;
    CapturaReportes& operator=(const CapturaReportes&) = delete;

    int vistos() const { return vistos_; }
    /// Text of the last PDF (pdftotext -layout); empty when none was shown.
    QString texto() const;
    QString ultimoPdf() const { return ultimo_; }
    std::function<void(const platform::report::PreparedReport&)> alVer;
    bool pdf = true; ///< false: only alVer sees the reports

private:
    struct Privado;
    std::unique_ptr<Privado> p_;
    int vistos_ = 0;
    QString ultimo_;
};

/// With ORVA_CAPTURAS=<folder>, saves a picture of `ventana` there as <nombre>.png.
void Capturar(QWidget* ventana, const QString& nombre);

/// The text of a PDF as pdftotext -layout gives it.
QString TextoPdf(const QString& ruta);

} // namespace orva::test
