#include "exams/common/exam_controls.h"

#include <algorithm>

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
#include "exams/common/frmExamBase.h"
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
    case ControlKind::Check:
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
    return !r.caption.isEmpty() && r.kind != ControlKind::Tick && r.kind != ControlKind::Check && r.kind != ControlKind::Label
           && r.kind != ControlKind::Button;
}

}  // namespace

MadeControls makeControls(const ExamLayout& layout, QWidget* body, QWidget* window)
{
    MadeControls made;
    std::vector<QWidget*> hidden;
    const auto place = [&](const ControlRow& r, QWidget* parent) {
        QLabel* label = captioned(r) ? new QLabel(r.caption, parent) : nullptr;
        QWidget* w = make(r, parent);
        made.byName[r.name] = w;
        if (r.has(Hidden)) {
            hidden.push_back(w);
            if (label)
                hidden.push_back(label);
        }
        return std::pair{label, w};
    };

    // A row in grid: its caption in its cell, the control beside it.
    const auto put = [&](QGridLayout* grid, const ControlRow& r) {
        const auto [label, c] = place(r, grid->parentWidget());
        if (label)
            grid->addWidget(label, r.row, r.column);
        const Qt::Alignment align = r.has(Centered) && r.kind != ControlKind::Label ? Qt::AlignCenter : Qt::Alignment();
        grid->addWidget(c, r.row, label ? r.column + 1 : r.column, r.rowSpan, r.columnSpan, align);
        if (r.has(Stretch))
            grid->setRowStretch(r.row, 1);
    };

    auto* numbers = new QHBoxLayout;
    QWidget* headerFrame = window->findChild<QWidget*>("fraOther");
    for (const ControlRow& r : layout.rows) {
        if (r.has(Header)) {
            made.byName[r.name] = window->findChild<QWidget*>(r.name);
            continue;
        }
        if (r.page == kHeaderFrame) {
            put(static_cast<QGridLayout*>(headerFrame->layout()), r);
            continue;
        }
        if (r.page != kNumberRow)
            continue;
        const auto [label, w] = place(r, body);
        if (label)
            numbers->addWidget(label);
        numbers->addWidget(w);
    }
    numbers->addStretch(1);

    auto* layoutBody = new QVBoxLayout(body);
    layoutBody->setContentsMargins(0, 0, 0, 0);
    layoutBody->addLayout(numbers);
    // The tab a page stands on: its own, or the one its panel stands in.
    const auto tabOf = [&](int p) {
        while (p >= 0 && layout.pages[size_t(p)].in >= 0)
            p = layout.pages[size_t(p)].in;
        return p;
    };
    made.grids.assign(layout.pages.size(), nullptr);
    // The grid of tab p in parent, with its panels, and the rows of both in their order.
    const auto fill = [&](int p, QWidget* parent) {
        made.grids[size_t(p)] = new QGridLayout(parent);
        for (size_t q = 0; q < layout.pages.size(); ++q) {
            const ExamPage& panel = layout.pages[q];
            if (panel.in < 0 || tabOf(int(q)) != p)
                continue;
            QGridLayout* outer = made.grids[size_t(panel.in)];
            auto* frame = new QGroupBox(panel.caption, outer->parentWidget());
            frame->setObjectName(panel.name);
            made.byName[panel.name] = frame;
            made.grids[q] = new QGridLayout(frame);
            outer->addWidget(frame, panel.row, panel.column, panel.rowSpan, panel.columnSpan);
        }
        for (const ControlRow& r : layout.rows)
            if (r.page >= 0 && !r.has(Header) && tabOf(r.page) == p)
                put(made.grids[size_t(r.page)], r);
        for (size_t q = 0; q < layout.pages.size(); ++q)
            if (tabOf(int(q)) == p && layout.pages[q].stretchColumn >= 0)
                made.grids[q]->setColumnStretch(layout.pages[q].stretchColumn, 1);
    };
    const auto framed = [&] {
        auto* frame = new QFrame(body);
        frame->setObjectName(layout.frameName);
        frame->setFrameShape(QFrame::StyledPanel);
        made.byName[layout.frameName] = frame;
        layoutBody->addWidget(frame, 1);
        return frame;
    };
    const auto tabCount = std::count_if(layout.pages.begin(), layout.pages.end(), [](const ExamPage& p) { return p.in < 0; });
    if (!layout.frameName.isEmpty() && tabCount == 1) {
        QFrame* frame = framed();
        fill(0, frame);
        if (layout.tabsMinHeight > 0)
            frame->setMinimumHeight(ui::twips(layout.tabsMinHeight));
    } else if (tabCount > 0) {
        QWidget* holder = layout.frameName.isEmpty() ? body : framed();
        made.tabs = new QTabWidget(holder);
        made.tabs->setObjectName(layout.tabsName);
        made.byName[layout.tabsName] = made.tabs;
        if (holder == body)
            layoutBody->addWidget(made.tabs, 1);
        else
            (new QVBoxLayout(holder))->addWidget(made.tabs);
        // Each page is made whole, then put in the tabs: its controls follow the tab strip in the
        // window's tab order, page by page.
        for (int p = 0; p < int(layout.pages.size()); ++p) {
            const ExamPage& page = layout.pages[size_t(p)];
            if (page.in >= 0)
                continue;
            auto* w = new QWidget;
            w->setObjectName(page.name);
            fill(p, w);
            made.tabs->addTab(w, page.caption);
        }
        made.tabs->setCurrentIndex(layout.firstTab);
        if (layout.tabsMinHeight > 0)
            made.tabs->setMinimumHeight(ui::twips(layout.tabsMinHeight));
    }
    for (QWidget* w : hidden)
        w->setVisible(false);
    return made;
}

std::vector<Binding> bindingsOf(const ExamLayout& layout, const MadeControls& made)
{
    std::vector<Binding> out;
    for (const ControlRow& r : layout.rows) {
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
        case ControlKind::Check:
            out.push_back(checkBox(r.field, static_cast<QCheckBox*>(w)));
            break;
        case ControlKind::Label:
            out.push_back(caption(r.field, static_cast<QLabel*>(w)));
            break;
        case ControlKind::Rich:
            out.push_back(multiLine(r.field, static_cast<QTextEdit*>(w)));
            break;
        case ControlKind::Button:
            break;
        }
    }
    return out;
}

std::vector<KeyRule> keysOf(const ExamLayout& layout, const MadeControls& made)
{
    std::vector<KeyRule> out;
    const auto& rows = layout.rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ControlRow& r = rows[i];
        const bool moves = r.has(EnterNext) || r.has(EnterTab);
        if (!moves && !r.has(Apostrophe))
            continue;
        QWidget* next = nullptr;
        if (moves) {
            // A hidden box moves on to the very next row, as typed there by code; a shown one to
            // the next shown box.
            for (size_t j = i + 1; j < rows.size() && !next; ++j)
                if (focusable(rows[j].kind) && !rows[j].has(Header) && (r.has(Hidden) || !rows[j].has(Hidden)))
                    next = made.byName.at(rows[j].name);
        }
        KeyRule rule{made.byName.at(r.name), next, r.has(Apostrophe), {}};
        if (r.has(EnterTab) && next)
            rule.enter = [tabs = made.tabs, next] {
                for (int t = 0; tabs && t < tabs->count(); ++t)
                    if (tabs->widget(t)->isAncestorOf(next))
                        tabs->setCurrentIndex(t);
                next->setFocus(Qt::TabFocusReason);
            };
        out.push_back(std::move(rule));
    }
    return out;
}

}  // namespace exams
