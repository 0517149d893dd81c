/*
 * Turns the rows and pages of a layout into the widgets of a window, then derives from the same
 * rows how the widgets load, save and answer Enter. makeControls comes first: it creates and
 * places the widgets and records them by row name, and bindingsOf and keysOf look them up in that
 * record. The order of the rows carries meaning in all three: it sets the order of creation and so
 * Qt's default tab order, it ties a WhileTicked row to the last Tick row above it, and it gives
 * the boxes Enter can move on to.
 */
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

#include <algorithm>

#include "exams/common/bindings.h"
#include "exams/common/controls.h"
#include "exams/common/frmExamBase.h"
#include "platform/ui/connect.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/maskedit.h"

namespace exams {

// Copies first count times, changing only name, field and cell. Going down, the step is the row
// span; going across, it is the column span plus one more column when there is a caption, since
// the label takes a cell of its own. With a caption, columnSpan 1 and column 0, three copies stand
// at columns 0, 2 and 4. A count of 0 or less gives an empty list.
std::vector<ControlRow> numbered(const ControlRow& first, int count, bool down, int firstField)
{
    std::vector<ControlRow> rows;
    for (int i = 0; i < count; ++i) {
        ControlRow r = first;
        r.name = QString("%1_%2").arg(first.name).arg(i);
        // Names count from 0 but fields from firstField, so with firstField 1 the control ending
        // in _0 holds the field ending in 1. An empty field stays empty, which keeps the whole run
        // unbound.
        if (!first.field.isEmpty())
            r.field = first.field + QString::number(firstField + i);
        (down ? r.row : r.column) += i * (down ? first.rowSpan : first.columnSpan + (first.caption.isEmpty() ? 0 : 1));
        rows.push_back(r);
    }
    return rows;
}

namespace {

// Shared by the tab order and the Enter walk, so that both pass over the same kinds. A read-only
// box still counts as focusable here.
bool focusable(ControlKind k) { return k != ControlKind::Label && k != ControlKind::Panel; }

// Creates the bare widget of a row; the caption before it and its place in a grid are left to the
// caller. The switch has a case for each ControlKind, and a new kind needs one too, or w is still
// null when its name is set.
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
        if (r.has(NoWrap)) {
            e->setLineWrapMode(QPlainTextEdit::NoWrap);
            e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        // QPlainTextEdit has no maximum length property as QLineEdit has, so the limit goes
        // through a helper.
        if (r.maxLength > 0)
            ui::limitTyping(e, r.maxLength);
        w = e;
        break;
    }
    case ControlKind::Picker: {
        auto* p = new widgets::DateTimePicker(parent);
        if (r.has(DateOnly)) {
            p->setDateOnly(true);
            p->setAllowBlank(true);
            p->setBlank();
        }
        w = p;
        // Read-only means disabled for a picker, a check box and a button, so an Enter walk that
        // looks for an open box passes them over. The text boxes stay enabled when read-only and
        // can still take the focus.
        w->setEnabled(!r.has(ReadOnly));
        break;
    }
    case ControlKind::Masked: {
        auto* e = new widgets::MaskedEdit("##/##/####", parent);
        e->setReadOnly(r.has(ReadOnly));
        w = e;
        break;
    }
    case ControlKind::Panel:
        if (r.caption.isEmpty())
            w = new QWidget(parent);
        else
            w = new QGroupBox(r.caption, parent);
        // Installs the grid on the panel at once: rows that name this panel are later added to
        // w->layout(), cast to a QGridLayout.
        new QGridLayout(w);
        break;
    // The three kinds share one widget and differ only in the binding bindingsOf picks for them.
    case ControlKind::Check:
    case ControlKind::State:
    case ControlKind::Tick:
        w = new QCheckBox(r.caption, parent);
        w->setEnabled(!r.has(ReadOnly));
        break;
    case ControlKind::Label: {
        auto* l = new QLabel(r.caption, parent);
        if (r.has(Centered))
            l->setAlignment(Qt::AlignCenter);
        if (r.has(Bold)) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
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
    // Sizes are given in twips and fixed after conversion; 0 sets nothing.
    if (r.width > 0)
        w->setFixedWidth(ui::twips(r.width));
    if (r.height > 0)
        w->setFixedHeight(ui::twips(r.height));
    return w;
}

// The caption put before a control; a check box and a caption row carry their own.
bool captioned(const ControlRow& r)
{
    switch (r.kind) {
    case ControlKind::Tick:
    case ControlKind::Check:
    case ControlKind::State:
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::Panel:
        return false;
    default:
        return !r.caption.isEmpty();
    }
}

// Where a control stands in its cell: a Panel row keeps its own size, at the top left.
Qt::Alignment alignOf(const ControlRow& r)
{
    // The first match wins: Panel before any flag, then Left, Right and Centered. A centred Label
    // is left out because make already centres its text. The empty alignment at the end lets the
    // widget fill its cell.
    return r.kind == ControlKind::Panel                      ? Qt::AlignTop | Qt::AlignLeft
           : r.has(Left)                                     ? Qt::AlignLeft
           : r.has(Right)                                    ? Qt::AlignRight
           : r.has(Centered) && r.kind != ControlKind::Label ? Qt::AlignCenter
                                                             : Qt::Alignment();
}

}  // namespace

// Works in a fixed order: the header and number rows, the pages with their panels, then hiding,
// tick rules and tab order, which need all the widgets to exist. The in links of the pages must
// lead to a page with in -1 and form no cycle.
MadeControls makeControls(const ExamLayout& layout, QWidget* body, QWidget* window)
{
    MadeControls made;
    const auto& pages = layout.pages;
    // Grids, areas and stretched run parallel to pages and share its index. A null area means that
    // the page or panel has not been made yet.
    made.grids.assign(pages.size(), nullptr);
    std::vector<QWidget*> areas(pages.size(), nullptr);  // each page's or panel's widget
    std::vector<bool> stretched(pages.size(), false);
    std::map<QString, QTabWidget*> panelTabs;  // the tab controls of panels, by name
    std::vector<QWidget*> hidden;
    // Finds or makes the widget of a row and its caption and records both, but adds neither to a
    // layout: the caller does that with the returned pair, whose label is null when there is no
    // caption.
    const auto place = [&](const ControlRow& r, QWidget* parent) {
        QLabel* label = nullptr;
        QWidget* w = nullptr;
        if (r.has(Moved)) {
            // The header's box and its label leave the header's grid for this cell.
            w = window->findChild<QWidget*>(r.name);
            label = window->findChild<QLabel*>(r.name + "_Label");
            // Either pointer can be null, as findChild returns null when the header has no widget
            // of that name.
            for (QWidget* m : {w, static_cast<QWidget*>(label)})
                if (m && m->parentWidget() && m->parentWidget()->layout())
                    m->parentWidget()->layout()->removeWidget(m);
            if (label && !r.caption.isEmpty())
                label->setText(r.caption);
        } else {
            if (captioned(r)) {
                label = new QLabel(r.caption, parent);
                // The same suffix by which a Moved row finds its label in the header.
                label->setObjectName(r.name + "_Label");
                if (r.has(Centered))
                    label->setAlignment(Qt::AlignCenter);
                if (r.has(Bold)) {
                    QFont f = label->font();
                    f.setBold(true);
                    label->setFont(f);
                }
            }
            w = make(r, parent);
        }
        // Names must be unique within a layout: a second row of the same name would replace the
        // first here, and both rows would then bind to the later widget.
        made.byName[r.name] = w;
        if (label)
            made.captions[r.name] = label;
        // The caption is hidden together with its control, or it would stand alone in the grid.
        // Both stay recorded, so the control can still be bound.
        if (r.has(Hidden)) {
            hidden.push_back(w);
            if (label)
                hidden.push_back(label);
        }
        return std::pair{label, w};
    };

    auto* numbers = new QHBoxLayout;
    std::vector<const ControlRow*> numberRow;
    // Used only by kHeaderFrame rows; a layout with such rows needs this frame in the window with
    // a QGridLayout installed.
    QWidget* headerFrame = window->findChild<QWidget*>("fraOther");
    for (const ControlRow& r : layout.rows) {
        // Tested before the page, because page defaults to kNumberRow and a Header row that leaves
        // it so would otherwise be made a second time in the number row. A name the window lacks
        // is recorded as null.
        if (r.has(Header)) {
            made.byName[r.name] = window->findChild<QWidget*>(r.name);
        } else if (r.page == kNumberRow) {
            numberRow.push_back(&r);
        } else if (r.page == kHeaderFrame) {
            // A row of the header's untitled frame, at its row and column there.
            auto* g = static_cast<QGridLayout*>(headerFrame->layout());
            const auto [label, c] = place(r, headerFrame);
            if (label)
                g->addWidget(label, r.row, r.column);
            g->addWidget(c, r.row, label ? r.column + 1 : r.column, r.rowSpan, r.columnSpan, alignOf(r));
        }
    }
    // Sorted before the widgets are made, so that the tab order follows the columns too. Rows of
    // the same column keep their order in the layout.
    std::stable_sort(numberRow.begin(), numberRow.end(), [](const ControlRow* a, const ControlRow* b) { return a->column < b->column; });
    for (const ControlRow* row : numberRow) {
        const auto [label, w] = place(*row, body);
        if (label)
            numbers->addWidget(label);
        numbers->addWidget(w);
    }
    // Takes the spare width at the right end, so the boxes stay together at the left.
    numbers->addStretch(1);

    auto* layoutBody = new QVBoxLayout(body);
    layoutBody->setContentsMargins(0, 0, 0, 0);
    layoutBody->addLayout(numbers);
    // Climbs from a panel to the page that holds it: with panel 5 in panel 3 and panel 3 in page
    // 0, 5 gives 0. A page with in -1 gives itself.
    const auto topOf = [&](int p) {
        while (p >= 0 && pages[size_t(p)].in >= 0)
            p = pages[size_t(p)].in;
        return p;
    };
    const auto grid = [&](int p, QWidget* area) {
        areas[size_t(p)] = area;
        made.grids[size_t(p)] = new QGridLayout(area);
        if (pages[size_t(p)].stretchColumn >= 0)
            made.grids[size_t(p)]->setColumnStretch(pages[size_t(p)].stretchColumn, 1);
        if (pages[size_t(p)].stretchRow >= 0)
            made.grids[size_t(p)]->setRowStretch(pages[size_t(p)].stretchRow, 1);
    };
    // A panel made in its page (or panel) when its first row is placed: its controls follow the
    // rows' order in the window's tab order.
    std::function<void(int)> panel = [&](int p) {
        const ExamPage& page = pages[size_t(p)];
        // Already made, which also ends the recursion: fill registers the top page before it
        // places a row, so the climb through in stops there at the latest.
        if (areas[size_t(p)])
            return;
        // The enclosing panel comes first, since its area is the parent and its grid takes this
        // panel's cell.
        panel(page.in);
        QWidget* parent = areas[size_t(page.in)];
        QWidget* area = nullptr;
        QWidget* cell = nullptr;  // what stands in the page's grid: the panel, or its tab control once
        if (page.tabs.isEmpty()) {
            area = cell = page.has(Plain) ? new QWidget(parent) : new QGroupBox(page.caption, parent);
        } else {
            // The reference writes a new tab control back into the map. Later panels of the same
            // name find it there and only add a page, so cell stays null and the row and column of
            // the first panel decide where the tab control stands.
            QTabWidget*& t = panelTabs[page.tabs];
            if (!t) {
                cell = t = new QTabWidget(parent);
                t->setObjectName(page.tabs);
                made.byName[page.tabs] = t;
            }
            // Made without a parent, as addTab hands the page to the tab control.
            area = new QWidget;
            t->addTab(area, page.caption);
        }
        area->setObjectName(page.name);
        made.byName[page.name] = area;
        grid(p, area);
        if (cell)
            made.grids[size_t(page.in)]->addWidget(cell, page.row, page.column, page.rowSpan, page.columnSpan);
        // Marks the enclosing grid as having a stretching row, so that no empty filler row is
        // added to it at the end of fill.
        if (page.has(Stretch)) {
            made.grids[size_t(page.in)]->setRowStretch(page.row, 1);
            stretched[size_t(page.in)] = true;
        }
        if (page.has(Hidden))
            hidden.push_back(area);
    };
    // The grid of page p and of its panels, in area.
    const auto fill = [&](int p, QWidget* area) {
        grid(p, area);
        for (const ControlRow& r : layout.rows) {
            // Each call goes through all the rows and takes those whose top page is p, so rows of
            // different pages may be mixed in the layout. The negative pages and the Header rows
            // were dealt with above.
            if (r.page < 0 || r.has(Header) || topOf(r.page) != p)
                continue;
            panel(r.page);
            // A row naming a Panel row stands in that panel's grid (the panel's row comes first).
            QWidget* in = r.panel.isEmpty() ? areas[size_t(r.page)] : made.byName.at(r.panel).data();
            // The cast holds because make gives a Panel widget a QGridLayout; naming a row of
            // another kind in panel would break it.
            auto* g = r.panel.isEmpty() ? made.grids[size_t(r.page)] : static_cast<QGridLayout*>(in->layout());
            const auto [label, c] = place(r, in);
            // A caption takes the row's own column and pushes the control one to the right: a
            // captioned box at column 2 has its label in 2 and itself in 3. The column span counts
            // for the control alone.
            const int col = label ? r.column + 1 : r.column;
            if (label)
                g->addWidget(label, r.row, r.column);
            g->addWidget(c, r.row, col, r.rowSpan, r.columnSpan, alignOf(r));
            if (r.has(Stretch)) {
                g->setRowStretch(r.row, 1);
                // A row inside a Panel row stretches that panel's own grid, so the page's grid
                // does not count as stretched.
                if (r.panel.isEmpty())
                    stretched[size_t(r.page)] = true;
            }
        }
        // Makes the panels that no row has called for, so that they too get an area and a grid;
        // for the others the call returns at once.
        for (int q = 0; q < int(pages.size()); ++q)
            if (pages[size_t(q)].in >= 0 && topOf(q) == p)
                panel(q);
        // Gives a panel without a stretching row an empty one below its last, which takes the
        // spare height and keeps the rows at the top. With rows 0 to 3, rowCount is 4 and row 4
        // stretches. This must follow the placing of all rows and inner panels, since each can
        // raise rowCount.
        for (int q = 0; q < int(pages.size()); ++q)
            if (pages[size_t(q)].in >= 0 && topOf(q) == p && !stretched[size_t(q)])
                made.grids[size_t(q)]->setRowStretch(made.grids[size_t(q)]->rowCount(), 1);
    };
    // Tab numbers are positions in this list, not page indexes: with page 1 a panel in page 0,
    // tops is 0 and 2, and page 2 is tab 1.
    std::vector<int> tops;
    for (int p = 0; p < int(pages.size()); ++p)
        if (pages[size_t(p)].in < 0)
            tops.push_back(p);
    // Each page of tabs is made whole, then put in the tabs: its controls follow the tab strip in
    // the window's tab order, page by page.
    const auto tabsOf = [&](QWidget* parent, size_t from) {
        made.tabs = new QTabWidget(parent);
        made.tabs->setObjectName(layout.tabsName);
        made.byName[layout.tabsName] = made.tabs;
        for (size_t t = from; t < tops.size(); ++t) {
            const ExamPage& page = pages[size_t(tops[t])];
            auto* w = new QWidget;
            w->setObjectName(page.name);
            fill(tops[t], w);
            made.tabs->addTab(w, page.caption);
        }
        // The firstTab of the layout counts only when all top pages are tabs; when the first page
        // stands in the frame instead, the tabs open on their first.
        made.tabs->setCurrentIndex(from == 0 ? layout.firstTab : 0);
    };
    // A named frame takes the place of the tabs for a single top page or with hiddenTabs. Several
    // pages without hiddenTabs go to the branch below, where the frame goes around the tabs.
    if (!layout.frameName.isEmpty() && (tops.size() == 1 || layout.hiddenTabs)) {
        auto* frame = new QFrame(body);
        frame->setObjectName(layout.frameName);
        frame->setFrameShape(QFrame::StyledPanel);
        made.byName[layout.frameName] = frame;
        fill(tops.at(0), frame);
        if (tops.size() > 1) {
            // Out of the frame's grid and never shown.
            tabsOf(frame, 1);
            made.tabs->setVisible(false);
        }
        if (layout.tabsMinHeight > 0)
            frame->setMinimumHeight(ui::twips(layout.tabsMinHeight));
        layoutBody->addWidget(frame, 1);
    } else if (!tops.empty()) {
        // A window of several pages shows its tabs in a frame of frameName, when it names one.
        QWidget* parent = body;
        if (!layout.frameName.isEmpty()) {
            auto* frame = new QGroupBox(body);
            frame->setObjectName(layout.frameName);
            made.byName[layout.frameName] = frame;
            // The tabs are added through parent->layout() below, so the frame needs its layout
            // first.
            new QVBoxLayout(frame);
            parent = frame;
        }
        tabsOf(parent, 0);
        if (layout.tabsMinHeight > 0)
            made.tabs->setMinimumHeight(ui::twips(layout.tabsMinHeight));
        // The outermost widget, frame or tabs, is the one that takes the spare height and has its
        // rows compacted.
        QWidget* details = made.tabs;
        if (parent != body) {
            parent->layout()->addWidget(made.tabs);
            details = parent;
        }
        layoutBody->addWidget(details, 1);
        if (layout.compact)
            compactRows(details);
    }
    for (QWidget* w : hidden)
        w->setVisible(false);
    // A box open only while its tick is ticked starts closed.
    QCheckBox* tick = nullptr;
    for (const ControlRow& r : layout.rows) {
        if (r.kind == ControlKind::Tick)
            tick = static_cast<QCheckBox*>(made.byName.at(r.name).data());
        // The nearest Tick row above governs; a WhileTicked row with none above it is left open.
        if (!r.has(WhileTicked) || !tick)
            continue;
        QWidget* w = made.byName.at(r.name);
        // The signal toggled fires only on a change, so the closed state at the start has to be
        // set here.
        w->setEnabled(false);
        ui::on(tick, &QCheckBox::toggled, w, [w](bool on) { w->setEnabled(on); });
    }
    // Links neighbours pair by pair over the rows that count: with a hidden row B between A and C,
    // A is followed by C. Without this flag the order of creation stands.
    if (layout.wholeTabOrder) {
        QWidget* last = nullptr;
        for (const ControlRow& r : layout.rows) {
            QWidget* w = made.byName.at(r.name);
            if (!w || !focusable(r.kind) || r.has(Hidden))
                continue;
            if (last)
                QWidget::setTabOrder(last, w);
            last = w;
        }
    }
    return made;
}

// Gives the bindings in the order of the rows, which puts that of a tick box before those of the
// boxes it opens.
std::vector<Binding> bindingsOf(const ExamLayout& layout, const MadeControls& made)
{
    std::vector<Binding> out;
    const ControlRow* tickRow = nullptr;  // the last tick row so far
    for (const ControlRow& r : layout.rows) {
        // Remembered before the field is tested, because a tick row without a field of its own
        // still governs the rows after it.
        if (r.kind == ControlKind::Tick)
            tickRow = &r;
        if (r.field.isEmpty())
            continue;
        // The casts below trust the kind of the row. For Header and Moved rows, whose widgets were
        // not made from that kind, it must name the real class of the header's widget.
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
        case ControlKind::State:
            out.push_back(checkState(r.field, static_cast<QCheckBox*>(w)));
            break;
        case ControlKind::Masked:
            out.push_back(masked(r.field, static_cast<widgets::MaskedEdit*>(w)));
            break;
        case ControlKind::Label:
            out.push_back(caption(r.field, static_cast<QLabel*>(w)));
            break;
        case ControlKind::Rich:
            out.push_back(multiLine(r.field, static_cast<QTextEdit*>(w)));
            break;
        // This continue goes on to the next row, past the code below, so out.back() there is the
        // binding just added for this row.
        case ControlKind::Button:
        case ControlKind::Panel:
            continue;
        }
        if (r.has(WhileTicked) && tickRow) {
            auto* ticked = static_cast<QCheckBox*>(made.byName.at(tickRow->name).data());
            Binding& b = out.back();
            // Wraps the plain getter, captured by value because b refers into a vector whose
            // elements can move at the next push_back. Unticked, the box gives an empty string
            // whatever text it still holds.
            b.get = [ticked, get = b.get] { return ticked->isChecked() ? get() : QString(); };
            if (tickRow->field.isEmpty())
                b.set = [ticked, set = b.set](const QString& v) {
                    // The tick is stored nowhere itself, so the text decides it: "12" ticks the
                    // box and is shown, while "" unticks it and leaves the box's text alone.
                    ticked->setChecked(!v.isEmpty());
                    if (!v.isEmpty())
                        set(v);
                };
            else
                b.set = [ticked, set = b.set](const QString& v) {
                    // The tick has a field and a binding of its own, which must be set before this
                    // one: a text that arrives while the box is unticked is dropped.
                    if (ticked->isChecked())
                        set(v);
                };
        }
    }
    return out;
}

// Gives a rule to each row with EnterNext, EnterTab or Apostrophe, and none to the rest.
std::vector<KeyRule> keysOf(const ExamLayout& layout, const MadeControls& made)
{
    std::vector<KeyRule> out;
    const auto& rows = layout.rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ControlRow& r = rows[i];
        const bool moves = r.has(EnterNext) || r.has(EnterTab);
        if (!moves && !r.has(Apostrophe))
            continue;
        // The rows Enter may move on to, nearest first: a hidden box to the very next row, as typed
        // there by code; a shown one to the next shown box.
        std::vector<QWidget*> after;
        // With A shown, B and C hidden and D shown, A can move on to D alone, while B can move on
        // to C, then D. Header rows count only in a whole tab order, and a row with just
        // Apostrophe collects nothing.
        for (size_t j = i + 1; moves && j < rows.size(); ++j)
            if (focusable(rows[j].kind) && (layout.wholeTabOrder || !rows[j].has(Header)) && (r.has(Hidden) || !rows[j].has(Hidden)))
                if (QWidget* w = made.byName.at(rows[j].name))
                    after.push_back(w);
        QWidget* next = after.empty() ? nullptr : after.front();
        std::function<void()> enter;
        // Otherwise enter stays empty and the rule carries only next, the nearest candidate
        // whether enabled or not. The list is captured as raw pointers, so the function must not
        // be called once those widgets are gone.
        if (next && (layout.wholeTabOrder || r.has(EnterTab)))
            enter = [after, tabs = made.tabs] {
                // A Tab to the next box open (a closed one passed over, as Tab does): its tab comes
                // up, and a box's text is selected.
                const auto open = std::find_if(after.begin(), after.end(), [](QWidget* w) { return w->isEnabled(); });
                // With no open box after this one, the focus stays where it is. Whether a box is
                // open is asked at the key press, so a tick changed since then counts.
                if (open == after.end())
                    return;
                // The page comes up before the focus is given, since a widget on a page not shown
                // cannot take it at once. tabs is null for a window of one framed page.
                for (int t = 0; tabs && t < tabs->count(); ++t)
                    if (tabs->widget(t)->isAncestorOf(*open))
                        tabs->setCurrentIndex(t);
                (*open)->setFocus(Qt::TabFocusReason);
            };
        out.push_back({made.byName.at(r.name), next, r.has(Apostrophe), enter});
    }
    return out;
}

}  // namespace exams
