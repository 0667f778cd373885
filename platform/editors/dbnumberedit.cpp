/*
 * Right-aligned line editor for integers or amounts. setKind installs a validator for digits,
 * commas, a leading minus and, for amounts, up to `decimals` decimals. editorValue strips commas
 * and parses, giving a typed null for empty or unparsable text, and invalidReason reports that
 * null when something was typed.
 */
#include "platform/editors/dbnumberedit.h"

#include <QRegularExpressionValidator>

namespace orva::platform {

DbNumberEdit::DbNumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setKind(Kind::Integer);
}

DbNumberEdit::DbNumberEdit(const QString& field, Kind kind, QWidget* parent)
    : DbNumberEdit(parent) {
    setFieldName(field);
    setKind(kind);
}

void DbNumberEdit::setKind(Kind kind, int decimals) {
    kind_ = kind;
    decimals_ = decimals;
    // With decimals 2 the pattern is -?[0-9,]*(\.[0-9]{0,2})?, which matches "1,234.50" but also a
    // lone "-" or ".", which editorValue then cannot parse.
    const QString pattern = kind == Kind::Integer
                                ? QStringLiteral("-?[0-9,]*")
                                : QStringLiteral("-?[0-9,]*(\\.[0-9]{0,%1})?").arg(decimals);
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

QVariant DbNumberEdit::editorValue() const {
    QString t = text();
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    bool ok = false;
    if (kind_ == Kind::Integer) {
        const qlonglong v = t.toLongLong(&ok);
        // Empty and unparsable text both give a null carrying LongLong, so a bound field still
        // sees the type.
        return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
    }
    const double v = t.toDouble(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::Double));
}

QString DbNumberEdit::invalidReason() const {
    const QString typed = text().trimmed();
    if (typed.isEmpty() || !editorValue().isNull())
        return {};
    return QStringLiteral("'%1' no es un número válido para el campo %2.").arg(typed, caption());
}

void DbNumberEdit::setEditorValue(const QVariant& value) {
    if (value.isNull() || !value.isValid() || value.toString().trimmed().isEmpty()) {
        clear();
        return;
    }
    bool ok = false;
    if (kind_ == Kind::Integer) {
        const qlonglong v = value.toLongLong(&ok);
        // A value that does not convert is shown as its text as is; editorValue then reads it as
        // null and invalidReason reports it.
        setText(ok ? QString::number(v) : value.toString());
    } else {
        const double v = value.toDouble(&ok);
        // Amounts are shown with decimals_ places and no group commas: 1234.5 becomes "1234.50".
        setText(ok ? QString::number(v, 'f', decimals_) : value.toString());
    }
}

} // namespace orva::platform
