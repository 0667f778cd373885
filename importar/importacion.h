#pragma once
// The import of a template's rows: a checking pass that marks every empty or unreadable
// cell, then the people pass and the assignments pass, which find or create the
// geography and catalog entries each row names. The passes run on a worker thread over
// a link of their own, so the shared link of the windows is never used from two threads,
// and the two writing passes form one transaction: an import stores all of its rows or,
// when anything fails or the user cancels, none of them.
#include "data/dbconnection.h"
#include "data/progress.h"
#include "importar/catalogo.h"
#include "importar/hojadatos.h"
#include "importar/marcas.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace orva::importar {

/// Where an error happened, for the error catalogue: the two texts the import sets as it
/// goes ("Al importar Colaboradores", …), empty while a row is being worked on.
struct ContextoError {
    QString texto1;
    QString texto2;
    void poner(const QString& uno, const QString& dos) {
        texto1 = uno;
        texto2 = dos;
    }
    void limpiar() { poner({}, {}); }
};

/// What the passes tell the window as they go; called on the worker thread.
struct AvisosImportacion {
    std::function<void()> limpiarMemo;
    std::function<void(const QString&)> agregarMemo;
    std::function<void(const Marca&)> marcar;
};

/// The progress of a pass, as the record helpers drive it, and the user's "Cancelar".
struct Progreso {
    data::ProgressBar& barra;
    data::ProgressLabel& etiqueta;
    std::function<bool()> cancelado;
};

class ImportacionDatos {
public:
    ImportacionDatos(const HojaDatos& hoja, AvisosImportacion avisos);
    ~ImportacionDatos();
    ImportacionDatos(const ImportacionDatos&) = delete;
    ImportacionDatos& operator=(const ImportacionDatos&) = delete;

    /// Gives every dataset its catalogued statement (on the window's thread).
    void CrearConsultas();
    /// Connects the import's own link with the parameters of `modelo` and opens the
    /// datasets (the people-by-name one excepted).
    void AbrirConsultas(const data::DbConnection& modelo);

    /// Filled cells of column A from row 1 down (the header included).
    int FilasColumnaA() const { return filasA_; }

    /// Checking pass: marks every empty required cell and every validity year, birth-date
    /// number or section that is not a whole number, going on to the last row. True when
    /// nothing was marked.
    bool RevisarCeldas(Progreso& progreso);
    /// The people pass and the assignments pass in one transaction on the import's link,
    /// committed only when both end.
    void ImportarFilas(Progreso& progreso);

    /// Read by the window when an error comes back.
    ContextoError contexto;

private:
    enum Tabla : int {
        Secciones,
        Cargos,
        GradosEstudio,
        EstadosCiviles,
        Localidades,
        Zonas,
        Partidos,
        Estructuras,
        Motivos,
        Personal,
        Asignaciones,
        Municipios,
        CodigosPostales,
        Estados,
        PersonalPorNombre,
        kTablas
    };
    CatalogoImportado& tabla(Tabla t) { return *tablas_[static_cast<std::size_t>(t)]; }
    QString texto(int fila, int columna) const { return hoja_.texto(fila, columna); }

    void PasadaPersonas(Progreso& progreso);
    void PasadaAsignaciones(Progreso& progreso);
    void ImportarPersona(int fila);
    void ImportarAsignacion(int fila);
    /// Key of the row named by the cell, the row added when the name is missing.
    QVariant BuscarOAgregar(Tabla t, const QString& valor, const char* clave,
                            const Campos& otros = {});
    /// Key of the person whose full name is `nombre`; null when there is none.
    QVariant PersonaPorNombre(const QString& nombre);
    void BuscarEstado(const QString& nombre);
    QString LineaMemo(int fila) const;
    void Avanzar(Progreso& progreso);

    const HojaDatos& hoja_;
    AvisosImportacion avisos_;
    data::DbConnection enlace_{QStringLiteral("Importacion")};
    std::array<std::unique_ptr<CatalogoImportado>, kTablas> tablas_;
    int filasA_ = 0;
    /// The state of the last row whose state was found (the first state at the start):
    /// new municipalities and zones take it.
    QVariant idEstado_;
};

} // namespace orva::importar
