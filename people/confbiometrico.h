#pragma once
// The fingerprint window: enrols the loaded person's finger and stores the template in
// the person's row, checks a finger against that template, or finds whose finger it is
// among everybody enrolled. Its operations live in one file per job:
//   confbiometrico.cpp          layout, showing and closing, the reader's events
//   confbiometrico_lector.cpp   enrolment, verification and the one-to-many search
//
// The reader reports from libfprint's loop; each report is handed to the window as a
// queued call, so no handler runs inside the reader library and the window never waits
// for a finger. Reports of an operation that was cancelled or replaced meanwhile are
// dropped (`operacion_`).
#include "data/dataset.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace orva::platform {
class FingerprintEngine;
struct FingerprintImage;
struct FingerprintMatch;
struct FingerprintQuality;
} // namespace orva::platform

namespace orva::people {

class TFrmConfBiometrico;

/// Called when a search identified a person: the window and the person's IdPersonal.
using TPersonaEncontradaEvent = std::function<void(TFrmConfBiometrico* Sender, int AIdPersonal)>;

class TFrmConfBiometrico : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Forma = "frmConfBiometrico";

    explicit TFrmConfBiometrico(QWidget* parent = nullptr);
    ~TFrmConfBiometrico() override;

    void ConfigurarModoColaborador();
    void ConfigurarModoBusquedaGlobal();
    /// Loads one person for enrolment or verification.
    void CargarColaborador(int AIdPersonal);
    /// Reads every stored template off the window's thread (the progress strip shows the
    /// count and "Cancelar"), fills the search cache with them and waits for fingers.
    void IniciarBusquedaGlobal();

    TPersonaEncontradaEvent FOnPersonaEncontrada;

    bool lectorIniciado() const { return FEngineInit; }
    bool busquedaGlobal() const { return FBusquedaGlobal; }
    /// True while the search's templates are being read.
    bool cargandoHuellas() const { return cargando_; }
    int idPersonal() const { return FIdPersonal; }
    /// What the captures are for: 1 verify the loaded person, 2 identify among the cache.
    int tipoCaptura() const { return FMatchType; }

    QLabel* cxImageIndicadora; ///< the picture shown until a capture begins
    QLabel* cxImagenHuella;    ///< where each finger image is drawn
    QLabel* lblEstado;
    QPushButton* cxValidar;
    QPushButton* cxRegistrar;

    data::Dataset uPersonal;

public slots:
    void FormShow();
    void cxRegistrarClick();
    void cxValidarClick();
    /// Every way of closing passes here: the reader is stopped first. While the search's
    /// templates are being read the reading is cancelled and the window closes once it
    /// stopped (the reading's frame still runs on this window).
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();
    void InicializarLector();
    void FinalizarLector();
    QString LeerHuellaGuardada();
    void GuardarHuella(const QString& plantilla);
    /// uPersonal on the statement master_personal for one person, or everybody with -1.
    void AbrirPersonal(int idPersonal);
    /// Closes the window after a successful step; a modal window's result is OK.
    void Terminar();
    /// CancelEnroll and CancelCapture.
    void CancelarLectura();
    void MostrarCaptura();

    // The reader's events, on the window's thread.
    void conectarLector();
    void enCola(std::function<void()> evento);
    void OnImageReceived(const platform::FingerprintImage& imagen);
    void OnFeatureInfo(const platform::FingerprintQuality& calidad);
    void OnEnroll(bool resultado, const std::string& plantilla);
    void OnCaptureVerificacion(bool coincide);
    void OnCaptureIdentificacion(const platform::FingerprintMatch& encontrado);
    void OnFallaLector(int codigo);

    std::unique_ptr<platform::FingerprintEngine> lector_;
    bool FEngineInit = false;
    int fpcHandle = 0; ///< 1 while a search cache exists
    int FMatchType = 2;
    QString sRegTemplate;
    QString sRegTemplate10;
    int FIdPersonal = 0;
    bool FBusquedaGlobal = false;
    bool FRegistrando = false; ///< an enrolment is in progress
    unsigned operacion_ = 0;   ///< bumped whenever what the reader does changes
    bool cerrando_ = false;
    bool cargando_ = false;               ///< the search's templates are being read
    std::optional<int> cierrePendiente_;  ///< done() asked while they were read
    QHash<int, QString> nombresBusqueda_; ///< full names of the people in the cache
};

/// The program's one reference to a fingerprint window: the newest one opened, cleared
/// when it goes.
QPointer<TFrmConfBiometrico>& frmConfBiometrico();

/// A new fingerprint window, not yet shown, that frees itself when closed; the
/// program's reference then points to it. Without `parent` the application owns it.
TFrmConfBiometrico* NuevaConfBiometrico(QWidget* parent = nullptr);

} // namespace orva::people
