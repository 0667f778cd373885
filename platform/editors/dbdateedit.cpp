/*
 * Line edit for dates that reads free-typed text through readTypedDate, reformats it when left,
 * marks impossible dates in red and offers a calendar popup built on first use. Each text change
 * clears the red mark and emits dateChanged only when the parsed date differs from the last one
 * seen. editingFinished and focus loss both run tidy. Bound values pass through editorValue and
 * setEditorValue, which keep the time of a date-and-time value aside so only the day is edited.
 */
#include "platform/editors/dbdateedit.h"

#include "platform/dialogs/translations.h"
#include "platform/editors/typeddate.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace orva::platform {
namespace {

// Days before 1900 are what older rows hold for "no date" (the zero date of the
// original program's date type and the day after it).
const QDate kFirstDay(1900, 1, 1);

} // namespace

DbDateEdit::DbDateEdit(QWidget* parent) : QLineEdit(parent) {
    // Digits and the separators people write between day, month and year.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9/.\\- ]{0,10}")), this));
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    QAction* open =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("abrirCalendario"));
    open->setToolTip(QStringLiteral("Calendario (F4)"));
    connect(open, &QAction::triggered, this, &DbDateEdit::showCalendar);
    // Every text change, typed or set, first clears the red mark; tidy sets it again on leaving if
    // the text is still impossible.
    connect(this, &QLineEdit::textChanged, this, [this] {
        markImpossible(false);
        const QDate now = date();
        // last_ keeps dateChanged quiet on edits that leave the date the same, such as edits that
        // keep the text unreadable as a date.
        if (now != last_) {
            last_ = now;
            emit dateChanged(now);
        }
    });
    connect(this, &QLineEdit::editingFinished, this, &DbDateEdit::tidy);
}

DbDateEdit::DbDateEdit(const QString& field, QWidget* parent) : DbDateEdit(parent) {
    setFieldName(field);
}

QDate DbDateEdit::date() const {
    const TypedDate typed = readTypedDate(text());
    // Empty and impossible texts both give a null date here; invalidReason is what tells them
    // apart.
    return typed.kind == TypedDate::Kind::Date ? typed.date : QDate();
}

void DbDateEdit::setDate(const QDate& date) {
    // A date before 1 January 1900 empties the box just as a null date does.
    setText(date.isValid() && date >= kFirstDay ? dateText(date) : QString());
}

QVariant DbDateEdit::editorValue() const {
    const QDate d = date();
    if (!d.isValid())
        return QVariant(QMetaType(QMetaType::QDate));
    // A field of date and time keeps the time it had: the box edits only the day.
    return time_ ? QVariant(QDateTime(d, *time_)) : QVariant(d);
}

void DbDateEdit::setEditorValue(const QVariant& value) {
    QDate d = value.toDate();
    // A string is read by its first ten characters as an ISO date, so "1985-03-15 10:00" gives 15
    // March 1985.
    if (!d.isValid() && value.typeId() == QMetaType::QString)
        d = QDate::fromString(value.toString().left(10), Qt::ISODate);
    // A time is kept only for a valid date-and-time value; any other value drops a time left from
    // a previous row.
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        time_ = value.toDateTime().time();
    else
        time_.reset();
    setDate(d);
}

QString DbDateEdit::invalidReason() const {
    if (readTypedDate(text()).kind != TypedDate::Kind::Impossible)
        return {};
    return QStringLiteral("La fecha \"%1\" en %2 no existe. Escriba el día, el mes y el año, "
                          "por ejemplo 15/03/1985.")
        .arg(text().trimmed(), caption());
}

void DbDateEdit::tidy() {
    const TypedDate typed = readTypedDate(text());
    if (typed.kind == TypedDate::Kind::Date) {
        const QString shown = dateText(typed.date);
        // The text is rewritten only when its shown form differs, so leaving an already tidy box
        // emits no textChanged.
        if (shown != text())
            setText(shown);
    }
    markImpossible(typed.kind == TypedDate::Kind::Impossible);
}

void DbDateEdit::markImpossible(bool impossible) {
    // The property doubles as the current state, so the palette is touched only when the state
    // flips.
    if (property("fechaImposible").toBool() == impossible)
        return;
    setProperty("fechaImposible", impossible);
    QPalette p = palette();
    p.setColor(QPalette::Text,
               impossible ? QColor(Qt::red) : QApplication::palette().text().color());
    setPalette(p);
}

// tidy also runs on editingFinished; running it twice does no harm, since it rewrites only when
// the text differs.
void DbDateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    tidy();
}

void DbDateEdit::keyPressEvent(QKeyEvent* event) {
    // F4 and Alt+Down open the calendar and are not passed on to the line edit.
    if (event->key() == Qt::Key_F4 ||
        (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QCalendarWidget* DbDateEdit::calendar() {
    if (calendar_)
        return calendar_;
    // The popup is a child frame with the Popup flag, so the box owns it and it closes when the
    // user clicks elsewhere.
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setObjectName(QStringLiteral("calendarioFecha"));
    popup_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName(QStringLiteral("calendario"));
    // Month and day names in Spanish whatever the machine's language.
    calendar_->setLocale(spanishLocale());
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    calendar_->setMinimumDate(kFirstDay);
    layout->addWidget(calendar_);
    auto choose = [this](const QDate& chosen) {
        // A read-only box still lets the calendar be browsed, but a chosen day is not written.
        if (!isReadOnly())
            setDate(chosen);
        popup_->hide();
        setFocus(Qt::PopupFocusReason);
    };
    connect(calendar_, &QCalendarWidget::clicked, this, choose);
    connect(calendar_, &QCalendarWidget::activated, this, choose);
    return calendar_;
}

bool DbDateEdit::isCalendarVisible() const {
    return popup_ && popup_->isVisible();
}

void DbDateEdit::showCalendar() {
    QCalendarWidget* c = calendar();
    // The fallback to today only decides where the calendar opens; the box stays empty.
    const QDate shown = date().isValid() ? date() : QDate::currentDate();
    c->setSelectedDate(shown);
    c->setCurrentPage(shown.year(), shown.month());
    popup_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    // Kept on the screen: above the box when there is no room below.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // Suppose the box's bottom is at global y 700, the popup is 250 high and the screen ends
        // at 900. Since 950 exceeds 900, the popup is placed 250 above the box's top.
        if (at.y() + popup_->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
        // The max keeps the clamp range valid when the popup is wider than the screen, which pins
        // it to the left edge.
        at.setX(
            std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup_->width())));
    }
    popup_->move(at);
    popup_->show();
    c->setFocus(Qt::PopupFocusReason);
}

} // namespace orva::platform
