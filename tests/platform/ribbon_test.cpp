/*
 * Builds a Ribbon with two tabs, groups of large and small buttons, submenus, quick-access
 * commands and an application button. It checks the order in which commands and tabs are
 * enumerated, lookup by name, and that buttons, groups and tabs follow the visibility and enabled
 * state of their commands. It also checks which tab becomes current when tabs are hidden and that
 * triggering a command runs its handler. A separate test resizes a wide ribbon and checks that
 * groups first turn compact and then collapse into menus, without clipping or overlapping buttons.
 */
#include "platform/ribbon/ribbon.h"

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orva::platform;

namespace {

// The "mnRoziradad" tab gets one group holding a submenu of two items, a large button and a small
// button. The tests keep pointers to these. The last argument of each add call is the tag, which
// the walk test reads back.
class RibbonTest : public testing::Test {
protected:
    void SetUp() override {
        RibbonTab* inicio = ribbon.addTab("mnInicio", "Inicio Orva", 1);
        inicio->addGroup("Inicio")->addLargeButton("dxBarSelecciona_INI", "Seleccion de Empresa",
                                                   1);
        RibbonTab* gestion = ribbon.addTab("mnRoziradad", "Gestión", 3);
        group = gestion->addGroup("Gestión");
        catalogs = group->addSubMenu("dxOptCat", "Catalagos", 3);
        catalogs->addItem("dxOptEstados", "Estados", 3);
        catalogs->addItem("dxOptZonas", "Zonas", 3);
        people = group->addLargeButton("dxColaboradores", "Colaboradores", 3);
        group->addButton("cxCallCenter", "Call Center", 3);
        ribbon.addQuickAccessButton("Cerrar_Todo", "Cerrar Todo", 0);
        RibbonCommand* windows = ribbon.addQuickAccessSubMenu("ventanaen", "Ventanas en:", 0);
        windows->addItem("cascada", "Cascada", 100);
        ribbon.addApplicationButton("sSalir", "Salir", 100);
        ribbon.show();
    }
    Ribbon ribbon;
    RibbonGroup* group = nullptr;
    RibbonCommand* catalogs = nullptr;
    RibbonCommand* people = nullptr;
};

TEST_F(RibbonTest, WalksEveryCommandWithNameCaptionTagAndKind) {
    QStringList walk;
    // commands() is expected in insertion order, with each submenu followed by its items, then
    // quick-access commands, then the application button.
    for (RibbonCommand* c : ribbon.commands())
        walk << QStringLiteral("%1|%2|%3|%4")
                    .arg(c->objectName(), c->text())
                    .arg(c->tag())
                    .arg(c->isButton() ? "boton" : "submenu");
    EXPECT_EQ(walk,
              QStringList({"dxBarSelecciona_INI|Seleccion de Empresa|1|boton",
                           "dxOptCat|Catalagos|3|submenu", "dxOptEstados|Estados|3|boton",
                           "dxOptZonas|Zonas|3|boton", "dxColaboradores|Colaboradores|3|boton",
                           "cxCallCenter|Call Center|3|boton", "Cerrar_Todo|Cerrar Todo|0|boton",
                           "ventanaen|Ventanas en:|0|submenu", "cascada|Cascada|100|boton",
                           "sSalir|Salir|100|boton"}));
    // Only the two tabs are listed; quick-access and application commands belong to no tab.
    QStringList tabs;
    for (RibbonTab* t : ribbon.tabs())
        tabs << QStringLiteral("%1|%2|%3").arg(t->objectName(), t->caption()).arg(t->tag());
    EXPECT_EQ(tabs, QStringList({"mnInicio|Inicio Orva|1", "mnRoziradad|Gestión|3"}));
}

TEST_F(RibbonTest, FindsCommandsAndTabsByNameIgnoringCase) {
    // Lookup ignores case and returns the same object added in SetUp; an unknown name gives
    // nullptr.
    EXPECT_EQ(ribbon.command("DXCOLABORADORES"), people);
    EXPECT_EQ(ribbon.command("dxOptEstados")->text(), "Estados");
    EXPECT_EQ(ribbon.command("nada"), nullptr);
    EXPECT_EQ(ribbon.tab("MNINICIO")->caption(), "Inicio Orva");
    // The submenu's menu holds exactly the two items added to it.
    EXPECT_EQ(catalogs->subMenu()->actions().size(), 2);
}

TEST_F(RibbonTest, ButtonsFollowTheirCommandsState) {
    // The group hands out the tool button it made for a command, so the state checks below read
    // that widget.
    QToolButton* button = group->button(people);
    ASSERT_NE(button, nullptr);
    people->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    people->setVisible(false);
    // isVisibleTo is checked against the group, so the result does not depend on whether the
    // window itself is shown.
    EXPECT_FALSE(button->isVisibleTo(group));
    people->setVisible(true);
    people->setEnabled(true);
    EXPECT_TRUE(button->isVisibleTo(group));
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(RibbonTest, GroupHidesWhenAllItsCommandsAreHidden) {
    // These are all three commands of the group: the submenu, the large button and the small
    // button.
    for (RibbonCommand* c : {catalogs, people, ribbon.command("cxCallCenter")})
        c->setVisible(false);
    EXPECT_FALSE(group->isVisibleTo(&ribbon));
    people->setVisible(true);
    EXPECT_TRUE(group->isVisibleTo(ribbon.tab("mnRoziradad")));
}

TEST_F(RibbonTest, TabsShowAndHideInTheTabRow) {
    RibbonTab* gestion = ribbon.tab("mnRoziradad");
    gestion->setTabVisible(false);
    // Index 1 is the second tab added, "mnRoziradad".
    EXPECT_FALSE(ribbon.tabBar()->isTabVisible(1));
    EXPECT_FALSE(gestion->isTabVisible());
    gestion->setTabVisible(true);
    EXPECT_TRUE(ribbon.tabBar()->isTabVisible(1));
    ribbon.setCurrentTab(gestion);
    EXPECT_EQ(ribbon.currentTab(), gestion);
}

TEST_F(RibbonTest, NoTabLeftShowsNoPageBody) {
    RibbonTab* inicio = ribbon.tab("mnInicio");
    RibbonTab* gestion = ribbon.tab("mnRoziradad");
    ribbon.setCurrentTab(gestion);
    // Hiding the current tab moves the current page to a tab that is still shown.
    gestion->setTabVisible(false);
    EXPECT_EQ(ribbon.currentTab(), inicio) << "the page of a tab still shown";
    EXPECT_TRUE(inicio->isVisible());
    // With every tab hidden, no page body shows; showing one tab again brings its body back.
    inicio->setTabVisible(false);
    EXPECT_FALSE(inicio->isVisible());
    EXPECT_FALSE(gestion->isVisible()) << "no body without its header";
    gestion->setTabVisible(true);
    EXPECT_TRUE(gestion->isVisible());
}

TEST_F(RibbonTest, TriggeringACommandRunsItsHandler) {
    int opened = 0;
    // Commands are QActions, so any handler connected to triggered runs once per trigger().
    QObject::connect(ribbon.command("dxOptEstados"), &QAction::triggered, [&] { ++opened; });
    ribbon.command("dxOptEstados")->trigger();
    EXPECT_EQ(opened, 1);
}

/// Whether `inner` lies whole inside `outer`'s rectangle, both mapped to `top`.
bool inside(const QWidget* inner, const QWidget* outer, const QWidget* top) {
    // Both rectangles are mapped to one common ancestor so that positions in different parents can
    // be compared.
    const QRect a(inner->mapTo(top, QPoint(0, 0)), inner->size());
    const QRect b(outer->mapTo(top, QPoint(0, 0)), outer->size());
    return b.contains(a);
}

/// The buttons a user sees on the current tab: large ones, small ones and collapsed groups.
QList<QToolButton*> shownButtons(const Ribbon& ribbon) {
    QList<QToolButton*> buttons;
    // findChildren also returns hidden buttons, such as the large buttons of a collapsed group, so
    // only visible ones are kept.
    for (QToolButton* b : ribbon.currentTab()->findChildren<QToolButton*>())
        if (b->isVisible())
            buttons << b;
    return buttons;
}

TEST(RibbonWidth, GroupsWithoutRoomCollapseIntoAMenuRightmostFirst) {
    Ribbon ribbon;
    RibbonTab* tab = ribbon.addTab("mnRoziradad", "Gestión Dazoduvav", 3);
    QList<RibbonGroup*> groups;
    // Three groups of five large buttons with long captions: enough to need more than 1024 pixels
    // at full size.
    for (int g = 0; g < 3; ++g) {
        RibbonGroup* group = tab->addGroup(QString("Grupo %1").arg(g + 1));
        for (int b = 0; b < 5; ++b)
            group->addLargeButton(QString("cmd%1_%2").arg(g).arg(b),
                                  QString("Vencimientos Credenciales %1").arg(b), 3);
        groups << group;
    }
    ribbon.resize(3000, 160);
    ribbon.show();
    QApplication::processEvents();
    for (RibbonGroup* g : groups)
        EXPECT_FALSE(g->isCollapsed());
    // Both widths are checked in turn on the same ribbon, narrowing each time.
    for (const int width : {1024, 800}) {
        SCOPED_TRACE(width);
        ribbon.resize(width, 160);
        QApplication::processEvents();
        // The rightmost group collapses while the first one is only made compact.
        EXPECT_TRUE(groups.last()->isCollapsed());
        // Before a group collapses, its large buttons become small ones.
        EXPECT_FALSE(groups.first()->isCollapsed());
        EXPECT_TRUE(groups.first()->isCompact());
        // Every button shown lies inside the ribbon, whole, and none covers another:
        // captions stay readable.
        const QList<QToolButton*> buttons = shownButtons(ribbon);
        ASSERT_FALSE(buttons.isEmpty());
        for (QToolButton* b : buttons) {
            EXPECT_TRUE(inside(b, tab, &ribbon)) << b->text().toStdString();
            // A button at least as wide as its size hint shows its caption without clipping.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            // Each pair is checked in both orders; any overlap fails with both captions named.
            for (QToolButton* other : buttons) {
                if (other != b) {
                    EXPECT_FALSE(
                        QRect(b->mapTo(&ribbon, QPoint()), b->size())
                            .intersects(QRect(other->mapTo(&ribbon, QPoint()), other->size())))
                        << b->text().toStdString() << " / " << other->text().toStdString();
                }
            }
        }
    }
    // The collapsed group's menu holds its commands.
    QToolButton* collapsed = groups.last()->collapsedButton();
    // The collapsed group's button is captioned with the group's name.
    EXPECT_EQ(collapsed->text(), "Grupo 3");
    // The test emits aboutToShow, the signal sent when the menu opens, before reading the menu's
    // actions.
    emit collapsed->menu()->aboutToShow();
    ASSERT_EQ(collapsed->menu()->actions().size(), 5);
    // The menu holds the command objects themselves, in order: cmd2_0 is group 3's first button.
    EXPECT_EQ(collapsed->menu()->actions().first(), ribbon.command("cmd2_0"));
    // Widening again expands the collapsed group.
    ribbon.resize(3000, 160);
    QApplication::processEvents();
    EXPECT_FALSE(groups.last()->isCollapsed());
}

} // namespace
