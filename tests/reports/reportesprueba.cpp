/*
 * Builds the report suites' database and catches the reports they show. CrearBaseReportes extends
 * the assignment database with credential years, phone numbers, support deliveries and log rows
 * dated relative to today. For its lifetime, CapturaReportes puts its own presenter in place of
 * the current one and counts every report shown. While `pdf` is set, it also exports each report
 * to a numbered PDF in a temporary folder. Its destructor restores the previous presenter and an
 * empty reports folder. TextoPdf reads a PDF's text through pdftotext, and Capturar saves widget
 * pictures when ORVA_CAPTURAS names a folder.
 */
#include "reportesprueba.h"

#include "platform/report/reportpresenter.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "support/testdb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace orva::test {

void CrearBaseReportes(const std::string& base) {
    CrearBaseAsignaciones(base, R"SQL(
 (10, 7, 3, 3, '2025-01-01', 'Alta', 1, 'No'),
 (11, 7, 3, 3, '2025-06-01', 'Modificación', 3, 'Si'),
 (12, 8, 9, 2, '2025-03-01', 'Alta', 1, 'Si'),
 (13, 9, 7, 3, '2025-02-01', 'Alta', 1, 'Si'),
 (14, 10, 7, 3, '2025-02-01', 'Alta', 1, 'Si'))SQL");
    const QDate hoy = QDate::currentDate();
    // First day of the current month, so the log rows fall on today, on that first day and on the
    // day before it (the last day of the previous month), whatever day the suite runs.
    const QDate inicio(hoy.year(), hoy.month(), 1);
    const auto fecha = [](const QDate& d) {
        return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    };
    // The phone is built from IdPersonal padded to two digits, so person 7 gets 7710000007; the
    // dates are spliced into the SQL text, which is why fecha yields yyyy-MM-dd.
    runSql(base, R"SQL(
UPDATE master_personal SET IVigencia = 2020 WHERE IdPersonal IN (8, 9);
UPDATE master_personal SET STelefono = CONCAT('77100000', LPAD(IdPersonal, 2, '0'));
UPDATE activ_asignaciones SET IdZona = 1, IdGradoEstudios = 1, IdEstadoCivil = 1;
INSERT INTO activ_apoyos (IdApoyo, SCodigo, IdPersonal, dFechaSolicitud, SApoyoSolicitado,
  dMonto, IdUsuarioRealizo, DFechaRealizo) VALUES
 (2, 'APO0000002', 7, '2025-05-02', 'DESPENSA BASICA', 350, 1, '2025-05-02 10:00:00'),
 (3, 'APO0000003', 9, '2025-05-03', 'SILLA DE RUEDAS', 2400, 1, '2025-05-03 11:30:00');
INSERT INTO kardex_sistema (IdUsuario, DFecha, SHora, SDescripcion, SNombre) VALUES
 (1, ')SQL" + fecha(hoy) +
                     R"SQL(', '09:15:00.000', 'Agrega Colaborador HOY', 'ADMINISTRADOR'),
 (2, ')SQL" + fecha(inicio) +
                     R"SQL(', '08:00:00.000', 'Edita Colaborador PRIMERO', 'ROSA'),
 (1, ')SQL" + fecha(inicio.addDays(-1)) +
                     R"SQL(', '18:00:00.000', 'Elimina Apoyo ANTERIOR', 'ADMINISTRADOR');
)SQL");
}

void Capturar(QWidget* ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ORVA_CAPTURAS");
    // Without the variable nothing is written, so ordinary runs leave no pictures behind.
    if (carpeta.isEmpty())
        return;
    QDir().mkpath(carpeta);
    ventana->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

QString TextoPdf(const QString& ruta) {
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    // The "-" output makes pdftotext write to standard output; whatever it produced within 60
    // seconds is returned, empty if nothing.
    proceso.waitForFinished(60000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

struct CapturaReportes::Privado {
    QTemporaryDir carpeta;
    platform::report::Presenter previo;
};

CapturaReportes::CapturaReportes() : p_(std::make_unique<Privado>()) {
    platform::report::SetReportsFolder(QString::fromStdString(sourceDir()) +
                                       QStringLiteral("/resources/Reportes"));
    // The previous presenter is kept for the destructor; until then every report shown reaches
    // this lambda instead of the preview.
    p_->previo = platform::report::SetPresenter([this](const platform::report::PreparedReport& r) {
        ++vistos_;
        if (alVer)
            alVer(r);
        if (!pdf)
            return;
        // Numbered by vistos_, so the first report is reporte1.pdf and later ones never overwrite
        // it; ultimo_ names the latest exported file.
        ultimo_ = p_->carpeta.filePath(QStringLiteral("reporte%1.pdf").arg(vistos_));
        platform::report::ExportReport(r, platform::report::ExportFormat::Pdf, ultimo_);
        const QString capturas = qEnvironmentVariable("ORVA_CAPTURAS");
        if (!capturas.isEmpty()) {
            // current_test_info is null outside a running test, hence the fallback name "reporte".
            const auto* prueba = testing::UnitTest::GetInstance()->current_test_info();
            QDir().mkpath(capturas);
            QFile::copy(ultimo_, QDir(capturas).filePath(
                                     QString::fromLatin1(prueba ? prueba->name() : "reporte") +
                                     QStringLiteral("_%1.pdf").arg(vistos_)));
        }
    });
}

CapturaReportes::~CapturaReportes() {
    // Undoes the constructor's two settings: the saved presenter goes back and the reports folder
    // is cleared.
    platform::report::SetPresenter(std::move(p_->previo));
    platform::report::SetReportsFolder({});
}

QString CapturaReportes::texto() const {
    // No pdftotext run when nothing was exported yet.
    return ultimo_.isEmpty() ? QString() : TextoPdf(ultimo_);
}

} // namespace orva::test
