#pragma once
// The catalog window: a grid of every row of one catalog, the data panel for the row
// being added or edited, the record toolbars and the module rights. Everything a window
// has of its own comes from its row of the catalog table (tabla.h).
#include "catalogs/definicion.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QSplitter;

namespace orva::data {
class Dataset;
}
namespace orva::platform {
class GridView;
class RecordSaver;
} // namespace orva::platform
namespace orva::shell {
class TFrmBarraSuperior;
}

namespace orva::catalogs {

class ListasCatalogo;
class ModeloCatalogo;
class PanelCatalogo;

class TfrmCatalogo : public QWidget {
    Q_OBJECT
public:
    /// `def` must outlive the window (the rows of TablaCatalogos() do).
    explicit TfrmCatalogo(const DefCatalogo& def, QWidget* parent = nullptr);
    ~TfrmCatalogo() override;

    const DefCatalogo& definicion() const { return def_; }

    // Handlers, wired to the toolbars' buttons of the same names.
    void FormShow();
    void FormClose();
    void btnAddClick();
    void btnEditClick();
    void btnPostClick();
    void btnCancelClick();
    void btnDeleteClick();
    void btnRefreshClick();
    void btnExportaClick();
    void btnPrinterClick();

    /// The editor of a field in the data panel, nullptr when there is none.
    QWidget* editor(const QString& campo) const;
    /// The lookup list of a field (IdPais), nullptr when there is none.
    data::Dataset* lista(const QString& campo) const;

    QLabel* lblTitulo;
    shell::TFrmBarraSuperior* FrmBarraSuperior1;
    platform::GridView* cxGrid;
    QSplitter* cxSplitDatos;
    PanelCatalogo* PanelDatos;
    data::Dataset* uDatos;

    /// A row is being added or edited.
    bool editando() const;
    /// The grid's model (a window adds computed columns to it before it is shown).
    ModeloCatalogo* modelo() const { return modelo_; }

    /// "Agrega", "Edita" or "Elimina" while that operation runs; it starts the log text.
    QString sOpcion;
    /// The module key taken from ModuloActual when the window is shown.
    QString btnPermisos;

protected:
    void showEvent(QShowEvent* event) override;
    // What a window with more than the catalog's controls adds to the steps; the pattern
    // alone does nothing here.
    /// Last step of FormShow, once the rows are loaded and the rights applied.
    virtual void alMostrar() {}
    /// Inside an add, after the key, the code and the defaults were set and before the
    /// editors show the row; may throw to stop the add.
    virtual void alAgregar() {}
    /// After a save the server kept, back in browsing.
    virtual void trasGuardar() {}
    /// After a cancel, back in browsing.
    virtual void trasCancelar() {}
    /// After a delete the server kept.
    virtual void trasEliminar() {}
    void closeEvent(QCloseEvent* event) override;

private:
    void cargar();
    void declararColumnas();
    /// Grid off, data panel and splitter shown, toolbar in its editing state; then the
    /// row prepared (appended or put in edit) and shown in the editors, `foco` focused
    /// and the operation word set. A failure goes back to browsing and is shown.
    void editar(const std::function<void()>& preparar, const QString& foco, const QString& opcion);
    /// Grid on, data panel hidden, toolbar browsing, rights again, no operation.
    void volverANavegar();
    /// The module rights on the toolbar, for the windows that take them.
    void aplicarPermisos();
    void mostrarPanel(bool visible);
    void enfocar(const QString& campo);
    /// The first failing save check: its message shown and its editor focused.
    bool validar();
    /// The key and code a new row shows while it is typed (taken again at the save).
    void nuevaLlaveYCodigo();
    /// The operation word, the log label, the logged value, " - ", the name.
    QString textoBitacora(const QString& opcion);

    const DefCatalogo& def_;
    ListasCatalogo* listas_;
    ModeloCatalogo* modelo_;
    std::unique_ptr<platform::RecordSaver> guardado_;
    bool mostrada_ = false;
};

} // namespace orva::catalogs
