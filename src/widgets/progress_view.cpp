/*
 * Keeps a caption, a bar and a cancel button in step with a Progress model. Changes of the model
 * arrive through follow() and end in refresh(), which sets every widget anew. While work is active
 * a timer calls the model's look(); refresh() itself starts and stops that timer, so an idle view
 * does not tick.
 */
#include "widgets/progress_view.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "widgets/bind.h"

namespace velto::ui {

namespace {
constexpr int FrameMs = 40;
}  // namespace

ProgressView::ProgressView(Progress& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      caption_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton("Cancel", this)),
      frames_(new QTimer(this)) {
    setObjectName("Progress");
    caption_->setObjectName("ProgressCaption");
    named(bar_, "ProgressBar", "Progress");
    bar_->setAlignment(Qt::AlignCenter);
    named(cancel_, "ProgressCancel", "Cancel");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption_);
    row->addWidget(bar_);
    row->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, [this] { model_.cancel(); });
    connect(frames_, &QTimer::timeout, this, [this] { model_.look(); });
    frames_->setInterval(FrameMs);
    follow(model_, this, [](ProgressView& view, Progress&) { view.refresh(); });
}

void ProgressView::refresh() {
    const QString count = QString::fromStdString(model_.countText());
    caption_->setText(QString::fromStdString(model_.caption()));
    // A range of 0 to 0 would turn the bar into Qt's busy indicator, so a total of 0 is shown as
    // 1.
    bar_->setRange(0, std::max(model_.total(), 1));
    bar_->setValue(model_.done());
    bar_->setFormat(count);
    // Room for the count and a few digits more, so the text never wraps.
    const QFontMetrics metrics = bar_->fontMetrics();
    // Taking the present minimum into account lets the bar grow but not shrink, so it does not
    // jitter as the count changes length.
    bar_->setMinimumWidth(
        std::max(bar_->minimumWidth(), metrics.horizontalAdvance(count) + 6 * metrics.averageCharWidth()));
    bar_->setAccessibleDescription(count);
    cancel_->setVisible(model_.cancellable());
    setVisible(model_.active());
    // Starting a running timer would begin its interval again, and refreshes closer together than
    // FrameMs would then hold off the timeout.
    if (model_.active() && !frames_->isActive()) frames_->start();
    if (!model_.active()) frames_->stop();
}

}  // namespace velto::ui
