#include "exams/common/exam_controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exams/common/bindings.h"
#include "exams/common/exam_look.h"
#include "exams/common/frmExamBase.h"
#include "platform/ui/connect.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/widgets/datetimepicker.h"

namespace exams {

std::vector<ControlRow> numbered(const ControlRow& first, int count, bool down, int firstField)
{
    std::vector<ControlRow> rows;
    for (int i = 0; i < count; ++i) {
        ControlRow r = first;
        r.name = QString("%1_%2").arg(first.name).arg(i);
        if (!first.field.isEmpty())
            r.field = first.field + QString::number(firstField + i);
        (down ? r.row : r.column) += i * (down ? first.rowSpan : first.columnSpan + (first.caption.isEmpty() ? 0 : 1));
        rows.push_back(r);
    }
    return rows;
}

namespace {

bool focusable(ControlKind k) { return k != ControlKind::Label; }

QWidget* make(const ControlRow& r, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (r.kind) {
    case ControlKind::Line: {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(r.has(ReadOnly));
        if (r.maxLength > 0)
            e->setMaxLength(r.maxLength);
        w = e;
        break;
    }
    case ControlKind::Lines: {
        auto* e = new QPlainTextEdit(parent);
        e->setReadOnly(r.has(ReadOnly));
        if (r.has(ScrollBar))
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (r.maxLength > 0)
            ui::limitTyping(e, r.maxLength);
        w = e;
        break;
    }
    case ControlKind::Picker:
        w = new widgets::DateTimePicker(parent);
        w->setEnabled(!r.has(ReadOnly));
        break;
    case ControlKind::Tick:
        w = new QCheckBox(r.caption, parent);
        w->setEnabled(!r.has(ReadOnly));
        break;
    case ControlKind::Label: {
        auto* l = new QLabel(r.caption, parent);
        if (r.has(Centered))
            l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
    }
    case ControlKind::Rich: {
        auto* e = new QTextEdit(parent);
        e->setReadOnly(r.has(ReadOnly));
        e->setAcceptRichText(true);
        w = e;
        break;
    }
    case ControlKind::Button:
        w = new QPushButton(r.caption, parent);
        w->setEnabled(!r.has(ReadOnly));
        break;
    case ControlKind::Widget:
        w = new QWidget(parent);
        break;
    }
    w->setObjectName(r.name);
    if (r.width > 0)
        w->setFixedWidth(ui::twips(r.width));
    if (r.height > 0)
        w->setFixedHeight(ui::twips(r.height));
    return w;
}

// The caption put before a control; a check box and a caption row carry their own.
bool captioned(const ControlRow& r)
{
    return !r.caption.isEmpty() && r.kind != ControlKind::Tick && r.kind != ControlKind::Label && r.kind != ControlKind::Button;
}

}  // namespace

MadeControls makeControls(const ExamLayout& layout, QWidget* body, QWidget* window)
{
    MadeControls made;
    std::vector<QWidget*> hidden;
    const auto place = [&](const ControlRow& r, QWidget* parent) {
        QLabel* label = captioned(r) ? new QLabel(r.caption, parent) : nullptr;
        if (label)
            label->setObjectName(r.name + "_Label");
        QWidget* w = make(r, parent);
        made.byName[r.name] = w;
        if (r.colour.isValid())
            look::paint(label ? label : w, QPalette::WindowText, r.colour);
        if (r.has(Hidden)) {
            hidden.push_back(w);
            if (label)
                hidden.push_back(label);
        }
        return std::pair{label, w};
    };

    // The number row over the tabs, or under the grid of a header frame.
    auto* inFrame = layout.numberRowFrame.isEmpty() ? nullptr : window->findChild<QWidget*>(layout.numberRowFrame);
    QWidget* numbersParent = inFrame ? inFrame : body;
    auto* numbers = new QHBoxLayout;
    for (const ControlRow& r : layout.rows) {
        if (r.has(Header)) {
            made.byName[r.name] = window->findChild<QWidget*>(r.name);
            continue;
        }
        if (r.page != kNumberRow)
            continue;
        const auto [label, w] = place(r, numbersParent);
        if (label)
            numbers->addWidget(label);
        numbers->addWidget(w);
    }
    numbers->addStretch(1);

    auto* layoutBody = new QVBoxLayout(body);
    layoutBody->setContentsMargins(0, 0, 0, 0);
    if (auto* g = inFrame ? qobject_cast<QGridLayout*>(inFrame->layout()) : nullptr)
        g->addLayout(numbers, g->rowCount(), 0, 1, g->columnCount());
    else
        layoutBody->addLayout(numbers);
    made.grids.resize(layout.pages.size());
    // The page's grid of the rows on page p, in parent, with the panels that stand in it.
    std::function<void(int, QWidget*)> fill = [&](int p, QWidget* parent) {
        auto* grid = new QGridLayout(parent);
        made.grids[size_t(p)] = grid;
        for (const ControlRow& r : layout.rows) {
            if (r.page != p || r.has(Header))
                continue;
            const auto [label, c] = place(r, parent);
            const int col = label ? r.column + 1 : r.column;
            if (label)
                grid->addWidget(label, r.row, r.column);
            // A control of its own width stands at the left of its cell.
            grid->addWidget(c, r.row, col, r.rowSpan, r.columnSpan, r.width > 0 ? Qt::AlignLeft : Qt::Alignment());
            if (r.has(Stretch))
                grid->setRowStretch(r.row, 1);
        }
        for (int q = 0; q < int(layout.pages.size()); ++q) {
            const ExamPage& panel = layout.pages[size_t(q)];
            if (panel.within != p)
                continue;
            QWidget* frame = panel.caption.isEmpty() ? new QFrame(parent) : static_cast<QWidget*>(new QGroupBox(panel.caption, parent));
            frame->setObjectName(panel.name);
            made.byName[panel.name] = frame;
            fill(q, frame);
            grid->addWidget(frame, panel.row, panel.column, panel.rowSpan, panel.columnSpan);
        }
        const int stretch = layout.pages[size_t(p)].stretchColumn;
        if (stretch >= 0)
            grid->setColumnStretch(stretch, 1);
    };
    if (!layout.frameName.isEmpty() && layout.pages.size() == 1) {
        auto* frame = new QFrame(body);
        frame->setObjectName(layout.frameName);
        frame->setFrameShape(QFrame::StyledPanel);
        made.byName[layout.frameName] = frame;
        fill(0, frame);
        if (layout.tabsMinHeight > 0)
            frame->setMinimumHeight(ui::twips(layout.tabsMinHeight));
        layoutBody->addWidget(frame, 1);
    } else if (!layout.pages.empty()) {
        QGroupBox* frame = layout.frameName.isEmpty() ? nullptr : new QGroupBox(body);
        made.tabs = new QTabWidget(frame ? static_cast<QWidget*>(frame) : body);
        made.tabs->setObjectName(layout.tabsName);
        made.byName[layout.tabsName] = made.tabs;
        // Each page is made whole, then put in the tabs: its controls follow the tab strip in the
        // window's tab order, page by page.
        for (int p = 0; p < int(layout.pages.size()); ++p) {
            const ExamPage& page = layout.pages[size_t(p)];
            if (page.within >= 0)
                continue;
            auto* w = new QWidget;
            w->setObjectName(page.name);
            fill(p, w);
            made.tabs->addTab(w, page.caption);
        }
        made.tabs->setCurrentIndex(layout.openingPage);
        if (layout.tabsMinHeight > 0)
            made.tabs->setMinimumHeight(ui::twips(layout.tabsMinHeight));
        if (frame) {
            frame->setObjectName(layout.frameName);
            made.byName[layout.frameName] = frame;
            (new QVBoxLayout(frame))->addWidget(made.tabs);
        }
        layoutBody->addWidget(frame ? static_cast<QWidget*>(frame) : made.tabs, 1);
    }
    for (QWidget* w : hidden)
        w->setVisible(false);
    // A box open only while its tick is ticked starts closed.
    QWidget* tick = nullptr;
    for (const ControlRow& r : layout.rows) {
        if (r.kind == ControlKind::Tick)
            tick = made.byName.at(r.name);
        if (!r.has(WhileTicked) || !tick)
            continue;
        QWidget* w = made.byName.at(r.name);
        w->setEnabled(false);
        ui::on(static_cast<QCheckBox*>(tick), &QCheckBox::toggled, w, [w](bool on) { w->setEnabled(on); });
    }
    return made;
}

void orderControls(const ExamLayout& layout, MadeControls& made, QWidget* window)
{
    for (const ControlRow& r : layout.rows)
        if (r.has(Header) && !made.byName[r.name])
            made.byName[r.name] = window->findChild<QWidget*>(r.name);
    if (!layout.wholeTabOrder)
        return;
    // The controls in their order first, then the tabs among them: ordered while its pages'
    // controls still follow it, the tab widget would take them along as its own.
    const auto compound = [](QWidget* w) { return w->focusProxy() && w->isAncestorOf(w->focusProxy()); };
    for (bool withTabs : {false, true}) {
        QWidget* before = nullptr;
        for (const ControlRow& r : layout.rows) {
            QWidget* w = made.byName.at(r.name);
            if (!w || !focusable(r.kind) || (!withTabs && compound(w)))
                continue;
            if (before)
                QWidget::setTabOrder(before, w);
            before = w;
        }
    }
}

std::vector<Binding> bindingsOf(const ExamLayout& layout, const MadeControls& made)
{
    std::vector<Binding> out;
    const ControlRow* tickRow = nullptr;
    for (const ControlRow& r : layout.rows) {
        if (r.kind == ControlKind::Tick)
            tickRow = &r;
        if (r.field.isEmpty())
            continue;
        QWidget* w = made.byName.at(r.name);
        switch (r.kind) {
        case ControlKind::Line:
            out.push_back(text(r.field, static_cast<QLineEdit*>(w)));
            break;
        case ControlKind::Lines:
            out.push_back(multiLine(r.field, static_cast<QPlainTextEdit*>(w)));
            break;
        case ControlKind::Picker:
            out.push_back(picker(r.field, static_cast<widgets::DateTimePicker*>(w)));
            break;
        case ControlKind::Tick:
            out.push_back(tick(r.field, static_cast<QCheckBox*>(w)));
            break;
        case ControlKind::Label:
            out.push_back(caption(r.field, static_cast<QLabel*>(w)));
            break;
        case ControlKind::Rich:
            out.push_back(multiLine(r.field, static_cast<QTextEdit*>(w)));
            break;
        case ControlKind::Button:
        case ControlKind::Widget:
            continue;
        }
        if (r.has(WhileTicked) && tickRow) {
            auto* ticked = static_cast<QCheckBox*>(made.byName.at(tickRow->name).data());
            Binding& b = out.back();
            b.get = [ticked, get = b.get] { return ticked->isChecked() ? get() : QString(); };
            if (tickRow->field.isEmpty())
                b.set = [ticked, set = b.set](const QString& v) {
                    ticked->setChecked(!v.isEmpty());
                    if (!v.isEmpty())
                        set(v);
                };
            else
                b.set = [ticked, set = b.set](const QString& v) {
                    if (ticked->isChecked())
                        set(v);
                };
        }
    }
    return out;
}

std::vector<KeyRule> keysOf(const ExamLayout& layout, const MadeControls& made)
{
    std::vector<KeyRule> out;
    const auto& rows = layout.rows;
    // The window's whole tab order, where the rows give it.
    std::vector<QWidget*> order;
    for (const ControlRow& r : rows)
        if (QWidget* w = made.byName.at(r.name); w && layout.wholeTabOrder && focusable(r.kind))
            order.push_back(w);
    for (size_t i = 0; i < rows.size(); ++i) {
        const ControlRow& r = rows[i];
        if (!r.has(EnterNext) && !r.has(Apostrophe))
            continue;
        QWidget* box = made.byName.at(r.name);
        if (r.has(EnterNext) && !order.empty()) {
            // As Tab: to the next control shown and open, its tab brought up.
            out.push_back({box, nullptr, r.has(Apostrophe), [order, box, tabs = made.tabs] { ui::focusNextInOrder(order, box, tabs, true); }});
            continue;
        }
        QWidget* next = nullptr;
        if (r.has(EnterNext)) {
            // A hidden box moves on to the very next row, as typed there by code; a shown one to
            // the next shown box.
            for (size_t j = i + 1; j < rows.size() && !next; ++j)
                if (focusable(rows[j].kind) && !rows[j].has(Header) && (r.has(Hidden) || !rows[j].has(Hidden)))
                    next = made.byName.at(rows[j].name);
        }
        out.push_back({box, next, r.has(Apostrophe), {}});
    }
    return out;
}

}  // namespace exams
