#pragma once
// The two read-only lists of people by their voter credential: those whose credential
// falls due this year (or has already), and those whose credential is still in paperwork.
// Both are the collaborator window's list, from every structure, only viewed; a row of
// the table below is all that tells them apart.
#include "people/colaboradores.h"

#include <QDate>

namespace orva::people {

struct DefListaCredenciales {
    const char* forma;
    const char* titulo;
    QString encabezado;
    QString parametros;   ///< bound to master_personal
    bool vigenciaResalta; ///< the "Vigencia" column drawn with cxstylNiv5
};

class TfrmColaboradoresCredencial : public TfrmColaboradores {
    Q_OBJECT
public:
    TfrmColaboradoresCredencial(const DefListaCredenciales& def, QWidget* parent = nullptr);

    /// The values bound to the parameters (today's year for the validity list).
    QVariantList valores() const;
    const QString& modulo() const { return modulo_; }

public slots:
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void instalarEstilos();

    const DefListaCredenciales& def_;
    QString modulo_;
    bool mostrada_ = false;
};

class TfrmColaboradores_vigencia : public TfrmColaboradoresCredencial {
    Q_OBJECT
public:
    static constexpr const char* Forma = "frmColaboradores_vigencia";
    explicit TfrmColaboradores_vigencia(QWidget* parent = nullptr);
};

class TfrmColaboradores_tramite : public TfrmColaboradoresCredencial {
    Q_OBJECT
public:
    static constexpr const char* Forma = "frmColaboradores_tramite";
    explicit TfrmColaboradores_tramite(QWidget* parent = nullptr);
};

} // namespace orva::people
