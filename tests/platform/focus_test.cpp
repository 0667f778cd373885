/*
 * Checks the focus behaviour that EditorFocus::install adds to a window. Enter moves to the next
 * control as Tab does, except in a memo and on a focused button. The focused editor's base colour
 * turns to the highlight while the editor just left turns white. The fixture builds one window of
 * plain and data editors, installs the behaviour with a highlight colour, and waits until the
 * window is active before any focus is set. Modal dialogs then check that the highlight stays on
 * the editor a message concerns and follows a focus move made while the dialog is up.
 */
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbmemo.h"
#include "platform/focus/editorfocus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orva::platform;

namespace {

class EnterNavigation : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{name, date, combo, memo, last, button})
            layout->addWidget(w);
        // focused() reports widgets by object name, so each one is named here. The button stays
        // unnamed because the paths never reach it.
        name->setObjectName("name");
        date->setObjectName("date");
        combo->setObjectName("combo");
        memo->setObjectName("memo");
        last->setObjectName("last");
        combo->addItems({"uno", "dos"});
        EditorFocus::install(&window, QColor("#00BDCD"));
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QString focused() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "(none)";
    }

    QWidget window;
    QLineEdit* name = new QLineEdit;
    DbDateEdit* date = new DbDateEdit;
    QComboBox* combo = new QComboBox;
    DbMemo* memo = new DbMemo;
    QLineEdit* last = new QLineEdit;
    QPushButton* button = new QPushButton("Aceptar");
};

TEST_F(EnterNavigation, EnterMovesToTheNextControlAsTab) {
    name->setFocus();
    QStringList path{focused()};
    // Three presses of Enter from the name box. The date editor counts as one stop, so the fourth
    // entry is the memo.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        path << focused();
    }
    // The date editor is left whole, not stepped through day, month and year.
    EXPECT_EQ(path, QStringList({"name", "date", "combo", "memo"}));
}

// In a memo, Return inserts a newline and focus stays put.
TEST_F(EnterNavigation, MemoKeepsEnterForNewLines) {
    memo->setFocus();
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(focused(), "memo");
    EXPECT_EQ(memo->toPlainText(), "a\n");
}

TEST_F(EnterNavigation, FocusedEditorTakesTheHighlightAndWhiteWhenLeft) {
    name->setFocus();
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor("#00BDCD"));
    // Keypad Enter also moves on. The editor left behind goes white and the next one takes the
    // highlight.
    QTest::keyClick(name, Qt::Key_Enter);
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(date->palette().color(QPalette::Base), QColor("#00BDCD"));
}

TEST_F(EnterNavigation, TheEditorAMessageNamesStaysHighlightedWhileItIsShown) {
    const QColor highlight("#00BDCD");
    name->setFocus();
    ASSERT_EQ(name->palette().color(QPalette::Base), highlight);
    // A validation message over the window, as the dialogs service shows it.
    QColor during;
    QDialog box(&window);
    // The timer fires inside the dialog's own event loop, sampling the colour while the dialog is
    // still shown and then closing it.
    QTimer::singleShot(100, &box, [&] {
        during = name->palette().color(QPalette::Base);
        box.accept();
    });
    box.exec();
    EXPECT_EQ(during, highlight);
    // After the dialog closes, focus returns to the name box and its highlight is kept.
    QApplication::setActiveWindow(&window); // as the window manager does when it closes
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 1000));
    EXPECT_EQ(name->palette().color(QPalette::Base), highlight);
    // The window's own move of the focus leaves it white.
    date->setFocus();
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(date->palette().color(QPalette::Base), highlight);
}

TEST_F(EnterNavigation, AnEditorFocusedBehindAMessageIsHighlightedAlone) {
    const QColor highlight("#00BDCD");
    name->setFocus();
    QDialog box(&window);
    // The window names the box while the message still covers it.
    QTimer::singleShot(100, &box, [&] {
        // Focus moves to another editor while the dialog still covers the window. After the dialog
        // closes, only that editor is highlighted.
        last->setFocus();
        box.accept();
    });
    box.exec();
    QApplication::setActiveWindow(&window); // as the window manager does when it closes
    EXPECT_TRUE(QTest::qWaitFor([&] { return last->hasFocus(); }, 1000));
    EXPECT_EQ(last->palette().color(QPalette::Base), highlight);
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(EnterNavigation, EnterIsConsumed) {
    bool returned = false;
    // The event filter consumes Enter, so the line edit never emits returnPressed.
    QObject::connect(name, &QLineEdit::returnPressed, [&] { returned = true; });
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(returned);
}

TEST_F(EnterNavigation, AFocusedButtonTakesEnterItself) {
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* check = new QCheckBox("Activo");
    auto* accept = new QPushButton("Aceptar");
    auto* after = new QLineEdit;
    accept->setAutoDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{check, accept, after})
        layout->addWidget(w);
    // No colour is passed here, so the default highlight applies.
    EditorFocus::install(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    int clicks = 0;
    QObject::connect(accept, &QPushButton::clicked, [&] { ++clicks; });
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return); // a switch leaves Enter to the window
    EXPECT_EQ(QApplication::focusWidget(), accept);
    QTest::keyClick(accept, Qt::Key_Return);
    // On a focused auto-default button, Enter clicks it exactly once instead of moving the focus.
    EXPECT_EQ(clicks, 1);
}

TEST(EditorFocusDefaults, HighlightIsTheActiveCaptionGradient) {
    EXPECT_EQ(EditorFocus::defaultHighlight(), QColor(185, 209, 234));
}

} // namespace
