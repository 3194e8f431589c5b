#include "widgets/bind.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>

#include <memory>
#include <utility>

#include "widgets/list_accessibility.h"
#include "widgets/look.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// Scrolling over a panel full of knobs must not swap an effect type or a
// device by accident: a list takes the wheel only once it has the focus.
class WheelWhenFocused : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setWholeText(const QString& whole) {
        whole_ = whole;
        setToolTip(whole);
        fit();
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit() { setText(fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width())); }
    QString whole_;
};

}  // namespace

QLabel* boundLabel(Label& model, QWidget* parent) {
    auto* w = new QLabel(parent);
    follow(model, w, [](QLabel& l, Label& m) { l.setText(text(m.caption())); });
    return w;
}

QLabel* boundElidedLabel(Label& model, QWidget* parent) {
    auto* w = new ElidedLabel(parent);
    follow(model, w, [](ElidedLabel& l, Label& m) { l.setWholeText(text(m.caption())); });
    return w;
}

QComboBox* boundList(ListControl& model, QWidget* parent) { return bindList(new QComboBox(parent), model); }

QComboBox* bindList(QComboBox* w, ListControl& model) {
    installListAccessibility();
    follow(model, w, [](QComboBox& c, ListControl& m) {
        QStringList items;
        for (const auto& item : m.items()) items << text(item);
        QStringList shown;
        for (int i = 0; i < c.count(); ++i) shown << c.itemText(i);
        if (shown != items) {
            c.clear();
            c.addItems(items);
        }
        c.setCurrentIndex(m.selected());
    });
    w->setFocusPolicy(Qt::StrongFocus);
    w->installEventFilter(new WheelWhenFocused(w));
    QObject::connect(w, QOverload<int>::of(&QComboBox::activated), w, [&model](int index) { model.select(index); });
    return w;
}

QLabel* listLabel(const QString& caption, QComboBox* list) {
    auto* label = new QLabel(caption);
    label->setFont(look::captionFont());
    label->setAlignment(Qt::AlignCenter);
    look::setCaptionColours(*label);
    label->setBuddy(list);
    return label;
}

QScrollBar* boundScrollBar(ScrollBar& model, Qt::Orientation orientation, QWidget* parent) {
    auto* w = new QScrollBar(orientation, parent);
    follow(model, w, [](QScrollBar& s, ScrollBar& m) {
        s.setRange(m.min(), m.max());
        s.setValue(m.value());
    });
    QObject::connect(w, &QScrollBar::valueChanged, w, [&model](int value) { model.setValue(value); });
    return w;
}

QCheckBox* boundCheckBox(CheckBox& model, QWidget* parent) {
    auto* w = new QCheckBox(text(model.caption()), parent);
    follow(model, w, [](QCheckBox& b, CheckBox& m) { b.setChecked(m.checked()); });
    // Every change reaches the model, whether a click, a key or assistive
    // technology's toggle made it; the refresh's own changes are blocked.
    QObject::connect(w, &QCheckBox::toggled, w, [&model](bool checked) { model.setChecked(checked); });
    return w;
}

QPushButton* boundButton(Button& model, QWidget* parent) {
    auto* w = new QPushButton(parent);
    follow(model, w, [](QPushButton& b, Button& m) { b.setText(text(m.caption())); });
    QObject::connect(w, &QPushButton::clicked, w, [&model] { model.click(); });
    return w;
}

QLineEdit* boundTextBox(TextBox& model, QWidget* parent) {
    auto* w = new QLineEdit(parent);
    follow(model, w, [](QLineEdit& e, TextBox& m) {
        if (e.text() != text(m.text())) e.setText(text(m.text()));
    });
    // Typed, pasted or set through assistive technology's text interface: every text the box takes is the model's.
    QObject::connect(w, &QLineEdit::textChanged, w, [&model](const QString& t) { model.setText(t.toStdString()); });
    return w;
}

std::vector<QRadioButton*> boundOptions(OptionGroup& model, QWidget* parent, const QString& groupName) {
    std::vector<QRadioButton*> buttons;
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (int i = 0; i < model.size(); ++i) {
        auto* b = new QRadioButton(text(model.caption(i)), parent);
        if (!groupName.isEmpty()) b->setAccessibleName(groupName + " " + text(model.caption(i)));
        group->addButton(b, i);
        buttons.push_back(b);
        bindOption(b, model, i);
    }
    return buttons;
}

void bindOption(QAbstractButton* button, OptionGroup& model, int index) {
    follow(model, button, [index](QAbstractButton& b, OptionGroup& m) { b.setChecked(m.selected() == index); });
    // Turned on by a click, a key or assistive technology's toggle, the button
    // selects its option; the one the group turns off in turn chose nothing.
    QObject::connect(button, &QAbstractButton::toggled, button, [&model, index](bool on) {
        if (on) model.select(index);
    });
    // A click on the button already on toggles nothing, yet selects it again, as a click on the group's model does.
    auto wasOn = std::make_shared<bool>(false);
    QObject::connect(button, &QAbstractButton::pressed, button, [button, wasOn] { *wasOn = button->isChecked(); });
    QObject::connect(button, &QAbstractButton::clicked, button, [&model, index, wasOn] {
        if (std::exchange(*wasOn, false)) model.select(index);
    });
}

void placePanel(TwipsCanvas& canvas, Panel& model, QWidget* widget) {
    canvas.place(widget, {model.left(), model.top(), model.width(), model.height()});
    follow(model, widget, [](QWidget& w, Panel& m) {
        w.setVisible(m.visible());
        if (auto* canvas = dynamic_cast<TwipsCanvas*>(w.parentWidget())) canvas->moveTwips(&w, {m.left(), m.top()});
        if (m.visible()) w.raise();
    });
}

void whenFirstShown(Panel& model, QObject* owner, std::function<void()> build) {
    auto subscription = std::make_shared<Observed::Subscription>();
    QPointer<QObject> guard(owner);
    auto check = [&model, guard, subscription, build] {
        if (!guard || !model.visible()) return;
        subscription->cancel();
        build();
    };
    *subscription = model.observe(check);
    QObject::connect(owner, &QObject::destroyed, [subscription] { subscription->cancel(); });
    check();
}

void placePanelWhenShown(TwipsCanvas& canvas, Panel& model, std::function<QWidget*()> build) {
    whenFirstShown(model, &canvas, [&canvas, &model, build] { placePanel(canvas, model, build()); });
}

namespace {

bool repeated(const MenuItem& item, const std::vector<MenuItem*>& siblings) {
    int same = 0;
    for (const MenuItem* sibling : siblings) same += sibling->caption() == item.caption();
    return same > 1;
}

// "Part 12" without its number, when a sibling numbers the same words: such a
// series ("Part 1" to "Part 16") takes its mnemonics from the numbers alone.
QString seriesStem(const QString& caption, const std::vector<MenuItem*>& siblings) {
    auto stemOf = [](QString c) {
        while (!c.isEmpty() && c.back().isDigit()) c.chop(1);
        return c;
    };
    const QString stem = stemOf(caption);
    if (stem.size() == caption.size()) return {};
    int same = 0;
    for (const MenuItem* sibling : siblings) same += stemOf(text(sibling->caption())) == stem;
    return same > 1 ? stem : QString();
}

// Where in the caption its mnemonic goes: the first character, among the
// word initials and then all the others, that is a letter or digit not taken;
// in a numbered series, the number's first digit.
int mnemonicAt(const QString& caption, const std::vector<MenuItem*>& siblings, QString& taken) {
    auto take = [&taken](QChar c, int at) {
        taken += c.toLower();
        return at;
    };
    if (const QString stem = seriesStem(caption, siblings); !stem.isEmpty())
        return taken.contains(caption[stem.size()]) ? -1 : take(caption[stem.size()], int(stem.size()));
    for (bool initials : {true, false})
        for (int i = 0; i < caption.size(); ++i) {
            const bool initial = i == 0 || !caption[i - 1].isLetterOrNumber();
            if (initials == initial && caption[i].isLetterOrNumber() && !taken.contains(caption[i].toLower()))
                return take(caption[i], i);
        }
    return -1;
}

// The item's caption with its mnemonic: the caption's own "&" where it has
// one, else one before the first letter that no sibling before it took, the
// initials of its words first. A caption that siblings repeat gets none.
QString withMnemonic(const MenuItem& item, const std::vector<MenuItem*>& siblings) {
    auto hasOwn = [](const MenuItem* m) { return m->caption().find('&') != std::string::npos; };
    if (hasOwn(&item)) return text(item.caption());
    QString taken;
    for (const MenuItem* sibling : siblings) {
        const QString caption = text(sibling->caption());
        if (const int own = caption.indexOf('&'); own >= 0 && own + 1 < caption.size())
            taken += caption[own + 1].toLower();
    }
    for (const MenuItem* sibling : siblings) {
        if (hasOwn(sibling) || sibling->caption() == "-" || repeated(*sibling, siblings)) continue;
        QString caption = text(sibling->caption());
        const int at = mnemonicAt(caption, siblings, taken);
        if (sibling != &item) continue;
        if (at >= 0) caption.insert(at, '&');
        return caption;
    }
    return text(item.caption());
}

void addItems(QMenu* menu, const std::vector<MenuItem*>& items, const Shortcuts& shortcuts) {
    for (MenuItem* item : items) {
        if (item->caption() == "-") {
            menu->addSeparator();
            continue;
        }
        if (!item->items().empty()) {
            QMenu* sub = menu->addMenu(text(item->caption()));
            addItems(sub, item->items(), shortcuts);
            follow(*item, sub, [items](QMenu& m, MenuItem& model) { m.setTitle(withMnemonic(model, items)); });
            continue;
        }
        QAction* action = menu->addAction(text(item->caption()));
        if (auto key = shortcuts.find(item); key != shortcuts.end()) action->setShortcut(key->second);
        follow(*item, action, [items](QAction& a, MenuItem& m) {
            a.setText(withMnemonic(m, items));
            a.setCheckable(m.checked());
            a.setChecked(m.checked());
            a.setEnabled(m.enabled());
        });
        QObject::connect(action, &QAction::triggered, action, [item] { item->click(); });
    }
}

}  // namespace

void fillMenu(QMenu* menu, const std::vector<MenuItem*>& items) { addItems(menu, items, {}); }

void buildMenuBar(QMenuBar* bar, const std::vector<MenuItem*>& menus, const Shortcuts& shortcuts) {
    for (MenuItem* menu : menus) {
        if (menu->items().empty()) {
            QAction* action = bar->addAction(text(menu->caption()));
            follow(*menu, action, [menus](QAction& a, MenuItem& m) { a.setText(withMnemonic(m, menus)); });
            QObject::connect(action, &QAction::triggered, action, [menu] { menu->click(); });
            continue;
        }
        QMenu* sub = bar->addMenu(text(menu->caption()));
        addItems(sub, menu->items(), shortcuts);
        follow(*menu, sub, [menus](QMenu& m, MenuItem& model) { m.setTitle(withMnemonic(model, menus)); });
    }
}

}  // namespace velto::ui
