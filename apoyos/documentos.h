#pragma once
// The documents of one support delivery: the objects under its folder prefix in the
// storage, listed by file name, opened in the desktop's default program through a
// short-lived signed address, uploaded (a file of the same name is replaced) and deleted.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orva::platform {
class ProgressStrip;
}

namespace orva::apoyos {

class TfrmApoyosDocumentos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmApoyosDocumentos(QWidget* parent = nullptr);

    /// Seconds the address of an opened document stays valid.
    static constexpr long long kVigenciaUrl = 600;

    /// Prepares the window for one delivery (its folder text may be empty: the
    /// delivery's own prefix is used) and fills the list.
    void InitializeForApoyo(qlonglong AIdApoyo, const QString& AFolderUrl);

    qlonglong idApoyo() const { return FIdApoyo; }
    const QString& carpeta() const { return FFolderUrl; }
    const QString& prefijo() const { return FFolderPrefix; }
    /// Full keys of the listed documents; each row stores the index of its key here.
    const QStringList& llaves() const { return FKeys; }

    QLabel* lblTitulo;
    QTreeWidget* lvDocumentos;
    QPushButton* btnCargar;
    QPushButton* btnEliminar;
    QPushButton* btnRefrescar;
    platform::ProgressStrip* panelProgreso;

public slots:
    /// Lists the prefix again (all pages) into the list.
    void RefreshDocuments();
    /// Opens the selected document (double click).
    void OpenSelectedDocument();
    void btnCargarClick();
    void btnEliminarClick();

private:
    void listar();
    /// The key index stored in the selected row; -1 when none is selected.
    int indiceSeleccionado(bool& haySeleccion) const;

    qlonglong FIdApoyo = 0;
    QString FFolderUrl;
    QString FFolderPrefix;
    QStringList FKeys;
};

} // namespace orva::apoyos
