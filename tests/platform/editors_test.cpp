/*
 * Exercises the data editors and the binder that moves a record between them and a map of field
 * values, driving each widget with key events the way a user types. A Panel lays out one editor of
 * each kind and lets a RecordBinder collect them. The binder tests then load a MapRecord into the
 * editors and store the editors back into another one, checking which fields are written and what
 * empty editors produce. The remaining tests each pin one editor rule: upper-case typing, the
 * Si/No switch, number parsing and refusal messages, limits counted in characters or UTF-8 bytes,
 * typed-date reading, the calendar popup, and a lookup that keeps its key when its model changes.
 */
#include "gridfixture.h"

#include "platform/dialogs/scripteddialogs.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbmaskedit.h"
#include "platform/editors/dbmemo.h"
#include "platform/editors/dbnumberedit.h"
#include "platform/editors/dbswitch.h"
#include "platform/editors/recordbinder.h"
#include "platform/editors/textlimit.h"
#include "platform/editors/typeddate.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orva::platform;

namespace {

/// Types text as a user does, accented letters included.
void type(QWidget* widget, const QString& text) {
    // Each character goes as its own key event, with Qt::Key_unknown and the character as the
    // event text. Accented letters therefore arrive as text and do not depend on a key-code
    // mapping.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

/// A data panel with one editor of each kind.
struct Panel {
    // The editors are laid out in this order, and the first binder test expects the same order
    // back. Every editor is configured before binder.addAll, so the binder collects editors that
    // are already set up. The lookup is given its model here because it needs it to show a name
    // for a loaded key.
    Panel() {
        auto* layout = new QVBoxLayout(&widget);
        for (QWidget* w : std::initializer_list<QWidget*>{name, code, birth, year, amount, phone,
                                                          notes, state, active})
            layout->addWidget(w);
        name->setUpperCase(true);
        code->setReadOnly(true);
        amount->setKind(DbNumberEdit::Kind::Amount);
        // The Panel keeps ownership of the model through states; the lookup only receives the raw
        // pointer.
        states.reset(test::peopleModel()); // lookup over the people table: key SCodigo
        // Keys are matched on SCodigo, with SNombre and SAPaterno passed as the columns to
        // display. In the load test, key P0004 shows as ANA.
        state->setLookup(states.get(), "SCodigo", {"SNombre", "SAPaterno"});
        // By this point the layout has parented the editors to widget, which is how addAll finds
        // them.
        binder.addAll(&widget);
    }
    // Through the layout, widget becomes the parent of every editor created with new below.
    QWidget widget;
    DbEdit* name = new DbEdit("SNombre");
    DbEdit* code = new DbEdit("SCodigo");
    DbDateEdit* birth = new DbDateEdit("DFechaNacimiento");
    DbNumberEdit* year = new DbNumberEdit("IVigencia", DbNumberEdit::Kind::Integer);
    DbNumberEdit* amount = new DbNumberEdit("Monto", DbNumberEdit::Kind::Amount);
    DbMaskEdit* phone = new DbMaskEdit("STelefono", "!\\(999\\)000-0000;1;_");
    DbMemo* notes = new DbMemo("SDomicilio");
    DbLookup* state = new DbLookup("IdPersona");
    DbSwitch* active = new DbSwitch("EActivo", "Activo");
    std::unique_ptr<QStandardItemModel> states;
    RecordBinder binder;
};

// Besides order, the final check shows that editor() matches a field name regardless of case:
// "snombre" finds the SNombre box.
TEST(RecordBinder, FindsEveryBoundEditorInFocusOrder) {
    Panel p;
    QStringList fields;
    for (BoundEditor* e : p.binder.editors())
        fields << e->fieldName();
    EXPECT_EQ(fields, QStringList({"SNombre", "SCodigo", "DFechaNacimiento", "IVigencia", "Monto",
                                   "STelefono", "SDomicilio", "IdPersona", "EActivo"}));
    EXPECT_EQ(p.binder.editor("snombre"), p.name);
}

TEST(RecordBinder, LoadsAndWritesBackTheRecord) {
    Panel p;
    MapRecord record({{"SNombre", "JUAN"},
                      {"SCodigo", "P0003"},
                      {"DFechaNacimiento", QDate(1975, 3, 5)},
                      {"IVigencia", 2031},
                      {"Monto", 50.25},
                      {"STelefono", "(331)555-1234"},
                      {"SDomicilio", "Calle 1\nCentro"},
                      {"IdPersona", "P0004"},
                      {"EActivo", "Si"}});
    // Loading formats each value for its editor. The amount shows two decimals, the masked phone
    // shows its punctuation, the lookup shows the name for key P0004, and "Si" turns the switch
    // on.
    p.binder.load(record);
    EXPECT_EQ(p.name->text(), "JUAN");
    EXPECT_EQ(p.birth->date(), QDate(1975, 3, 5));
    EXPECT_EQ(p.amount->text(), "50.25");
    EXPECT_EQ(p.phone->displayText(), "(331)555-1234");
    EXPECT_EQ(p.state->currentText(), "ANA");
    EXPECT_TRUE(p.active->isChecked());

    MapRecord written;
    // Storing into an empty record shows exactly which fields the binder writes.
    p.binder.store(written);
    QVariantMap expected = record.values();
    expected.remove("SCodigo"); // read-only: shown, never written
    // The integer editor writes its value back as a qlonglong, so the expected map holds 2031 with
    // that type.
    expected["IVigencia"] = qlonglong(2031);
    EXPECT_EQ(written.values(), expected);
}

// An empty record leaves every editor blank. The date, integer, amount and lookup editors then
// store null, the phone mask stores an empty string, and the switch stores "No", never null.
TEST(RecordBinder, EmptyEditorsWriteNullsAndNo) {
    Panel p;
    p.binder.load(MapRecord());
    MapRecord written;
    p.binder.store(written);
    for (const char* field : {"DFechaNacimiento", "IVigencia", "Monto", "IdPersona"})
        EXPECT_TRUE(written.value(field).isNull()) << field;
    EXPECT_EQ(written.value("STelefono").toString(), "");
    EXPECT_EQ(written.value("EActivo").toString(), "No");
}

TEST(DbEdit, TypesInUpperCase) {
    DbEdit edit("SNombre");
    edit.setUpperCase(true);
    type(&edit, "josé maría");
    // Upper case also applies to accented letters: é becomes É and í becomes Í.
    EXPECT_EQ(edit.editorValue().toString(), "JOSÉ MARÍA");
}

// One switch case: the value loaded into the switch and whether the switch should then be on.
struct SwitchCase {
    QVariant stored;
    bool on;
};

class SwitchValues : public testing::TestWithParam<SwitchCase> {};

// Only the exact string "Si" turns the switch on; "si", "SI", "No" and a null variant all leave it
// off. Whatever was loaded, the switch writes back exactly "Si" or "No".
TEST_P(SwitchValues, OnlyExactSiIsOn) {
    DbSwitch s("EActivo", "Activo");
    s.setEditorValue(GetParam().stored);
    EXPECT_EQ(s.isChecked(), GetParam().on);
    EXPECT_EQ(s.editorValue().toString(), GetParam().on ? "Si" : "No");
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchValues,
                         testing::Values(SwitchCase{"Si", true}, SwitchCase{"si", false},
                                         SwitchCase{"No", false}, SwitchCase{QVariant(), false},
                                         SwitchCase{"SI", false}));

struct NumberCase {
    DbNumberEdit::Kind kind;
    const char* typed;
    QVariant value;
};

class NumberTyping : public testing::TestWithParam<NumberCase> {};

// QTest::keyClicks suffices here because every typed case is plain ASCII.
TEST_P(NumberTyping, AcceptsOnlyNumbers) {
    DbNumberEdit edit("n", GetParam().kind);
    QTest::keyClicks(&edit, GetParam().typed);
    EXPECT_EQ(edit.editorValue(), GetParam().value) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTyping,
    testing::Values(NumberCase{DbNumberEdit::Kind::Integer, "2031", QVariant(qlonglong(2031))},
                    NumberCase{DbNumberEdit::Kind::Integer, "20a31", QVariant(qlonglong(2031))},
                    NumberCase{DbNumberEdit::Kind::Integer, "-5", QVariant(qlonglong(-5))},
                    NumberCase{DbNumberEdit::Kind::Amount, "1,234.567", QVariant(1234.56)},
                    NumberCase{DbNumberEdit::Kind::Amount, "",
                               QVariant(QMetaType(QMetaType::Double))}));

// Text that is not a number is refused naming the box, never written as empty.
TEST(DbNumberEdit, TextThatIsNoNumberIsRefusedNamingTheBox) {
    // The label is made the edit's buddy because the refusal message names the box by that label.
    // "Total MXN:" appears without its colon as "Total MXN".
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* label = new QLabel("Total MXN:");
    auto* edit = new DbNumberEdit("dMonto", DbNumberEdit::Kind::Amount);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    // "-", "." and "-." are partial numbers with no digit. Each is refused, and the message quotes
    // the typed text.
    for (const char* typed : {"-", ".", "-."}) {
        SCOPED_TRACE(typed);
        edit->clear();
        QTest::keyClicks(edit, typed);
        EXPECT_EQ(edit->invalidReason(),
                  QString("'%1' no es un número válido para el campo Total MXN.").arg(typed));
    }
    edit->clear();
    // An empty box counts as no value, so it has no refusal reason.
    EXPECT_TRUE(edit->invalidReason().isEmpty()) << "empty is no value, not a wrong one";
    // A complete negative decimal such as -12.5 is accepted.
    QTest::keyClicks(edit, "-12.5");
    EXPECT_TRUE(edit->invalidReason().isEmpty());
}

// The first number of the TextLimit is a character limit and the second a UTF-8 byte limit; the
// cases use 0 for the measure they do not limit. kept is the text expected after fitting.
struct FitCase {
    const char* what;
    QString before;
    QString edited;
    TextLimit limit;
    QString kept;
};

// A paste is cut where it no longer fits, counted as the server counts, never inside a
// character; what stood before and after it stays.
TEST(TextLimit, AnEditIsCutAtTheEndOfWhatItInserted) {
    const QString emoji = QString::fromUtf8("😀"); // one character, two UTF-16 units
    const QString flag = QString::fromUtf8("🇲🇽"); // two characters, one grapheme
    const QString enie = QString::fromUtf8("ñ");  // two bytes of UTF-8
    // Traced: with a limit of 4 characters, "abc" plus one emoji fits even though it is 5 UTF-16
    // units, and a second emoji is dropped whole. Five ñ take 10 bytes, so a 7-byte limit keeps
    // three (6 bytes). The flag is two characters, so with "a" it would need 3 and is dropped. In
    // "aXYZb" the insert XYZ is cut to XY and the trailing b stays.
    const FitCase cases[] = {
        {"fits", "ab", "abc", {3, 0}, "abc"},
        {"characters, not UTF-16 units", "abc", "abc" + emoji, {4, 0}, "abc" + emoji},
        {"an emoji at the limit is left out, not split",
         "abc",
         "abc" + emoji + emoji,
         {4, 0},
         "abc" + emoji},
        {"bytes of a long text", "", enie.repeated(5), {0, 7}, enie.repeated(3)},
        {"a grapheme of two characters stays whole", "a", "a" + flag, {2, 0}, "a"},
        {"pasted in the middle keeps the end", "ab", "aXYZb", {4, 0}, "aXYb"},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // fitEdit compares the text before and after the edit to find what was inserted, and only
        // trims that part.
        const FittedEdit fitted = fitEdit(c.before, c.edited, c.limit);
        EXPECT_EQ(fitted.text, c.kept);
        // cut must be true exactly when the kept text differs from the edited text.
        EXPECT_EQ(fitted.cut, c.kept != c.edited);
        EXPECT_TRUE(fitsLimit(fitted.text, c.limit));
    }
}

// The editors take the field's limit: 70,000 characters pasted into a box of a TEXT
// column keep its 65,535 bytes, not the 32,767 of a line editor, and the user is told.
TEST(TextLimit, EditorsKeepAPasteWithinTheFieldAndSaySo) {
    // A scripted dialogs service records warnings instead of showing them. The raw pointer stays
    // usable after ownership moves into installDialogs, whose returned service is restored at the
    // end.
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogos = scripted.get();
    auto previous = installDialogs(std::move(scripted));
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* label = new QLabel("Notas:");
    auto* edit = new DbEdit("SNotas");
    auto* memo = new DbMemo("SMemo");
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(memo);
    // The line editor gets a byte limit of 65,535 and the memo a character limit of 10.
    edit->limitLength({0, 65535});
    memo->limitLength({10, 0});
    // The 70,000 pasted characters are all ASCII, one byte each, so the byte limit keeps exactly
    // 65,535 characters.
    const QString pasted = QString("x").repeated(70000);
    QApplication::clipboard()->setText(pasted);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text().size(), 65535);
    // There is exactly one warning. It names the box by its buddy label without the colon and
    // writes the count with a thousands separator.
    EXPECT_EQ(dialogos->texts(DialogKind::Warning),
              QStringList("El texto pegado no cabe completo en el campo Notas; se recortó a "
                          "65,535 caracteres."));
    // A key typed at the limit is only refused.
    dialogos->clearShown();
    // A key typed when the box is already full is refused silently, so no new dialog appears after
    // clearShown.
    QTest::keyClick(edit, Qt::Key_Y);
    EXPECT_EQ(edit->text().size(), 65535);
    EXPECT_TRUE(dialogos->shown().isEmpty());

    // Ten characters of this text are "añadido má", counting ñ and á as one character each.
    QApplication::clipboard()->setText(QString::fromUtf8("añadido más largo"));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("añadido má"));
    // The earlier warning was cleared, so this single warning comes from the memo's own cut paste.
    EXPECT_EQ(dialogos->texts(DialogKind::Warning).size(), 1);
    installDialogs(std::move(previous));
}

// Delete over a full selection empties the date and makes its value null. setEditorValue also
// accepts an ISO date string.
TEST(DbDateEdit, DeleteEmptiesTheDate) {
    DbDateEdit edit("DFecha");
    edit.setEditorValue(QDate(2024, 3, 5));
    EXPECT_EQ(edit.editorValue().toDate(), QDate(2024, 3, 5));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_TRUE(edit.editorValue().isNull());
    edit.setEditorValue("2024-12-25");
    EXPECT_EQ(edit.editorValue().toDate(), QDate(2024, 12, 25));
}

struct DateReading {
    const char* typed;
    TypedDate::Kind kind;
    QDate date;
};

// gtest calls this to name a failing parameter, so it shows the typed text instead of a dump of
// the struct's bytes.
void PrintTo(const DateReading& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class DateReadings : public testing::TestWithParam<DateReading> {};

TEST_P(DateReadings, ReadDayMonthAndYear) {
    const TypedDate read = readTypedDate(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(read.kind, GetParam().kind);
    EXPECT_EQ(read.date, GetParam().date);
}

constexpr auto kDate = TypedDate::Kind::Date;
constexpr auto kImpossible = TypedDate::Kind::Impossible;

// Traced cases: slash, dash, dot or no separator all read the same, surrounding spaces are
// ignored, and single-digit day and month are accepted. Two-digit years read as 1985 and 2005. 29
// February exists in 2000 and 2024 but not in 2001 or 1900. Day 0, month 13, 31 April, seven
// digits and a missing year are impossible, and blank text is Empty.
INSTANTIATE_TEST_SUITE_P(Cases, DateReadings,
                         testing::Values(DateReading{"15/03/1985", kDate, QDate(1985, 3, 15)},
                                         DateReading{"15031985", kDate, QDate(1985, 3, 15)},
                                         DateReading{"15-03-1985", kDate, QDate(1985, 3, 15)},
                                         DateReading{"15.03.1985", kDate, QDate(1985, 3, 15)},
                                         DateReading{" 5/3/1985 ", kDate, QDate(1985, 3, 5)},
                                         DateReading{"150385", kDate, QDate(1985, 3, 15)},
                                         DateReading{"01/01/05", kDate, QDate(2005, 1, 1)},
                                         DateReading{"29/02/2000", kDate, QDate(2000, 2, 29)},
                                         DateReading{"29/02/2024", kDate, QDate(2024, 2, 29)},
                                         DateReading{"29/02/2001", kImpossible, QDate()},
                                         DateReading{"29/02/1900", kImpossible, QDate()},
                                         DateReading{"31/04/1985", kImpossible, QDate()},
                                         DateReading{"00/01/1985", kImpossible, QDate()},
                                         DateReading{"15/13/1985", kImpossible, QDate()},
                                         DateReading{"1503198", kImpossible, QDate()},
                                         DateReading{"15/03", kImpossible, QDate()},
                                         DateReading{"", TypedDate::Kind::Empty, QDate()},
                                         DateReading{"   ", TypedDate::Kind::Empty, QDate()}));

// Return turns the bare digits 15031985 into "15/03/1985". Typing over a selection replaces the
// old date. The final check shows that letters never enter the box.
TEST(DbDateEdit, TypingIntoAnEmptyBoxAndOverASelection) {
    DbDateEdit edit("DFechaNacimiento");
    QTest::keyClicks(&edit, "15031985");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "15/03/1985");
    EXPECT_EQ(edit.editorValue().toDate(), QDate(1985, 3, 15));
    edit.setEditorValue(QDate(1970, 11, 5));
    edit.selectAll();
    QTest::keyClicks(&edit, "28/11/1970");
    EXPECT_EQ(edit.editorValue().toDate(), QDate(1970, 11, 28));
    // Letters never enter the box.
    edit.clear();
    QTest::keyClicks(&edit, "1a5/0b3/1985");
    EXPECT_EQ(edit.text(), "15/03/1985");
}

// The caption is the edit's buddy because the store error names the field by it. The binder loads
// a valid date first, so the later checks can show the record keeps it.
TEST(DbDateEdit, AnImpossibleDateIsRefusedNamingTheBox) {
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* caption = new QLabel("Fecha de Nacimiento");
    auto* edit = new DbDateEdit("DFechaNacimiento");
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);
    RecordBinder binder;
    binder.addAll(&panel);
    MapRecord record(QVariantMap{{"DFechaNacimiento", QDate(1980, 5, 1)}});
    binder.load(record);
    edit->selectAll();
    QTest::keyClicks(edit, "31/04/1985");
    QTest::keyClick(edit, Qt::Key_Return);
    // After Return the impossible date stays as typed, and its text turns red.
    EXPECT_EQ(edit->text(), "31/04/1985");
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    try {
        binder.store(record);
        FAIL() << "stored an impossible date";
    } catch (const InvalidEntry& e) {
        EXPECT_EQ(e.message(), "La fecha \"31/04/1985\" en Fecha de Nacimiento no existe. "
                               "Escriba el día, el mes y el año, por ejemplo 15/03/1985.");
    }
    // The failed store throws before writing anything, so the record still holds the loaded date.
    EXPECT_EQ(record.value("DFechaNacimiento").toDate(), QDate(1980, 5, 1));
    edit->selectAll();
    QTest::keyClicks(edit, "30/04/1985");
    // The red clears as soon as a real date has been typed, before any Return.
    EXPECT_NE(edit->palette().color(QPalette::Text), QColor(Qt::red));
    binder.store(record);
    EXPECT_EQ(record.value("DFechaNacimiento").toDate(), QDate(1985, 4, 30));
}

// The edit is parented to a shown window before the calendar is opened.
TEST(DbDateEdit, TheCalendarOpensOnTheDateOrOnTodayInSpanish) {
    QWidget window;
    auto* edit = new DbDateEdit("DFecha", &window);
    window.show();
    edit->showCalendar();
    ASSERT_TRUE(edit->isCalendarVisible());
    // With no date set, the calendar opens on today.
    EXPECT_EQ(edit->calendar()->selectedDate(), QDate::currentDate());
    edit->calendar()->hide();
    edit->setDate(QDate(1985, 3, 15));
    edit->showCalendar();
    QCalendarWidget* calendar = edit->calendar();
    EXPECT_EQ(calendar->yearShown(), 1985);
    EXPECT_EQ(calendar->monthShown(), 3);
    // The month button is found by Qt's internal object name. Its text "marzo" shows that the
    // calendar uses a Spanish locale.
    auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "marzo");
    // A day chosen in the calendar is the box's date.
    emit calendar->clicked(QDate(1985, 3, 20));
    EXPECT_EQ(edit->text(), "20/03/1985");
    EXPECT_FALSE(edit->isCalendarVisible());
}

// The lookup holds the key, not a row. After the model is sorted and a row is inserted in front,
// it still reports P0003, and a key missing from the model makes its value null.
TEST(DbLookup, KeepsTheKeyWhenItsListReloads) {
    std::unique_ptr<QStandardItemModel> people(test::peopleModel());
    DbLookup lookup("IdPersona");
    lookup.setLookup(people.get(), "SCodigo", {"SNombre"});
    lookup.setEditorValue("P0003");
    EXPECT_EQ(lookup.currentText(), "JUAN");
    people->sort(1); // the list is re-read in another order
    people->insertRow(0, new QStandardItem("P0009"));
    EXPECT_EQ(lookup.editorValue().toString(), "P0003");
    lookup.setEditorValue("P9999");
    EXPECT_TRUE(lookup.editorValue().isNull());
}

} // namespace
