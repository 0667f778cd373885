/*
 * Builds a ribbon: an application menu button with quick-access buttons on top, a tab bar, and a
 * fixed-height stack showing one RibbonTab per tab. Each tab lays out RibbonGroups side by side,
 * and each group shows one tool button per command, large or in columns of small ones. Commands
 * are QActions parented to the Ribbon. A change to a command's visibility updates its button, then
 * the group's layout and visibility, then the tab's fitGroups, which shrinks or collapses groups
 * from the right to fit the width.
 */
#include "platform/ribbon/ribbon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::platform {
namespace {

// Small buttons per column; a new column starts after three visible ones or after a large button.
constexpr int kSmallPerColumn = 3;

QToolButton* makeButton(RibbonCommand* command, QWidget* parent) {
    auto* button = new QToolButton(parent);
    // The command is the button's default action, so its text, icon, enabled state and clicks all
    // come from it; a command with a submenu opens it on any press.
    button->setDefaultAction(command);
    button->setObjectName(command->objectName() + QStringLiteral("_boton"));
    button->setAutoRaise(true);
    if (command->subMenu())
        button->setPopupMode(QToolButton::InstantPopup);
    button->setVisible(command->isVisible());
    // Tool buttons follow their action's enabled state, not its visibility.
    QObject::connect(command, &QAction::changed, button,
                     [button, command] { button->setVisible(command->isVisible()); });
    return button;
}

} // namespace

// ---------------------------------------------------------------- group

RibbonGroup::RibbonGroup(const QString& caption, Ribbon* ribbon, QWidget* parent)
    : QWidget(parent), ribbon_(ribbon), expanded_(new QWidget(this)),
      collapsedButton_(new QToolButton(this)), collapsedMenu_(new QMenu(this)),
      buttons_(new QHBoxLayout(expanded_)), caption_(new QLabel(caption, this)) {
    // Stacks the expanded buttons, or in their place the collapsed button, above the caption;
    // setCollapsed decides which of the two is shown.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(1);
    buttons_->setSpacing(2);
    buttons_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(expanded_, 1);
    collapsedButton_->setObjectName(QStringLiteral("grupo_") + caption);
    collapsedButton_->setText(caption);
    collapsedButton_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    collapsedButton_->setIconSize(QSize(32, 32));
    collapsedButton_->setAutoRaise(true);
    collapsedButton_->setPopupMode(QToolButton::InstantPopup);
    collapsedButton_->setMenu(collapsedMenu_);
    collapsedButton_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    collapsedButton_->hide();
    layout->addWidget(collapsedButton_, 1);
    // The menu lists the commands that are visible when it opens.
    connect(collapsedMenu_, &QMenu::aboutToShow, this, [this] {
        collapsedMenu_->clear();
        for (QToolButton* b : buttonList_)
            if (b->defaultAction()->isVisible())
                collapsedMenu_->addAction(b->defaultAction());
    });
    caption_->setAlignment(Qt::AlignCenter);
    QPalette p = caption_->palette();
    // The caption is drawn in the palette's disabled text colour.
    p.setColor(QPalette::WindowText, p.color(QPalette::Disabled, QPalette::WindowText));
    caption_->setPalette(p);
    layout->addWidget(caption_);
}

QString RibbonGroup::caption() const {
    return caption_->text();
}

RibbonCommand* RibbonGroup::add(RibbonCommand* command) {
    QToolButton* button = makeButton(command, expanded_);
    // A submenu is large only when addSubMenu set its "large" property. The result is kept on the
    // button as "ribbonLarge" for arrange and hasLargeButtons to read.
    const bool large =
        command->kind() == RibbonCommand::Kind::LargeButton ||
        (command->kind() == RibbonCommand::Kind::SubMenu && command->property("large").toBool());
    button->setProperty("ribbonLarge", large);
    buttonList_ << button;
    // The group is laid out again and its visibility updated at once, and again on every change of
    // the command.
    arrange(compact_, true);
    connect(command, &QAction::changed, this, &RibbonGroup::updateVisibility);
    updateVisibility();
    return command;
}

void RibbonGroup::arrange(bool compact, bool force) {
    if (compact == compact_ && !force)
        return;
    compact_ = compact;
    // Empties the row: the column layouts and their items are deleted, but not the buttons, which
    // stay children of the expanded widget and are added back below in their order.
    while (QLayoutItem* item = buttons_->takeAt(0)) {
        if (QLayout* column = item->layout())
            while (QLayoutItem* inner = column->takeAt(0))
                delete inner;
        delete item;
    }
    QVBoxLayout* column = nullptr;
    int inColumn = 0;
    for (QToolButton* button : buttonList_) {
        // A large button in a full-size group stands alone at full height and ends the current
        // column, so the next small button starts a new one.
        if (button->property("ribbonLarge").toBool() && !compact) {
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(32, 32));
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            buttons_->addWidget(button);
            column = nullptr;
            continue;
        }
        // Small buttons stand in columns of three, as large ones do when room is short.
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        if (!column || inColumn == kSmallPerColumn) {
            column = new QVBoxLayout;
            column->setSpacing(0);
            buttons_->addLayout(column);
            inColumn = 0;
        }
        column->addWidget(button);
        // Hidden buttons sit in a column without being counted, so each column shows three
        // buttons. Example: A, hidden B, C and D all go in one column.
        if (button->defaultAction()->isVisible())
            ++inColumn;
    }
}

void RibbonGroup::updateVisibility() {
    bool any = false;
    for (QToolButton* b : buttonList_)
        any = any || b->defaultAction()->isVisible();
    // A change in visibility can change which buttons share a column, so the layout is rebuilt
    // even when the mode is the same.
    arrange(compact_, true); // columns of small buttons count only the visible ones
    setVisible(any);
    // When the parent is a RibbonTab, it fits its groups again to the new widths.
    if (auto* tab = qobject_cast<RibbonTab*>(parentWidget()))
        tab->fitGroups();
}

RibbonCommand* RibbonGroup::addLargeButton(const QString& name, const QString& caption, int tag) {
    // Commands are parented to the ribbon, not the group, so Ribbon::commands and Ribbon::command
    // find them.
    return add(new RibbonCommand(name, caption, tag, RibbonCommand::Kind::LargeButton, ribbon_));
}

RibbonCommand* RibbonGroup::addButton(const QString& name, const QString& caption, int tag) {
    return add(new RibbonCommand(name, caption, tag, RibbonCommand::Kind::Button, ribbon_));
}

RibbonCommand* RibbonGroup::addSubMenu(const QString& name, const QString& caption, int tag,
                                       bool large) {
    auto* command = new RibbonCommand(name, caption, tag, RibbonCommand::Kind::SubMenu, ribbon_);
    command->setProperty("large", large);
    return add(command);
}

void RibbonGroup::setCompact(bool compact) {
    arrange(compact, false);
}

bool RibbonGroup::hasLargeButtons() const {
    for (QToolButton* b : buttonList_)
        if (b->property("ribbonLarge").toBool() && b->defaultAction()->isVisible())
            return true;
    return false;
}

void RibbonGroup::setCollapsed(bool collapsed) {
    if (collapsed_ == collapsed)
        return;
    collapsed_ = collapsed;
    expanded_->setVisible(!collapsed);
    collapsedButton_->setVisible(collapsed);
    caption_->setVisible(!collapsed);
}

int RibbonGroup::expandedWidth() const {
    const QMargins m = layout()->contentsMargins();
    // The expanded width is the wider of the button row and the caption, plus the group's side
    // margins.
    return std::max(expanded_->sizeHint().width(), caption_->sizeHint().width()) + m.left() +
           m.right();
}

int RibbonGroup::collapsedWidth() const {
    const QMargins m = layout()->contentsMargins();
    return collapsedButton_->sizeHint().width() + m.left() + m.right();
}

// Gives null for a command that is not in this group.
QToolButton* RibbonGroup::button(const RibbonCommand* command) const {
    for (QToolButton* b : buttonList_)
        if (b->defaultAction() == command)
            return b;
    return nullptr;
}

// ---------------------------------------------------------------- tab

RibbonTab::RibbonTab(const QString& name, const QString& caption, int tag, Ribbon* ribbon)
    : QWidget(nullptr), ribbon_(ribbon), caption_(caption), tag_(tag),
      layout_(new QHBoxLayout(this)) {
    setObjectName(name);
    // Never wider than the window: groups that do not fit collapse instead.
    setMinimumWidth(1);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
    // A trailing stretch keeps the groups to the left; addGroup inserts each new group and
    // separator before it, at count() - 1.
    layout_->addStretch(1);
}

RibbonGroup* RibbonTab::addGroup(const QString& caption) {
    auto* group = new RibbonGroup(caption, ribbon_, this);
    if (!groups_.isEmpty()) {
        // A sunken vertical line separates each group from the one before; the first group gets
        // none.
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        layout_->insertWidget(layout_->count() - 1, line);
    }
    layout_->insertWidget(layout_->count() - 1, group);
    groups_ << group;
    return group;
}

void RibbonTab::fitGroups() {
    const QMargins m = layout_->contentsMargins();
    // Hidden groups take no room and are neither shrunk nor collapsed; the separators' widths are
    // counted whether or not their groups show.
    const int available = width() - m.left() - m.right();
    QList<RibbonGroup*> shown;
    int separators = 0;
    for (RibbonGroup* g : groups_)
        if (!g->isHidden())
            shown << g;
    for (int i = 0; i < layout_->count(); ++i)
        if (auto* line = qobject_cast<QFrame*>(layout_->itemAt(i)->widget()))
            separators += line->sizeHint().width();
    // Large buttons first; then the rightmost groups give way one by one, first with
    // their large buttons made small, then collapsed into one button with a menu.
    int total = separators;
    // All groups are first reset to full size, so widening the window brings back groups that were
    // shrunk before.
    for (RibbonGroup* g : groups_) {
        g->setCollapsed(false);
        g->setCompact(false);
    }
    for (RibbonGroup* g : shown)
        total += g->expandedWidth();
    // Example: 600 available and 760 needed; the rightmost group with large buttons shrinks first,
    // say from 200 to 120, giving 680, then the next one to the left, and so on until the total
    // fits.
    for (qsizetype i = shown.size() - 1; i >= 0 && total > available; --i) {
        if (!shown[i]->hasLargeButtons())
            continue;
        const int before = shown[i]->expandedWidth();
        shown[i]->setCompact(true);
        total += shown[i]->expandedWidth() - before;
    }
    // If making large buttons small is not enough, groups collapse from the right, each into its
    // one button, until the total fits or all are collapsed.
    for (qsizetype i = shown.size() - 1; i >= 0 && total > available; --i) {
        total += shown[i]->collapsedWidth() - shown[i]->expandedWidth();
        shown[i]->setCollapsed(true);
    }
}

void RibbonTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitGroups();
}

void RibbonTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitGroups();
}

void RibbonTab::setTabVisible(bool visible) {
    if (tabVisible_ == visible)
        return;
    tabVisible_ = visible;
    // The signal is sent only on a real change; the ribbon then shows or hides the tab's entry and
    // moves to a visible tab.
    emit tabVisibilityChanged(visible);
}

// ---------------------------------------------------------------- ribbon

Ribbon::Ribbon(QWidget* parent)
    : QWidget(parent), quickAccess_(new QHBoxLayout), appButton_(new QToolButton(this)),
      appMenu_(new QMenu(this)), tabBar_(new QTabBar(this)), pages_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("ribbon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QHBoxLayout;
    appButton_->setText(QStringLiteral("Archivo"));
    appButton_->setObjectName(QStringLiteral("botonAplicacion"));
    appButton_->setPopupMode(QToolButton::InstantPopup);
    appButton_->setMenu(appMenu_);
    appMenu_->setObjectName(QStringLiteral("menu"));
    top->addWidget(appButton_);
    quickAccess_->setSpacing(0);
    top->addLayout(quickAccess_);
    top->addStretch(1);
    layout->addLayout(top);

    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    layout->addWidget(tabBar_);
    // The page area has a fixed height, so the ribbon is the same height on every tab.
    pages_->setFixedHeight(100);
    pages_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(pages_);
    // Tab bar indexes match positions in tabs_, since addTab appends to both in the same order.
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < tabs_.size())
            pages_->setCurrentWidget(tabs_.at(index));
    });
}

RibbonTab* Ribbon::addTab(const QString& name, const QString& caption, int tag) {
    auto* tab = new RibbonTab(name, caption, tag, this);
    pages_->addWidget(tab);
    // The first tab added is shown at once.
    const int index = tabBar_->addTab(caption);
    tabs_ << tab;
    connect(tab, &RibbonTab::tabVisibilityChanged, this, [this, tab](bool visible) {
        // The index is looked up at the time of the change, so it matches the tab bar's index for
        // this tab.
        const int i = static_cast<int>(tabs_.indexOf(tab));
        tabBar_->setTabVisible(i, visible);
        followVisibleTabs();
    });
    if (index == 0)
        pages_->setCurrentWidget(tab);
    return tab;
}

void Ribbon::followVisibleTabs() {
    // The page shown is always that of a tab the user sees; with no tab left (a user
    // without rights) no page is shown at all, rather than a body without its header.
    int first = -1;
    for (int i = 0; i < tabBar_->count() && first < 0; ++i)
        if (tabBar_->isTabVisible(i))
            first = i;
    pages_->setVisible(first >= 0);
    if (first < 0)
        return;
    // Keeps a visible current tab; a hidden one is replaced by the first visible tab, whose change
    // of index shows its page.
    const int current = tabBar_->currentIndex();
    if (current < 0 || !tabBar_->isTabVisible(current))
        tabBar_->setCurrentIndex(first);
    else
        pages_->setCurrentWidget(tabs_.at(current));
}

RibbonTab* Ribbon::tab(const QString& name) const {
    // Names are matched without regard to case; the first match wins.
    for (RibbonTab* t : tabs_)
        if (t->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

void Ribbon::setCurrentTab(RibbonTab* tab) {
    const qsizetype i = tabs_.indexOf(tab);
    if (i >= 0)
        tabBar_->setCurrentIndex(static_cast<int>(i));
}

RibbonTab* Ribbon::currentTab() const {
    const int i = tabBar_->currentIndex();
    return i >= 0 && i < tabs_.size() ? tabs_.at(i) : nullptr;
}

QToolButton* Ribbon::quickButton(RibbonCommand* command) {
    QToolButton* button = makeButton(command, this);
    // Quick-access buttons always show their text beside the icon, whatever their kind.
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    quickAccess_->addWidget(button);
    return button;
}

RibbonCommand* Ribbon::addQuickAccessButton(const QString& name, const QString& caption, int tag) {
    auto* command = new RibbonCommand(name, caption, tag, RibbonCommand::Kind::Button, this);
    quickButton(command);
    return command;
}

RibbonCommand* Ribbon::addQuickAccessSubMenu(const QString& name, const QString& caption, int tag) {
    auto* command = new RibbonCommand(name, caption, tag, RibbonCommand::Kind::SubMenu, this);
    quickButton(command);
    return command;
}

void Ribbon::setApplicationCaption(const QString& caption) {
    appButton_->setText(caption);
}

RibbonCommand* Ribbon::addApplicationButton(const QString& name, const QString& caption, int tag) {
    auto* command = new RibbonCommand(name, caption, tag, RibbonCommand::Kind::Button, this);
    // Application commands are entries in the "Archivo" menu, with no tool button.
    appMenu_->addAction(command);
    return command;
}

RibbonCommand* Ribbon::addApplicationSubMenu(const QString& name, const QString& caption, int tag) {
    auto* command = new RibbonCommand(name, caption, tag, RibbonCommand::Kind::SubMenu, this);
    appMenu_->addAction(command);
    return command;
}

void Ribbon::addToApplicationMenu(RibbonCommand* command) {
    appMenu_->addAction(command);
}

QList<RibbonCommand*> Ribbon::commands() const {
    // Only direct children: the commands the add methods here and the groups' add methods create,
    // all parented to the ribbon.
    return findChildren<RibbonCommand*>(QString(), Qt::FindDirectChildrenOnly);
}

RibbonCommand* Ribbon::command(const QString& name) const {
    // Matched without regard to case; gives null when no command has that name.
    for (RibbonCommand* c : commands())
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

} // namespace orva::platform
