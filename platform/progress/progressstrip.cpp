/*
 * A strip of caption label, progress bar and cancel button, driven in two ways: startWork,
 * showCount and endWork for background work, and the Progress interface or the data:: helpers
 * through two adapters that write straight into the same widgets. All three children start hidden.
 * startWork shows them with a busy bar, and endWork restores the idle range, format and caption
 * and hides the strip again.
 */
#include "platform/progress/progressstrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace orva::platform {

// Adapter from data::ProgressBar to bar_. It holds a reference to the strip, and the strip's
// unique_ptr keeps the adapter from outliving it.
struct ProgressStrip::Bar : data::ProgressBar {
    explicit Bar(ProgressStrip& s) : strip(s) {}
    int position() const override { return strip.bar_->value(); }
    // A position past the maximum stops at it (the bar would ignore it).
    void setPosition(int p) override { strip.bar_->setValue(std::min(p, strip.bar_->maximum())); }
    // A maximum below the minimum is raised to the minimum: on range 0..100, setMaximum(-5) gives
    // 0..0.
    void setMaximum(int m) override { strip.bar_->setMaximum(std::max(m, strip.bar_->minimum())); }
    void setVisible(bool v) override {
        strip.bar_->setVisible(v);
        // The strip stays visible while the label is, so hiding only the bar keeps a shown caption
        // on screen.
        strip.QWidget::setVisible(v || strip.label_->isVisibleTo(&strip));
    }
    void repaint() override { strip.bar_->repaint(); }
    ProgressStrip& strip;
};

struct ProgressStrip::Label : data::ProgressLabel {
    explicit Label(ProgressStrip& s) : strip(s) {}
    void setVisible(bool v) override { strip.label_->setVisible(v); }
    void repaint() override { strip.label_->repaint(); }
    ProgressStrip& strip;
};

ProgressStrip::ProgressStrip(QWidget* parent)
    : QWidget(parent), label_(new QLabel(QStringLiteral("Proceso"), this)),
      bar_(new QProgressBar(this)), cancel_(new QPushButton(QStringLiteral("Cancelar"), this)),
      barAdapter_(std::make_unique<Bar>(*this)), labelAdapter_(std::make_unique<Label>(*this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(bar_, 1);
    layout->addWidget(cancel_);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    label_->hide();
    bar_->hide();
    cancel_->hide();
    // The button never takes keyboard focus. Escape cancels through the input filter in
    // backgroundwork.cpp instead.
    cancel_->setFocusPolicy(Qt::NoFocus);
    connect(cancel_, &QPushButton::clicked, this, &ProgressStrip::cancelRequested);
}

void ProgressStrip::startWork(const QString& caption) {
    label_->setText(caption);
    label_->show();
    // Range 0..0 shows a busy bar until showCount receives a positive total.
    bar_->setRange(0, 0);
    bar_->setFormat(QString());
    bar_->show();
    cancel_->show();
    QWidget::setVisible(true);
}

void ProgressStrip::showCount(int done, int total) {
    // A zero or negative total keeps the bar busy and leaves the format as it was.
    if (total <= 0) {
        bar_->setRange(0, 0);
        return;
    }
    bar_->setRange(0, total);
    // done is capped at total, so 12 done of 10 shows as "10 de 10".
    bar_->setValue(std::min(done, total));
    bar_->setFormat(QStringLiteral("%1 de %2").arg(std::min(done, total)).arg(total));
}

void ProgressStrip::endWork() {
    cancel_->hide();
    // Back to the idle 0..100 range, so that later advance calls through the adapter start from a
    // known state.
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->resetFormat();
    label_->setText(QStringLiteral("Proceso"));
    label_->hide();
    bar_->hide();
    QWidget::setVisible(false);
}

ProgressStrip::~ProgressStrip() = default;

data::ProgressBar& ProgressStrip::progressBar() {
    return *barAdapter_;
}
data::ProgressLabel& ProgressStrip::progressLabel() {
    return *labelAdapter_;
}

void ProgressStrip::advance(int step, int maximum, int start) {
    data::AvanzarProgreso(*barAdapter_, step, maximum, start);
}

void ProgressStrip::show(bool visible) {
    data::MostrarProgreso(visible, *barAdapter_, *labelAdapter_);
}

} // namespace orva::platform
