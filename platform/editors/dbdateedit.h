#pragma once
#include "platform/editors/boundeditor.h"

#include <QDate>
#include <QLineEdit>
#include <QTime>
#include <optional>

class QCalendarWidget;
class QFrame;

namespace orva::platform {

/// Date box bound to a field: the clerk types the date as written on paper, with or
/// without separators ("15/03/1985", "15-03-1985", "15031985"), into an empty box or
/// over a selection, and the box shows it as dd/MM/yyyy once left. Empty is "no date".
/// A date that does not exist ("31/04/1985") stays as typed, in red, and the record is
/// not written (invalidReason). The calendar (button, F4 or Alt+Down) opens on the
/// box's date, or on today when it holds none.
class DbDateEdit : public QLineEdit, public BoundEditor {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
    explicit DbDateEdit(const QString& field, QWidget* parent = nullptr);

    /// The date in the box; a null date when it is empty or holds no possible date.
    QDate date() const;
    /// Shows `date` (a null date empties the box).
    void setDate(const QDate& date);
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    void clearDate() { setDate({}); }

    /// Opens the calendar under the box.
    void showCalendar();
    /// The calendar of the popup (created on first use).
    QCalendarWidget* calendar();
    bool isCalendarVisible() const;

    /// QDate, or a null QVariant of date type when empty.
    QVariant editorValue() const override;
    void setEditorValue(const QVariant& value) override;
    QString invalidReason() const override;
    QWidget* widget() override { return this; }
    bool isReadOnlyEditor() const override { return isReadOnly(); }

signals:
    /// The typed text now reads as another date (null when empty or impossible).
    void dateChanged(const QDate& date);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tidy();

    std::optional<QTime> time_; ///< the time of a date-and-time value shown
    void markImpossible(bool impossible);

    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QDate last_;
};

} // namespace orva::platform
