#pragma once
// Acting on windows as a clerk does. Mouse and keys go to the top-level window through
// Qt's window-system entry, at the place a widget occupies on screen: Qt then delivers
// them as it does a real click or key press — to whatever widget is really there, past
// the application's event filters, through popups, modal state and the focus chain. A
// test that uses these never sets a field or calls a handler: a button hidden under
// another, a list that opens empty or a box that keeps the focus fails here as it fails
// for the clerk.
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>

class QAbstractItemView;
class QComboBox;
class QWidget;

namespace orva::test {

/// Presses and releases `button` on `target` at `at` (its own coordinates; its centre
/// when null). Fails the test when `target` is not shown or something else covers the
/// point.
void click(QWidget* target, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClick(QWidget* target, QPoint at = {});
void rightClick(QWidget* target, QPoint at = {});

/// A key pressed and released in the window that has the keyboard (an open popup first).
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// Types `text` key by key into whatever has the focus.
void type(const QString& text);
/// Clicks into `editor`, selects what it holds (Ctrl+A) and types `text` over it.
void typeInto(QWidget* editor, const QString& text);

/// Opens `combo`'s list with a click and returns the rows it shows, each as its visible
/// cells joined by " | "; the list is closed again with Escape. Empty when the list opens
/// with no row a clerk could read (rows of no height, every column hidden).
QStringList popupRows(QComboBox* combo);
/// Opens `combo`'s list with a click, scrolls the row that shows `text` in one of its
/// cells into view and clicks it. Fails the test when no shown row holds that text.
void choose(QComboBox* combo, const QString& text);

/// The row of `view` (top level) that shows `text` in one of its cells; invalid when none.
QModelIndex rowWithText(QAbstractItemView* view, const QString& text);
/// Scrolls `index` into view and clicks its cell.
void clickCell(QAbstractItemView* view, const QModelIndex& index,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// The same, with the right button (a context menu).
void rightClickCell(QAbstractItemView* view, const QModelIndex& index);

/// In the menu that is open, clicks the items of `path` in turn ("Líder", "Seleccionar
/// Líder"). Fails the test when an item is missing or disabled.
void chooseMenu(const QStringList& path);

/// What a widget shows a clerk: a box's current text, an editor's text, a label's or
/// button's caption.
QString shown(const QWidget* widget);

} // namespace orva::test
