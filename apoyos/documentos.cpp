/*
 * Lists, opens, uploads and deletes the stored documents of one support delivery under a folder
 * prefix in S3. InitializeForApoyo sets the id and the prefix, then fills the list. listar
 * rebuilds both the rows and FKeys, and each row keeps the index of its full key, which
 * OpenSelectedDocument and btnEliminarClick read back through indiceSeleccionado. Listing,
 * uploading and deleting run through EnSegundoPlano with the progress strip, while signing an
 * address stays on the window's thread. The S3 work of each handler runs inside Atender, so its
 * errors end in a dialog instead of leaving the slot.
 */
#include "apoyos/documentos.h"
#include "shell/tag.h"

#include "apoyos/carpetaapoyo.h"
#include "data/errors.h"
#include "exchange/aws_s3.h"
#include "platform/dialogs/dialogs.h"
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orva::apoyos {
namespace {

/// Runs a handler's work: an error on the way is shown with its Spanish text; a transfer
/// the user stopped needs no explanation.
void Atender(const std::function<void()>& trabajo) {
    // Only WorkCanceled and std::exception subclasses are caught; anything else thrown by the work
    // leaves the handler.
    try {
        trabajo();
    } catch (const platform::WorkCanceled&) {
    } catch (const std::exception& error) {
        platform::dialogs().error(data::errorText(error));
    }
}

// Each action loads the credentials again and checks them with CredencialesCompletas before any S3
// call.
exchange::TAwsCreds Credenciales() {
    exchange::TAwsCreds creds;
    exchange::LoadAwsCreds(creds);
    return creds;
}

QString Texto(const std::string& texto) {
    return QString::fromStdString(texto);
}

} // namespace

TfrmApoyosDocumentos::TfrmApoyosDocumentos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmApoyosDocumentos"));
    setWindowTitle(QStringLiteral("Catálogo de Documentos"));
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("DOCUMENTOS"));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lblTitulo->setFont(grande);
    raiz->addWidget(lblTitulo);

    lvDocumentos = new QTreeWidget;
    lvDocumentos->setObjectName(QStringLiteral("lvDocumentos"));
    lvDocumentos->setRootIsDecorated(false);
    lvDocumentos->setUniformRowHeights(true);
    lvDocumentos->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDocumentos->setHeaderLabels({QStringLiteral("Archivo")});
    // The single column keeps a fixed width of 400 instead of stretching with the window.
    lvDocumentos->header()->setStretchLastSection(false);
    lvDocumentos->setColumnWidth(0, 400);
    raiz->addWidget(lvDocumentos, 1);

    // Starts hidden; it is handed to every EnSegundoPlano call of this window.
    panelProgreso = new platform::ProgressStrip(this);
    panelProgreso->setObjectName(QStringLiteral("panelProgreso"));
    panelProgreso->setVisible(false);
    raiz->addWidget(panelProgreso);

    btnCargar = new QPushButton(QStringLiteral("Cargar Documento"));
    btnCargar->setObjectName(QStringLiteral("btnCargar"));
    btnEliminar = new QPushButton(QStringLiteral("Eliminar"));
    btnEliminar->setObjectName(QStringLiteral("btnEliminar"));
    btnRefrescar = new QPushButton(QStringLiteral("Refrescar"));
    btnRefrescar->setObjectName(QStringLiteral("btnRefrescar"));
    shell::setTag(btnCargar, 10);   // Insertar
    shell::setTag(btnEliminar, 12); // Eliminar
    for (QPushButton* b : {btnCargar, btnEliminar, btnRefrescar})
        b->setAutoDefault(false); // Enter in the list does not upload
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnCargar);
    botones->addWidget(btnEliminar);
    botones->addStretch(1);
    botones->addWidget(btnRefrescar);
    raiz->addLayout(botones);
    resize(560, 420);

    connect(btnCargar, &QPushButton::clicked, this, &TfrmApoyosDocumentos::btnCargarClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TfrmApoyosDocumentos::btnEliminarClick);
    connect(btnRefrescar, &QPushButton::clicked, this, &TfrmApoyosDocumentos::RefreshDocuments);
    // A double click on a row opens that document.
    connect(lvDocumentos, &QTreeWidget::itemDoubleClicked, this,
            &TfrmApoyosDocumentos::OpenSelectedDocument);
}

void TfrmApoyosDocumentos::InitializeForApoyo(qlonglong AIdApoyo, const QString& AFolderUrl) {
    FIdApoyo = AIdApoyo;
    // The folder text is trimmed before PrefijoCarpeta derives the prefix from it, and listing
    // follows at once.
    FFolderUrl = AFolderUrl.trimmed();
    FFolderPrefix = PrefijoCarpeta(FIdApoyo, FFolderUrl);
    RefreshDocuments();
}

void TfrmApoyosDocumentos::RefreshDocuments() {
    Atender([this] { listar(); });
}

void TfrmApoyosDocumentos::listar() {
    // Repaints are held off while the rows are rebuilt; the scope guard turns them back on at
    // every return, including an exception thrown by the listing.
    lvDocumentos->setUpdatesEnabled(false);
    const auto reanudar = qScopeGuard([this] { lvDocumentos->setUpdatesEnabled(true); });
    // Rows and FKeys are emptied together before any early return, so a window without id, prefix
    // or credentials never keeps the keys of an earlier listing.
    lvDocumentos->clear();
    FKeys.clear();
    // An id of 0 or below, or an empty prefix, leaves the list empty without contacting S3.
    if (FIdApoyo <= 0 || FFolderPrefix.isEmpty())
        return;
    const exchange::TAwsCreds creds = Credenciales();
    if (!CredencialesCompletas(creds)) {
        platform::dialogs().error(
            QStringLiteral("Faltan credenciales AWS para listar documentos."));
        return;
    }
    ListadoCarpeta listado;
    const std::string prefijo = FFolderPrefix.toStdString();
    // The work writes into listado by reference, and listado is read only after EnSegundoPlano
    // returns.
    EnSegundoPlano(
        [&](platform::WorkControl& control) { listado = ListarCarpeta(creds, prefijo, &control); },
        panelProgreso, this, QStringLiteral("Leyendo los documentos"));
    // Failures of the listing come back in listado.error rather than as an exception.
    if (!listado.error.empty()) {
        platform::dialogs().error(QStringLiteral("Error al listar documentos en S3:\r\n") +
                                  Texto(listado.error));
        return;
    }
    for (const std::string& llave : listado.llaves) {
        const QString completa = Texto(llave);
        const QString nombre = NombreDocumento(completa);
        // Keys that give no name get neither a row nor a slot in FKeys, so the stored indices stay
        // dense.
        if (nombre.isEmpty())
            continue;
        auto* fila = new QTreeWidgetItem(lvDocumentos, {nombre});
        // The index is FKeys.size() before the append: with three named keys the rows hold 0, 1
        // and 2, each pointing at its own full key.
        fila->setData(0, Qt::UserRole, static_cast<int>(FKeys.size()));
        FKeys << completa;
    }
}

int TfrmApoyosDocumentos::indiceSeleccionado(bool& haySeleccion) const {
    const QList<QTreeWidgetItem*> elegidas = lvDocumentos->selectedItems();
    haySeleccion = !elegidas.isEmpty();
    // The list allows a single selection, so the first selected item is the only one.
    return haySeleccion ? elegidas.first()->data(0, Qt::UserRole).toInt() : -1;
}

void TfrmApoyosDocumentos::OpenSelectedDocument() {
    bool haySeleccion = false;
    const int indice = indiceSeleccionado(haySeleccion);
    if (!haySeleccion) {
        platform::dialogs().information(QStringLiteral("No hay ningún documento seleccionado."));
        return;
    }
    if (FKeys.isEmpty()) {
        platform::dialogs().information(
            QStringLiteral("No hay documentos disponibles para este apoyo."));
        return;
    }
    // The stored index is checked against FKeys before use, so a row whose number no longer
    // matches the keys gets a warning instead of an out-of-range access.
    if (indice < 0 || indice >= FKeys.size()) {
        platform::dialogs().warning(QStringLiteral("El documento seleccionado no es válido."));
        return;
    }
    const exchange::TAwsCreds creds = Credenciales();
    if (!CredencialesCompletas(creds)) {
        platform::dialogs().error(
            QStringLiteral("Faltan credenciales AWS para generar la URL del documento."));
        return;
    }
    Atender([&] {
        // Signing sends nothing: no need to leave the window's thread.
        const std::string url =
            exchange::S3PresignedGetUrl(creds, FKeys.at(indice).toStdString(), kVigenciaUrl);
        // An empty address means signing failed; the reason is read from S3LastError.
        if (url.empty()) {
            platform::dialogs().error(QStringLiteral("No se pudo generar la URL del documento: ") +
                                      Texto(exchange::S3LastError()));
            return;
        }
        if (!platform::dialogs().openWithDefaultProgram(Texto(url)))
            platform::dialogs().warning(
                QStringLiteral("No se pudo abrir el documento con el programa predeterminado."));
    });
}

void TfrmApoyosDocumentos::btnEliminarClick() {
    bool haySeleccion = false;
    const int indice = indiceSeleccionado(haySeleccion);
    if (!haySeleccion) {
        platform::dialogs().information(
            QStringLiteral("No hay ningún documento seleccionado para eliminar."));
        return;
    }
    if (FKeys.isEmpty()) {
        platform::dialogs().information(
            QStringLiteral("No hay documentos disponibles para este apoyo."));
        return;
    }
    // The confirmation comes before the index check, so an invalid row is reported only after the
    // user agrees.
    if (!platform::dialogs().confirm(QStringLiteral("¿Deseas eliminar el documento?")))
        return;
    if (indice < 0 || indice >= FKeys.size()) {
        platform::dialogs().warning(QStringLiteral("El documento seleccionado no es válido."));
        return;
    }
    const exchange::TAwsCreds creds = Credenciales();
    if (!CredencialesCompletas(creds)) {
        platform::dialogs().error(
            QStringLiteral("Faltan credenciales AWS para eliminar el documento."));
        return;
    }
    Atender([&] {
        const std::string llave = FKeys.at(indice).toStdString();
        bool borrado = false;
        std::string rechazo;
        // The delete runs in the background with the same progress strip as listing.
        EnSegundoPlano(
            [&](platform::WorkControl&) {
                borrado = exchange::S3DeleteObject(creds, llave);
                // The last error is shared: read it here, right after the call.
                if (!borrado)
                    rechazo = exchange::S3LastError();
            },
            panelProgreso, this, QStringLiteral("Eliminando el documento"));
        if (!borrado) {
            platform::dialogs().error(QStringLiteral("No se pudo eliminar el documento:\r\n") +
                                      Texto(rechazo));
            return;
        }
        // After a deletion the whole list is read again, which renumbers the rows and FKeys.
        listar();
        platform::dialogs().information(QStringLiteral("Documento eliminado correctamente."));
    });
}

void TfrmApoyosDocumentos::btnCargarClick() {
    const QString archivo = platform::dialogs().openFileName(
        QStringLiteral("Selecciona archivo"),
        QStringLiteral("Imágenes y PDF|*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pdf"));
    // An empty name, as when the file dialog is cancelled, ends without any work.
    if (archivo.isEmpty())
        return;
    Atender([&] {
        const exchange::TAwsCreds creds = Credenciales();
        // Thrown rather than shown directly, so Atender presents it like any other error.
        if (!CredencialesCompletas(creds))
            throw data::Exception(QStringLiteral("Faltan credenciales AWS (revisa aws.ini)."));
        // The same name under the folder replaces the stored document.
        const std::string llave = (FFolderPrefix + QFileInfo(archivo).fileName()).toStdString();
        const std::string ruta = archivo.toStdString();
        std::string direccion;
        std::string rechazo;
        EnSegundoPlano(
            [&](platform::WorkControl&) {
                // An empty result means the upload failed; the shared last error is read right
                // away inside the same work.
                direccion = exchange::S3PutFile(creds, llave, ruta, {});
                if (direccion.empty())
                    rechazo = exchange::S3LastError();
            },
            panelProgreso, this, QStringLiteral("Subiendo el documento"));
        if (direccion.empty()) {
            platform::dialogs().error(QStringLiteral("No se pudo subir el archivo a S3:\r\n") +
                                      Texto(rechazo));
            return;
        }
        // Listing again makes the uploaded or replaced file appear with its new index.
        listar();
        platform::dialogs().information(QStringLiteral("El Archivo a sido cargado correctamente."));
    });
}

} // namespace orva::apoyos
