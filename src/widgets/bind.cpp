#include "widgets/bind.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>

#include "widgets/twips_canvas.h"

namespace velto::ui {

namespace {

// Runs refresh now and whenever the model changes, while the widget lives.
template <typename W, typename M, typename F>
void follow(M& model, W* widget, F refresh) {
    QPointer<W> guard(widget);
    auto run = [guard, &model, refresh] {
        if (!guard) return;
        const QSignalBlocker block(guard.data());
        refresh(*guard, model);
    };
    run();
    auto subscription = model.observe(run);
    QObject::connect(widget, &QObject::destroyed, [subscription]() mutable { subscription.cancel(); });
}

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

}  // namespace

QLabel* boundLabel(Label& model, QWidget* parent) {
    auto* w = new QLabel(parent);
    follow(model, w, [](QLabel& l, Label& m) { l.setText(text(m.caption())); });
    return w;
}

QComboBox* boundList(ListControl& model, QWidget* parent) {
    auto* w = new QComboBox(parent);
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
    QObject::connect(w, &QCheckBox::clicked, w, [&model](bool checked) { model.setChecked(checked); });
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
    QObject::connect(w, &QLineEdit::textEdited, w, [&model](const QString& t) { model.setText(t.toStdString()); });
    return w;
}

std::vector<QRadioButton*> boundOptions(OptionGroup& model, QWidget* parent) {
    std::vector<QRadioButton*> buttons;
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (int i = 0; i < model.size(); ++i) {
        auto* b = new QRadioButton(text(model.caption(i)), parent);
        group->addButton(b, i);
        buttons.push_back(b);
        follow(model, b, [i](QRadioButton& r, OptionGroup& m) { r.setChecked(m.selected() == i); });
        QObject::connect(b, &QRadioButton::clicked, b, [&model, i] { model.select(i); });
    }
    return buttons;
}

void placePanel(TwipsCanvas& canvas, Panel& model, QWidget* widget) {
    canvas.place(widget, {model.left(), model.top(), model.width(), model.height()});
    follow(model, widget, [](QWidget& w, Panel& m) {
        w.setVisible(m.visible());
        if (auto* canvas = dynamic_cast<TwipsCanvas*>(w.parentWidget())) canvas->moveTwips(&w, {m.left(), m.top()});
        if (m.visible()) w.raise();
    });
}

namespace {

void addItems(QMenu* menu, const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items) {
        if (item->caption() == "-") {
            menu->addSeparator();
            continue;
        }
        if (!item->items().empty()) {
            QMenu* sub = menu->addMenu(text(item->caption()));
            addItems(sub, item->items());
            follow(*item, sub, [](QMenu& m, MenuItem& model) { m.setTitle(text(model.caption())); });
            continue;
        }
        QAction* action = menu->addAction(text(item->caption()));
        follow(*item, action, [](QAction& a, MenuItem& m) {
            a.setText(text(m.caption()));
            a.setCheckable(m.checked());
            a.setChecked(m.checked());
            a.setEnabled(m.enabled());
        });
        QObject::connect(action, &QAction::triggered, action, [item] { item->click(); });
    }
}

}  // namespace

void buildMenuBar(QMenuBar* bar, const std::vector<MenuItem*>& menus) {
    for (MenuItem* menu : menus) {
        if (menu->items().empty()) {
            QAction* action = bar->addAction(text(menu->caption()));
            follow(*menu, action, [](QAction& a, MenuItem& m) { a.setText(text(m.caption())); });
            QObject::connect(action, &QAction::triggered, action, [menu] { menu->click(); });
            continue;
        }
        QMenu* sub = bar->addMenu(text(menu->caption()));
        addItems(sub, menu->items());
        follow(*menu, sub, [](QMenu& m, MenuItem& model) { m.setTitle(text(model.caption())); });
    }
}

}  // namespace velto::ui
