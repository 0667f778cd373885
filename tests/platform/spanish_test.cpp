// Qt's own texts in Spanish: month and day names of the date boxes' calendar, dates,
// key names of shortcuts and the file dialog's words.
#include "platform/dialogs/translations.h"
#include "platform/editors/dbdateedit.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orva::platform;

namespace {

// Translations are installed once for the whole suite, and a false result fails every test in it.
class Spanish : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));
    }
};

TEST_F(Spanish, TheDefaultLocaleIsSpanishOfMexico) {
    // A default-constructed QLocale is expected to be Spanish of Mexico after the installation.
    const QLocale locale;
    EXPECT_EQ(locale.language(), QLocale::Spanish);
    EXPECT_EQ(locale.territory(), QLocale::Mexico);
    EXPECT_EQ(locale.monthName(12), "diciembre");
    // The period is removed because abbreviated month names may carry one, so "dic." and "dic"
    // both pass.
    EXPECT_EQ(locale.toString(QDate(2026, 12, 12), "d MMM").remove('.'), "12 dic");
}

TEST_F(Spanish, KeyNamesOfShortcuts) {
    // NativeText gives the key names as translated for display.
    const QString text = QKeySequence("Ctrl+Shift+S").toString(QKeySequence::NativeText);
    EXPECT_EQ(text, "Control+Mayúsculas+S");
}

TEST_F(Spanish, TheFileDialogsWords) {
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Abrir");
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Date Modified"),
              "Última modificación");
}

TEST_F(Spanish, TheCalendarOfADateBoxNamesMonthsAndDaysInSpanish) {
    QWidget window;
    auto* box = new DbDateEdit("DFechaNacimiento", &window);
    window.show();
    box->setDate(QDate(1985, 1, 15));
    box->showCalendar();
    QCalendarWidget* calendar = box->calendar();
    // The calendar's parts are found by Qt's own object names for them.
    auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "enero");
    auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    // The first column of the month grid is Monday's.
    const QString lunes = days->model()->index(0, 1).data().toString();
    // startsWith accepts both the short and the long form of the day's name.
    EXPECT_TRUE(lunes.startsWith("lun")) << lunes.toStdString();
}

} // namespace
