#pragma once

// Models of the panel's controls. A control changes only through its setters;
// a setter that changes what the control holds runs the control's handler at
// once, nested inside the call, exactly as a turn or click by the user does,
// and always through runAction (controls/actions.h).
// Views register with observe() and repaint from the model; they never hold
// state of their own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/actions.h"

namespace velto {

struct ListenerList;

class Observed {
public:
    using Listener = std::function<void()>;

    // Ends one listener's registration; harmless once the model has gone.
    class Subscription {
    public:
        void cancel();

    private:
        friend class Observed;
        std::weak_ptr<ListenerList> list_;
        int id_ = 0;
    };

    Observed() = default;
    // A copy starts without listeners: views observe one model each.
    Observed(const Observed&) {}
    Observed& operator=(const Observed&) { return *this; }

    Subscription observe(Listener listener);

protected:
    // Runs every listener registered when it starts; one cancelled meanwhile is skipped.
    void notify() const;

private:
    std::shared_ptr<ListenerList> listeners_ = std::make_shared<ListenerList>();
};

struct ListenerList {
    struct Entry {
        int id;
        Observed::Listener listener;
        bool cancelled = false;  // a run in progress skips it
    };
    // Shared, so a run takes its snapshot without copying the listeners.
    std::vector<std::shared_ptr<Entry>> entries;
    int nextId = 1;
};

// Nearest whole number, a half going to the even neighbour (63.5 -> 64, 62.5 -> 62).
int roundHalfEven(double value);

// A rotary control. Max may be below Min: the knob is then reversed and its
// value falls while it is turned clockwise. The value always lies between the
// two ends; a value written from code outside them is held at the nearer end.
class KnobControl : public Observed {
public:
    enum Style { Normal = 0, Raised = 1, Lowered = 2, Textured = 3 };

    KnobControl(int min = 0, int max = 127, int value = 0);

    int value() const { return value_; }
    int min() const { return min_; }
    int max() const { return max_; }
    int style() const { return style_; }
    int lowest() const { return min_ < max_ ? min_ : max_; }
    int highest() const { return min_ < max_ ? max_ : min_; }

    // Rounds half to even, holds within the ends, raises Change when the value
    // moves; a value that is not a number is ignored.
    void setValue(double value);
    // New ends; a value they exclude moves to the nearer end without raising
    // Change: new ends come with a new effect type, which the module starts
    // from its own defaults, so there is nothing to send.
    void setMin(int min);
    void setMax(int max);
    void setStyle(int style);
    // A mouse button went down on the knob: 1 left, 2 right.
    void mouseDown(int button);

    // Position 0.0 at the counter-clockwise end, 1.0 at the clockwise end.
    double travel() const;
    void setTravel(double travel);
    // A turn by the user begins and ends: a press to its release, or a run of
    // wheel or key turns. What changes in between is one edit.
    void beginGesture() { announceGesture(*this, true); }
    void endGesture() { announceGesture(*this, false); }

    std::function<void()> onChange;
    std::function<void(int button)> onMouseDown;

private:
    void hold();

    int min_, max_, value_;
    int style_ = Normal;
};

// Horizontal or vertical scroll bar or slider: a whole value within min..max.
class ScrollBar : public Observed {
public:
    ScrollBar(int min = 0, int max = 100, int value = 0);
    int value() const { return value_; }
    int min() const { return min_; }
    int max() const { return max_; }
    void setValue(int value);  // held within min..max; Change when it moves
    std::function<void()> onChange;

private:
    int min_, max_, value_;
};

class CheckBox : public Observed {
public:
    explicit CheckBox(std::string caption = {}) : caption_(std::move(caption)) {}
    bool checked() const { return checked_; }
    const std::string& caption() const { return caption_; }
    void setChecked(bool checked);  // Click when it changes
    void click() { setChecked(!checked_); }
    std::function<void()> onClick;

private:
    std::string caption_;
    bool checked_ = false;
};

// A group of option buttons of which one is selected. Selecting a button
// always runs Click with its index, also when it was selected already.
class OptionGroup : public Observed {
public:
    explicit OptionGroup(std::vector<std::string> captions, int selected = -1);
    int selected() const { return selected_; }
    int size() const { return static_cast<int>(captions_.size()); }
    const std::string& caption(int index) const { return captions_.at(index); }
    void select(int index);  // an index outside the group is ignored
    std::function<void(int index)> onClick;

private:
    std::vector<std::string> captions_;
    int selected_;
};

// A drop-down list that cannot be typed into. Selecting an entry, by the user
// or from code, always runs Click.
class ListControl : public Observed {
public:
    const std::vector<std::string>& items() const { return items_; }
    int selected() const { return selected_; }
    std::string text() const;
    void clear();
    void addItem(std::string item);
    void select(int index);  // -1 clears the selection without Click
    // New entries and selection without Click, for a list that shows what
    // another control chose; the view hears of it only where something changed.
    void show(std::vector<std::string> items, int selected);
    std::function<void()> onClick;

private:
    std::vector<std::string> items_;
    int selected_ = -1;
};

class TextBox : public Observed {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);  // Change when it differs
    std::function<void()> onChange;

private:
    std::string text_;
};

class Label : public Observed {
public:
    explicit Label(std::string caption = {}) : caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

private:
    std::string caption_;
};

class Button : public Observed {
public:
    explicit Button(std::string caption = {}) : caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    void click() {
        if (onClick) runAction(*this, onClick);
    }
    // Picture buttons that act on the mouse button pressed (1 left, 2 right).
    void mouseDown(int button) {
        if (onMouseDown) runAction(*this, [this, button] { onMouseDown(button); });
    }
    std::function<void()> onClick;
    std::function<void(int button)> onMouseDown;

private:
    std::string caption_;
};

// A menu, a submenu or an item. Children are owned elsewhere: each belongs to
// the subsystem that handles it, and the window assembles the tree.
class MenuItem : public Observed {
public:
    explicit MenuItem(std::string caption = {}, std::vector<MenuItem*> items = {})
        : caption_(std::move(caption)), items_(std::move(items)) {}
    const std::string& caption() const { return caption_; }
    bool checked() const { return checked_; }
    bool enabled() const { return enabled_; }
    const std::vector<MenuItem*>& items() const { return items_; }
    void setCaption(std::string caption);
    void setChecked(bool checked);
    void setEnabled(bool enabled);
    void setItems(std::vector<MenuItem*> items) { items_ = std::move(items); }
    void click() {
        if (onClick) runAction(*this, onClick);
    }
    std::function<void()> onClick;

private:
    std::string caption_;
    std::vector<MenuItem*> items_;
    bool checked_ = false;
    bool enabled_ = true;
};

// A panel, frame or picture box on the window: visibility and place in twips.
class Panel : public Observed {
public:
    Panel(int left = 0, int top = 0, int width = 0, int height = 0, bool visible = true)
        : left_(left), top_(top), width_(width), height_(height), visible_(visible) {}
    bool visible() const { return visible_; }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setVisible(bool visible);
    void move(int left, int top);

private:
    int left_, top_, width_, height_;
    bool visible_;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Segment {
    Point from, to;
    bool operator==(const Segment&) const = default;
};

// A picture that keeps its last drawing as line segments in its own logical
// units, so the drawing survives while it is hidden and can be checked.
class Picture : public Panel {
public:
    using Panel::Panel;
    const std::vector<Segment>& drawing() const { return drawing_; }
    // Clears the picture and draws a polyline through the points.
    void drawPolyline(const std::vector<Point>& points);

private:
    std::vector<Segment> drawing_;
};

}  // namespace velto
