/*
 * Modal editor of one role's rights. On the first show it adds a master_opciones row for each
 * tagged ribbon button still missing and a "programas" row for the role, fully granted, for each
 * option without one. It then shows a tree with a bold heading per tab and one checkable row per
 * option, with six rights columns. Ticking a box edits that option's zProgramas row, and the row
 * is posted when the current item moves to another row or when "Aceptar" is pressed. "Cancelar"
 * drops only the row still being edited. IdRol is bound during the first show, so it has to be set
 * before the dialog is shown.
 */
#include "shell/permisosroles.h"

#include "data/connection.h"
#include "data/errors.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ribbon/ribbon.h"
#include "platform/ribbon/ribboncommand.h"
#include "shell/barrainferior.h"
#include "shell/consulta.h"
#include "shell/principal.h"
#include "shell/ventanas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orva::shell {
namespace {

/// Tag of the window-arrangement and skin commands, never options.
constexpr int kTagSinOpcion = 123;
/// Options whose rights the editor neither creates nor writes.
bool Reservada(qlonglong idOpcion) {
    // These option ids are skipped both when rights rows are created and when "Aceptar" writes
    // them.
    return idOpcion == 231 || idOpcion == 252 || idOpcion == 316;
}

// Column captions in the same order as Derechos(), so column c + 1 shows the right Derechos()[c].
const QStringList kTitulos = {QStringLiteral("Acceder"),  QStringLiteral("Insertar"),
                              QStringLiteral("Editar"),   QStringLiteral("Eliminar"),
                              QStringLiteral("Imprimir"), QStringLiteral("Exportar")};
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");
// Column 0 of each program row holds its IdOpcion under this role; headings carry none, so a
// heading's value is invalid.
constexpr int kIdOpcionRole = Qt::UserRole + 1;

// Finds the ribbon through the window holding the MDI area; with no area or a different main
// window it returns nullptr, and no options are registered.
platform::Ribbon* RibbonPrincipal() {
    QMdiArea* area = AreaVentanas();
    auto* principal = area ? qobject_cast<TfrmPrincipal*>(area->window()) : nullptr;
    return principal ? principal->ribbon() : nullptr;
}

} // namespace

const QStringList& TfrmPermisosRoles::Derechos() {
    static const QStringList campos = {QStringLiteral("acceder"),  QStringLiteral("insertar"),
                                       QStringLiteral("editar"),   QStringLiteral("eliminar"),
                                       QStringLiteral("imprimir"), QStringLiteral("exportar")};
    return campos;
}

TfrmPermisosRoles::TfrmPermisosRoles(QWidget* parent, platform::Ribbon* ribbon)
    : QDialog(parent), uOpciones(&data::connection().Uconnection),
      zProgramas(&data::connection().Uconnection), ribbon_(ribbon ? ribbon : RibbonPrincipal()) {
    setObjectName(QStringLiteral("frmPermisosRoles"));
    setWindowTitle(QStringLiteral("Permisos Roles"));
    setModal(true);
    uOpciones.setObjectName(QStringLiteral("uOpciones"));
    zProgramas.setObjectName(QStringLiteral("zProgramas"));

    lblTitulo = new QLabel(QStringLiteral("CATALOGO DE PERMISOS"));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lblTitulo->setFont(grande);
    cxRol = new QLabel;
    cxRol->setObjectName(QStringLiteral("cxRol"));
    cxRol->setFont(grande);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lblTitulo);
    arriba->addStretch();
    arriba->addWidget(cxRol);

    cxFiltro = new QLineEdit;
    cxFiltro->setObjectName(QStringLiteral("cxFiltro"));
    cxFiltro->setPlaceholderText(QStringLiteral("Filtrar por programa"));
    cxFiltro->setClearButtonEnabled(true);

    cxGrid = new QTreeWidget;
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    // One column for the program name plus one per right, seven in all.
    cxGrid->setColumnCount(1 + kTitulos.size());
    cxGrid->setHeaderLabels(QStringList{QStringLiteral("Programa")} + kTitulos);
    cxGrid->setUniformRowHeights(true); // one line a row
    cxGrid->setAlternatingRowColors(true);
    cxGrid->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGrid->header()->setStretchLastSection(false);
    for (int c = 1; c <= kTitulos.size(); ++c)
        cxGrid->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);

    FrmBarraInferior1 = new TFrmBarraInferior(this);
    FrmBarraInferior1->setObjectName(QStringLiteral("FrmBarraInferior1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(arriba);
    raiz->addWidget(cxFiltro);
    raiz->addWidget(cxGrid, 1);
    raiz->addWidget(FrmBarraInferior1);
    resize(760, 560);

    connect(cxFiltro, &QLineEdit::textChanged, this, &TfrmPermisosRoles::filtrar);
    connect(cxGrid, &QTreeWidget::itemChanged, this, &TfrmPermisosRoles::cambioDerecho);
    connect(
        cxGrid, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* actual, QTreeWidgetItem*) {
            // Leaving a row writes it.
            const QVariant id = actual ? actual->data(0, kIdOpcionRole) : QVariant();
            // Posts the pending edit when the new current item is a heading (no id) or another
            // option's row; moving within the same row keeps the edit open.
            if (zProgramas.state() == data::Dataset::State::Edit &&
                (!id.isValid() ||
                 zProgramas.fieldByName(QStringLiteral("IdOpcion")).asInteger() != id.toLongLong()))
                postearPendiente();
        });
    connect(FrmBarraInferior1->btnPost, &QPushButton::clicked, this,
            &TfrmPermisosRoles::btnPostClick);
    connect(FrmBarraInferior1->btnCancel, &QPushButton::clicked, this,
            &TfrmPermisosRoles::btnCancelClick);
}

TfrmPermisosRoles::~TfrmPermisosRoles() = default;

void TfrmPermisosRoles::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (mostrada_)
        return;
    mostrada_ = true;
    FormShow();
}

// The order matters: options are registered before "programas" is opened, so completarDerechos
// sees the new options. The tree is filled even when an error was shown, and stays empty if
// zProgramas did not open.
void TfrmPermisosRoles::FormShow() {
    try {
        AbrirConsulta(uOpciones, QStringLiteral("master_opciones"), QStringLiteral("IdOpcion"),
                      {-1});
        mTabs.clear();
        registrarOpciones();
        AbrirConsulta(zProgramas, QStringLiteral("programas"), QStringLiteral("IdRol"), {IdRol});
        completarDerechos();
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
    llenarLista();
}

void TfrmPermisosRoles::registrarOpciones() {
    if (!ribbon_)
        return;
    bool nuevas = false;
    for (const platform::RibbonCommand* c : ribbon_->commands()) {
        // Skips non-buttons, untagged commands and window-arrangement or skin commands.
        if (!c->isButton() || c->tag() <= 0 || c->tag() == kTagSinOpcion)
            continue;
        // Commands are matched to options by object name, so a button that is already registered
        // is not added twice.
        if (uOpciones.locate(QStringLiteral("SNombreForm_Programa"), c->objectName()))
            continue;
        uOpciones.append();
        uOpciones.setValue(QStringLiteral("IdOpcion"), 0); // the database numbers it
        uOpciones.setValue(QStringLiteral("SNombreForm_Programa"), c->objectName());
        uOpciones.setValue(QStringLiteral("SDescripcion"), c->text());
        uOpciones.setValue(QStringLiteral("IdTab"), c->tag());
        uOpciones.setValue(QStringLiteral("EActivo"), kSi);
        uOpciones.post();
        nuevas = true;
    }
    // The refresh brings back the ids the database assigned, which completarDerechos looks up and
    // binds.
    if (nuevas)
        uOpciones.refresh(); // with the numbers the database gave them
    // Only visible tabs with a positive tag, other than the arrangement tag, provide heading
    // captions.
    for (const platform::RibbonTab* t : ribbon_->tabs())
        if (t->tag() > 0 && t->tag() != kTagSinOpcion && t->isTabVisible())
            mTabs << Pestana{t->tag(), t->objectName(), t->caption()};
}

void TfrmPermisosRoles::completarDerechos() {
    bool nuevos = false;
    for (uOpciones.first(); !uOpciones.eof(); uOpciones.next()) {
        const qlonglong id = uOpciones.fieldByName(QStringLiteral("IdOpcion")).asInteger();
        // The locate moves zProgramas's cursor; one row for each option is enough, and reserved
        // options never get one.
        if (Reservada(id) || zProgramas.locate(QStringLiteral("IdOpcion"), id))
            continue;
        // A new option starts fully granted.
        zProgramas.append();
        zProgramas.setValue(QStringLiteral("IdRol"), IdRol);
        zProgramas.setValue(QStringLiteral("IdOpcion"), id);
        for (const QString& d : Derechos())
            zProgramas.setValue(d, kSi);
        zProgramas.post();
        nuevos = true;
    }
    if (nuevos)
        zProgramas.refresh(); // with the options' captions and modules
}

void TfrmPermisosRoles::llenarLista() {
    // setCheckState emits itemChanged; the flag makes cambioDerecho ignore those signals while the
    // tree is filled.
    llenando_ = true;
    cxGrid->clear();
    if (zProgramas.isActive()) {
        QHash<int, QTreeWidgetItem*> modulos;
        // Headings are created on first use and cached by IdTab, so two options with IdTab 5 share
        // one heading; a tab matching several entries takes the last caption.
        const auto modulo = [this, &modulos](int idTab) {
            if (QTreeWidgetItem* m = modulos.value(idTab))
                return m;
            QString descripcion;
            for (const Pestana& p : mTabs)
                if (p.IdTab == idTab)
                    descripcion = p.Descripcion;
            // Commands outside every tab (the application menu's "Salir") still get a
            // readable heading.
            if (descripcion.isEmpty())
                descripcion = QStringLiteral("(Sin módulo)");
            auto* m = new QTreeWidgetItem(cxGrid, {descripcion});
            // A heading is only enabled: it cannot be selected or checked.
            m->setFlags(Qt::ItemIsEnabled);
            QFont negrita = m->font(0);
            negrita.setBold(true);
            m->setFont(0, negrita);
            m->setFirstColumnSpanned(true);
            modulos.insert(idTab, m);
            return m;
        };
        const int derechos = static_cast<int>(Derechos().size());
        for (int r = 0; r < zProgramas.recordCount(); ++r) {
            const auto celda = [this, r](const QString& campo) {
                return zProgramas.valueAt(r, zProgramas.fieldIndex(campo));
            };
            auto* item = new QTreeWidgetItem(modulo(celda(QStringLiteral("IdTab")).toInt()),
                                             {celda(QStringLiteral("Programa")).toString()});
            item->setData(0, kIdOpcionRole, celda(QStringLiteral("IdOpcion")));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            for (int c = 0; c < derechos; ++c)
                item->setCheckState(c + 1, celda(Derechos()[c]).toString() == kSi ? Qt::Checked
                                                                                  : Qt::Unchecked);
        }
        // Sorts the headings by caption and, within each, the programs by name.
        cxGrid->sortItems(0, Qt::AscendingOrder);
        cxGrid->expandAll();
    }
    llenando_ = false;
}

// Looks only two levels deep and returns nullptr when no row has that option id.
QTreeWidgetItem* TfrmPermisosRoles::fila(int idOpcion) const {
    for (int m = 0; m < cxGrid->topLevelItemCount(); ++m) {
        QTreeWidgetItem* modulo = cxGrid->topLevelItem(m);
        for (int i = 0; i < modulo->childCount(); ++i)
            if (modulo->child(i)->data(0, kIdOpcionRole).toInt() == idOpcion)
                return modulo->child(i);
    }
    return nullptr;
}

void TfrmPermisosRoles::filtrar(const QString& texto) {
    for (int m = 0; m < cxGrid->topLevelItemCount(); ++m) {
        QTreeWidgetItem* modulo = cxGrid->topLevelItem(m);
        int visibles = 0;
        for (int i = 0; i < modulo->childCount(); ++i) {
            QTreeWidgetItem* item = modulo->child(i);
            // A case-insensitive substring match on the program name; empty text matches every row
            // and shows everything again.
            const bool ve = item->text(0).contains(texto, Qt::CaseInsensitive);
            item->setHidden(!ve);
            visibles += ve ? 1 : 0;
        }
        // A heading with no matching row is hidden along with its rows.
        modulo->setHidden(visibles == 0);
    }
}

void TfrmPermisosRoles::postearPendiente() {
    if (zProgramas.state() != data::Dataset::State::Edit)
        return;
    try {
        zProgramas.post();
    } catch (const std::exception& e) {
        // A failed post is reported in a dialog; the exception does not leave this method.
        platform::dialogs().error(data::errorText(e));
    }
}

void TfrmPermisosRoles::cambioDerecho(QTreeWidgetItem* item, int columna) {
    // Ignores changes made while filling, the name column, columns past the rights and headings,
    // which have no parent.
    if (llenando_ || columna < 1 || columna > Derechos().size() || !item->parent())
        return;
    const qlonglong id = item->data(0, kIdOpcionRole).toLongLong();
    try {
        // Another option's pending edit is posted first, so at most one row is in edit at a time.
        if (zProgramas.state() == data::Dataset::State::Edit &&
            zProgramas.fieldByName(QStringLiteral("IdOpcion")).asInteger() != id)
            zProgramas.post();
        if (zProgramas.state() != data::Dataset::State::Edit) {
            // An option missing from zProgramas makes the tick change nothing in the data.
            if (!zProgramas.locate(QStringLiteral("IdOpcion"), id))
                return;
            zProgramas.edit();
        }
        // Column 1 maps to Derechos()[0], "acceder", and each tick is written as "Si" or "No".
        zProgramas.setValue(Derechos()[columna - 1],
                            item->checkState(columna) == Qt::Checked ? kSi : kNo);
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
}

void TfrmPermisosRoles::btnPostClick() {
    try {
        postearPendiente();
        if (uOpciones.isActive() && zProgramas.isActive()) {
            for (uOpciones.first(); !uOpciones.eof(); uOpciones.next()) {
                const qlonglong id = uOpciones.fieldByName(QStringLiteral("IdOpcion")).asInteger();
                // Options with an IdTab below 1 and reserved options are not rewritten.
                if (uOpciones.fieldByName(QStringLiteral("IdTab")).asInteger() < 1 || Reservada(id))
                    continue;
                if (!zProgramas.locate(QStringLiteral("IdOpcion"), id))
                    continue;
                // Each option's row is put into edit and posted again, even when nothing in it
                // changed.
                zProgramas.edit();
                zProgramas.post();
            }
        }
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
        // On any error the dialog stays open, so the user can retry or cancel.
        return;
    }
    accept();
}

void TfrmPermisosRoles::btnCancelClick() {
    // Only the row still in edit is cancelled; rows posted earlier are not touched here.
    if (zProgramas.state() == data::Dataset::State::Edit)
        zProgramas.cancel();
    reject();
}

} // namespace orva::shell
