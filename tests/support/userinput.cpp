/*
 * Drives widgets the way a user would, by sending real mouse and keyboard events to the top-level
 * QWindow and then running processEvents so the handlers finish before the helper returns. aim
 * checks that the target is shown and that the point is not covered by another widget; click,
 * doubleClick and the cell clicks build on it, while press and type send keys to whatever window
 * keyboardWindow picks. The combo helpers open the popup by clicking, then read or pick rows by
 * the cells actually visible, and chooseMenu walks open menus caption by caption. On a problem a
 * helper calls ADD_FAILURE and returns without acting, so the test goes on and can report more
 * failures.
 */
#include "support/userinput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <QWindow>
#include <gtest/gtest.h>

namespace orva::test {
namespace {

// Builds the label used in failure messages: the class name, then the object name and the caption
// from shown when they are not empty, or "nothing" for a null widget.
std::string describe(const QWidget* w) {
    if (!w)
        return "nothing";
    std::string text = w->metaObject()->className();
    if (!w->objectName().isEmpty())
        text += " " + w->objectName().toStdString();
    const QString caption = shown(w);
    if (!caption.isEmpty())
        text += " \"" + caption.toStdString() + '"';
    return text;
}

/// The window that takes the keys: an open popup, else the one with the focus.
QWindow* keyboardWindow() {
    // An open popup comes first because it grabs the keyboard even when another window holds the
    // focus.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    if (QWidget* active = QApplication::activeWindow())
        return active->windowHandle();
    return nullptr;
}

/// The point of `target` in its top-level window, checked to reach it.
QWindow* aim(QWidget* target, QPoint& at) {
    // A hidden or null target is a failure rather than a silent no-op, so a click on a widget the
    // window never showed is reported.
    if (!target || !target->isVisible()) {
        ADD_FAILURE() << "cannot click " << describe(target) << ": it is not shown";
        return nullptr;
    }
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    if (!window) {
        ADD_FAILURE() << "cannot click " << describe(target) << ": its window is not on screen";
        return nullptr;
    }
    // A null point means the centre, so QPoint(0, 0) cannot be aimed at explicitly. The point is
    // in-out: on entry it is local to the target, on return it is in the top-level window. For
    // example, a 100x30 button at (10, 20) has a centre of (49, 14), which becomes (59, 34).
    const QPoint local = at.isNull() ? target->rect().center() : at;
    at = target->mapTo(top, local);
    // childAt returns the deepest widget under the point. A hit on the target or on anything
    // inside it, such as a view's viewport, counts as reaching it, and an empty spot counts as the
    // window itself.
    QWidget* hit = top->childAt(at);
    if (!hit)
        hit = top;
    if (hit != target && !target->isAncestorOf(hit)) {
        ADD_FAILURE() << "a click on " << describe(target) << " lands on " << describe(hit);
        return nullptr;
    }
    return window;
}

// Qt key codes for Latin-1 characters equal their uppercase code point. Anything above that range
// is sent as Key_unknown, and the character itself still travels as the event's text.
int keyOf(QChar c) {
    const QChar upper = c.toUpper();
    return upper.unicode() < 0x100 ? int(upper.unicode()) : int(Qt::Key_unknown);
}

/// Texts of the cells a clerk sees in one row of a list.
QStringList visibleCells(QAbstractItemView* view, int row, int modelColumn) {
    // For a tree view, each column that is neither hidden nor of zero width counts. For any other
    // view, only the combo's model column counts. Cells with an empty visual rectangle are skipped
    // as well.
    QStringList cells;
    QAbstractItemModel* model = view->model();
    auto* tree = qobject_cast<QTreeView*>(view);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (tree ? tree->isColumnHidden(column) || tree->header()->sectionSize(column) == 0
                 : column != modelColumn)
            continue;
        const QModelIndex index = model->index(row, column);
        if (view->visualRect(index).height() <= 0 || view->visualRect(index).width() <= 0)
            continue;
        cells << index.data(Qt::DisplayRole).toString();
    }
    return cells;
}

// The list is opened by a real click on the box, so a combo that is disabled or covered fails here
// with a message.
QAbstractItemView* openList(QComboBox* combo) {
    click(combo);
    QAbstractItemView* view = combo->view();
    if (!view->isVisible()) {
        ADD_FAILURE() << "the list of " << describe(combo) << " did not open";
        return nullptr;
    }
    return view;
}

void clickCellWith(QAbstractItemView* view, const QModelIndex& index, Qt::MouseButton button,
                   Qt::KeyboardModifiers modifiers) {
    if (!index.isValid()) {
        ADD_FAILURE() << "no such row in " << describe(view);
        return;
    }
    // Scrolling first keeps visualRect inside the viewport; otherwise its centre could lie
    // outside, and aim would refuse the click.
    view->scrollTo(index);
    click(view->viewport(), view->visualRect(index).center(), button, modifiers);
}

} // namespace

// Press and release land on the same window point, so the widget sees a complete click.
void click(QWidget* target, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QWindow* window = aim(target, at);
    if (!window)
        return;
    QTest::mousePress(window, button, modifiers, at);
    QTest::mouseRelease(window, button, modifiers, at);
    QApplication::processEvents();
}

void doubleClick(QWidget* target, QPoint at) {
    QWindow* window = aim(target, at);
    if (!window)
        return;
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

void rightClick(QWidget* target, QPoint at) {
    click(target, at, Qt::RightButton);
}

// Keys go to the window chosen by keyboardWindow, not to a widget, so focus decides who receives
// them.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWindow* window = keyboardWindow();
    if (!window) {
        ADD_FAILURE() << "no window has the keyboard";
        return;
    }
    QTest::keyClick(window, key, modifiers);
    QApplication::processEvents();
}

void type(const QString& text) {
    for (QChar c : text) {
        // The window is looked up again for each character because a key may open or close a popup
        // that should take the next one.
        QWindow* window = keyboardWindow();
        if (!window) {
            ADD_FAILURE() << "no window has the keyboard";
            return;
        }
        qt_handleKeyEvent(window, QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
        qt_handleKeyEvent(window, QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
        QApplication::processEvents();
    }
}

void typeInto(QWidget* editor, const QString& text) {
    click(editor);
    // The focus may rest on a child of the editor, such as the line edit inside a spin box, and
    // that also counts.
    if (!editor->hasFocus() && !editor->isAncestorOf(QApplication::focusWidget())) {
        ADD_FAILURE() << "a click on " << describe(editor) << " did not give it the focus";
        return;
    }
    // Ctrl+A selects any existing text so that the typed text replaces it instead of being added.
    press(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

// Rows with no visible cell are left out, and the cells of a row are joined with " | ". Escape
// then closes the list so the box is left as it was found.
QStringList popupRows(QComboBox* combo) {
    QStringList rows;
    QAbstractItemView* view = openList(combo);
    if (!view)
        return rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QStringList cells = visibleCells(view, row, combo->modelColumn());
        if (!cells.isEmpty())
            rows << cells.join(QStringLiteral(" | "));
    }
    press(Qt::Key_Escape);
    return rows;
}

void choose(QComboBox* combo, const QString& text) {
    QAbstractItemView* view = openList(combo);
    if (!view)
        return;
    // A row matches only when one of its visible cells equals the text exactly. The first such row
    // is chosen.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (!visibleCells(view, row, combo->modelColumn()).contains(text))
            continue;
        const QModelIndex index = view->model()->index(row, combo->modelColumn());
        // The pointer leaves the box for the list (a list longer than the room below the
        // box scrolls while the pointer rests on its arrows), the row is scrolled into
        // view, and the clerk's second click comes later than a double click's would.
        QTest::mouseMove(
            view->window()->windowHandle(),
            view->viewport()->mapTo(view->window(), view->viewport()->rect().center()));
        view->scrollTo(index);
        QTest::qWait(QApplication::doubleClickInterval());
        click(view->viewport(), view->visualRect(index).center());
        // If the popup is still open after the click, the message records the row, current index
        // and geometry so a failure can be diagnosed, and Escape closes the list.
        if (combo->view()->isVisible()) {
            ADD_FAILURE() << "the list of " << describe(combo) << " stayed open; row " << row
                          << " current " << view->currentIndex().row() << ","
                          << view->currentIndex().column() << " rect "
                          << view->visualRect(index).y() << " popup at "
                          << view->window()->geometry().y() << " h "
                          << view->window()->geometry().height();
            press(Qt::Key_Escape);
        }
        return;
    }
    ADD_FAILURE() << "the list of " << describe(combo) << " shows no row \"" << text.toStdString()
                  << '"';
    press(Qt::Key_Escape);
}

// Rows are searched row by row and column by column, skipping hidden tree columns, and the first
// exact display-text match wins. Without a match it returns an invalid index, which clickCell then
// reports as "no such row".
QModelIndex rowWithText(QAbstractItemView* view, const QString& text) {
    QAbstractItemModel* model = view->model();
    auto* tree = qobject_cast<QTreeView*>(view);
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            if (tree && tree->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            if (index.data(Qt::DisplayRole).toString() == text)
                return index;
        }
    return {};
}

void clickCell(QAbstractItemView* view, const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
    clickCellWith(view, index, Qt::LeftButton, modifiers);
}

void rightClickCell(QAbstractItemView* view, const QModelIndex& index) {
    clickCellWith(view, index, Qt::RightButton, Qt::NoModifier);
}

// Each caption is looked up in whichever menu is the active popup at that step, so the captions
// must follow the menus as they open.
void chooseMenu(const QStringList& path) {
    for (const QString& caption : path) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu is open to choose \"" << caption.toStdString() << '"';
            return;
        }
        QAction* found = nullptr;
        // Ampersands are removed before comparing, so "&Save" matches "Save". If two items match,
        // the last one is kept because found is overwritten.
        for (QAction* action : menu->actions())
            if (QString(action->text()).remove(u'&') == caption)
                found = action;
        // Every open popup is closed before returning so later input is not swallowed by a menu
        // left open.
        if (!found || !found->isEnabled() || !found->isVisible()) {
            ADD_FAILURE() << "the menu has no " << (found ? "enabled " : "") << "item \""
                          << caption.toStdString() << '"';
            while (QApplication::activePopupWidget())
                press(Qt::Key_Escape);
            return;
        }
        const QPoint centre = menu->actionGeometry(found).center();
        if (found->menu()) {
            // A submenu opens under the pointer after a moment, as for the clerk.
            QTest::mouseMove(menu->windowHandle(), menu->mapTo(menu->window(), centre));
            (void)QTest::qWaitFor([found] { return found->menu()->isVisible(); });
            // If hovering did not open the submenu within qWaitFor's default timeout, a click
            // opens it. The loop then continues with the next caption inside that submenu.
            if (!found->menu()->isVisible())
                click(menu, centre);
            continue;
        }
        click(menu, centre);
    }
}

// The checks run in this order, and a widget of any other type yields an empty string, which
// describe leaves out.
QString shown(const QWidget* widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return text->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText();
    return {};
}

} // namespace orva::test
