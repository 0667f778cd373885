#pragma once
#include "platform/editors/boundeditor.h"

#include <QPlainTextEdit>

namespace orva::platform {

/// Several-line text editor bound to a field. Tab leaves it (Enter makes a new line).
class DbMemo : public QPlainTextEdit, public BoundEditor {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    explicit DbMemo(const QString& field, QWidget* parent = nullptr);

    QVariant editorValue() const override { return toPlainText(); }
    void setEditorValue(const QVariant& value) override;
    QWidget* widget() override { return this; }
    bool isReadOnlyEditor() const override { return isReadOnly(); }
    void limitLength(const TextLimit& limit) override { limit_ = limit; }

private:
    /// Keeps an edit within the field's limit, telling the user when a paste was cut.
    void fitToLimit();

    TextLimit limit_;
    QString before_;      ///< the text before the edit being handled
    bool fitting_ = false; ///< the text is being replaced here, not by the user
};

} // namespace orva::platform
