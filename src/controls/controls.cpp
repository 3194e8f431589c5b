/*
 * Holds the setters of the control models and the listener list behind them. A setter checks or
 * clamps its input, where it has limits, stores it, calls notify for the views and then passes the
 * control's handler, if it has one to run, to runAction. Storing comes first, so listeners and
 * handlers read the new state, and a setter that compares values returns early when a handler
 * writes the same value back.
 */
#include "controls/controls.h"

#include <algorithm>
#include <cmath>

namespace velto {

Observed::Subscription Observed::observe(Listener listener) {
    Subscription subscription;
    subscription.list_ = listeners_;
    subscription.id_ = listeners_->nextId++;
    listeners_->entries.push_back(
        std::make_shared<ListenerList::Entry>(ListenerList::Entry{subscription.id_, std::move(listener)}));
    return subscription;
}

void Observed::Subscription::cancel() {
    if (auto list = list_.lock())
        std::erase_if(list->entries, [this](const auto& entry) {
            if (entry->id != id_) return false;
            // The entry is shared with any snapshot that notify is running through, so erasing it
            // from the list is not enough; the flag stops it there.
            entry->cancelled = true;
            return true;
        });
    list_.reset();
}

// The snapshot also keeps a listener alive while it cancels itself. One added during the run is
// first called by the next notify.
void Observed::notify() const {
    // A listener may observe, cancel or notify again: run a snapshot.
    const auto snapshot = listeners_->entries;
    for (const auto& entry : snapshot)
        if (!entry->cancelled) entry->listener();
}

int roundHalfEven(double value) {
    double rounded = std::floor(value + 0.5);
    // Adding 0.5 and flooring sends halves upward, so an odd result is taken back by one: -63.5
    // gives -63, then -64. fmod yields -1 for negative odd numbers, hence the test against zero
    // instead of one.
    if (rounded - value == 0.5 && std::fmod(rounded, 2.0) != 0.0) rounded -= 1.0;
    return static_cast<int>(rounded);
}

KnobControl::KnobControl(int min, int max, int value) : min_(min), max_(max), value_(value) {
    value_ = std::clamp(value_, lowest(), highest());
}

void KnobControl::setValue(double value) {
    if (std::isnan(value)) return;
    // Clamping before rounding keeps huge values within int range for the cast, and since both
    // ends are whole numbers, rounding cannot leave them.
    const double held = std::clamp(value, double(lowest()), double(highest()));
    const int next = roundHalfEven(held);
    if (next == value_) return;
    value_ = next;
    notify();
    if (onChange) runAction(*this, onChange);
}

// Notifies even when the value stays, because new ends alone change the travel the views show.
void KnobControl::hold() {
    value_ = std::clamp(value_, lowest(), highest());
    notify();
}

// The value is held against the other end as it stands now, so the order of setMin and setMax
// matters: turning 0..127 at 64 into 127..0 by setMin(127) first moves the value to 127, and
// setMax(0) leaves it there.
void KnobControl::setMin(int min) {
    min_ = min;
    hold();
}

void KnobControl::setMax(int max) {
    max_ = max;
    hold();
}

void KnobControl::setStyle(int style) {
    style_ = style;
    notify();
}

void KnobControl::mouseDown(int button) {
    if (onMouseDown) runAction(*this, [this, button] { onMouseDown(button); });
}

double KnobControl::travel() const {
    // Equal ends would divide by zero.
    if (max_ == min_) return 0.0;
    return double(value_ - min_) / double(max_ - min_);
}

void KnobControl::setTravel(double travel) { setValue(min_ + std::clamp(travel, 0.0, 1.0) * (max_ - min_)); }

ScrollBar::ScrollBar(int min, int max, int value) : min_(min), max_(max), value_(std::clamp(value, min, max)) {}

void ScrollBar::setValue(int value) {
    value = std::clamp(value, min_, max_);
    if (value == value_) return;
    value_ = value;
    notify();
    if (onChange) runAction(*this, onChange);
}

void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    notify();
    if (onClick) runAction(*this, onClick);
}

OptionGroup::OptionGroup(std::vector<std::string> captions, int selected)
    : captions_(std::move(captions)), selected_(selected) {}

void OptionGroup::select(int index) {
    if (index < 0 || index >= size()) return;
    selected_ = index;
    notify();
    if (onClick) runAction(*this, [this, index] { onClick(index); });
}

std::string ListControl::text() const {
    return selected_ >= 0 && selected_ < int(items_.size()) ? items_[selected_] : std::string();
}

void ListControl::clear() {
    items_.clear();
    selected_ = -1;
    notify();
}

void ListControl::addItem(std::string item) {
    items_.push_back(std::move(item));
    notify();
}

void ListControl::select(int index) {
    if (index < -1 || index >= int(items_.size())) return;
    selected_ = index;
    notify();
    if (index >= 0 && onClick) runAction(*this, onClick);
}

void ListControl::show(std::vector<std::string> items, int selected) {
    // Done before the comparison, so an index outside the new entries counts as no selection and
    // does not cause a needless repaint.
    if (selected < -1 || selected >= int(items.size())) selected = -1;
    if (items == items_ && selected == selected_) return;
    items_ = std::move(items);
    selected_ = selected;
    notify();
}

void TextBox::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    notify();
    if (onChange) runAction(*this, onChange);
}

void Label::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notify();
}

void Button::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notify();
}

void MenuItem::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notify();
}

// Unlike CheckBox, this neither compares nor runs the click handler, so a handler may set its own
// item's mark without starting itself again.
void MenuItem::setChecked(bool checked) {
    checked_ = checked;
    notify();
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    notify();
}

void Panel::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    notify();
}

void Panel::move(int left, int top) {
    left_ = left;
    top_ = top;
    notify();
}

void Picture::drawPolyline(const std::vector<Point>& points) {
    drawing_.clear();
    // Starting at 1 pairs each point with the one before: four points give three segments, and
    // none or one leaves the picture empty.
    for (std::size_t i = 1; i < points.size(); ++i) drawing_.push_back({points[i - 1], points[i]});
    notify();
}

}  // namespace velto
