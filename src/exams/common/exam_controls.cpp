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

// A caption as its row draws it.
void styleCaption(const ControlRow& r, QLabel* l)
{
    if (!r.has(Band) && !r.has(Bold))
        return;
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (r.has(Band))
        look::boxed(l, look::kBand, look::kCaption);
}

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
    case ControlKind::TickState:
        w = new QCheckBox(r.caption, parent);
        w->setEnabled(!r.has(ReadOnly));
        break;
    case ControlKind::Label: {
        auto* l = new QLabel(r.caption, parent);
        if (r.has(Centered))
            l->setAlignment(Qt::AlignCenter);
        styleCaption(r, l);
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
    return w;
}

// The caption put before a control; a check box and a caption row carry their own.
bool captioned(const ControlRow& r)
{
    return !r.caption.isEmpty() && r.kind != ControlKind::Tick && r.kind != ControlKind::TickState && r.kind != ControlKind::Label
           && r.kind != ControlKind::Button;
}

}  // namespace

MadeControls makeControls(const ExamLayout& layout, QWidget* body, QWidget* window)
{
    MadeControls made;
    std::vector<QWidget*> hidden;
    const auto place = [&](const ControlRow& r, QWidget* parent) {
        QLabel* label = captioned(r) ? new QLabel(r.caption, parent) : nullptr;
        if (label)
            styleCaption(r, label);
        QWidget* w = make(r, parent);
        made.byName[r.name] = w;
        if (r.has(Hidden)) {
            hidden.push_back(w);
            if (label)
                hidden.push_back(label);
        }
        return std::pair{label, w};
    };

    auto* numbers = new QHBoxLayout;
    for (const ControlRow& r : layout.rows) {
        if (r.has(Header)) {
            made.byName[r.name] = window->findChild<QWidget*>(r.name);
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
    // The page's grid of the rows on page p, in parent, with the panels that stand on it.
    made.grids.assign(layout.pages.size(), nullptr);
    std::map<QString, QTabWidget*> panelTabs;
    const auto grid = [&](int p, QWidget* parent) {
        auto* g = new QGridLayout(parent);
        made.grids[size_t(p)] = g;
        const int stretch = layout.pages[size_t(p)].stretchColumn;
        if (stretch >= 0)
            g->setColumnStretch(stretch, 1);
        return g;
    };
    // Panel page q, made in its host page at the first of its rows.
    const auto panel = [&](int q, QWidget* host) {
        const ExamPage& page = layout.pages[size_t(q)];
        QWidget* w = nullptr;
        if (page.tabs.isEmpty()) {
            w = new QGroupBox(page.caption, host);
            made.grids[size_t(page.host)]->addWidget(w, page.row, page.column, page.rowSpan, page.columnSpan);
        } else {
            QTabWidget*& tabs = panelTabs[page.tabs];
            if (!tabs) {
                tabs = new QTabWidget(host);
                tabs->setObjectName(page.tabs);
                made.byName[page.tabs] = tabs;
                made.grids[size_t(page.host)]->addWidget(tabs, page.row, page.column, page.rowSpan, page.columnSpan);
            }
            w = new QWidget;
            tabs->addTab(w, page.caption);
        }
        w->setObjectName(page.name);
        made.byName[page.name] = w;
        return grid(q, w);
    };
    const auto fill = [&](int p, QWidget* parent) {
        QGridLayout* own = grid(p, parent);
        for (const ControlRow& r : layout.rows) {
            if (r.page < 0 || r.page >= int(layout.pages.size()) || r.has(Header))
                continue;
            const int host = layout.pages[size_t(r.page)].host;
            if (r.page != p && host != p)
                continue;
            QGridLayout* g = r.page == p ? own : made.grids[size_t(r.page)];
            if (!g)
                g = panel(r.page, parent);
            const auto [label, c] = place(r, g->parentWidget());
            const int col = label ? r.column + 1 : r.column;
            if (label)
                g->addWidget(label, r.row, r.column);
            g->addWidget(c, r.row, col, r.rowSpan, r.columnSpan);
            if (r.has(Stretch))
                g->setRowStretch(r.row, 1);
        }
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
        made.tabs = new QTabWidget(body);
        made.tabs->setObjectName(layout.tabsName);
        made.byName[layout.tabsName] = made.tabs;
        // Each page is made whole, then put in the tabs: its controls follow the tab strip in the
        // window's tab order, page by page.
        for (int p = 0; p < int(layout.pages.size()); ++p) {
            const ExamPage& page = layout.pages[size_t(p)];
            if (page.host >= 0)
                continue;
            auto* w = new QWidget;
            w->setObjectName(page.name);
            fill(p, w);
            made.tabs->addTab(w, page.caption);
        }
        made.tabs->setCurrentIndex(0);
        if (layout.tabsMinHeight > 0)
            made.tabs->setMinimumHeight(ui::twips(layout.tabsMinHeight));
        layoutBody->addWidget(made.tabs, 1);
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
        case ControlKind::TickState:
            out.push_back(checkState(r.field, static_cast<QCheckBox*>(w)));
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
        if (!r.has(EnterNext) && !r.has(Apostrophe) && !r.has(EnterTab))
            continue;
        if (r.has(EnterTab)) {
            QWidget* box = made.byName.at(r.name);
            out.push_back({box, nullptr, r.has(Apostrophe), [box] { ui::focusNextInWindow(box->window()); }});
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
        out.push_back({made.byName.at(r.name), next, r.has(Apostrophe), {}});
    }
    return out;
}

}  // namespace exams
