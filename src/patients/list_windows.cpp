/*
 * Gives patient list windows their shared parts: search box keys, a grid that selects whole rows,
 * its filling and sizing, and the labels and buttons around it. A window makes its grid with
 * makeListGrid, ties it to an action with chooseFromGrid, and shows a result through fillGrid or
 * an empty one through showNothingFound. onListRow then tells whether the grid stands on a data
 * row.
 */
#include "patients/list_windows.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "components/pellox100/KeyPress.h"
#include "platform/db/recordset.h"
#include "platform/ui/connect.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "platform/widgets/list_columns.h"
#include "platform/widgets/listgrid.h"
#include "platform/session_state.h"
#include "platform/ui/look.h"

namespace patients {

// True means the changed character was inserted here and the caller must swallow the key. If 97
// (a) maps to 65, A is inserted; a typed A stays 65, and false leaves it to the box.
bool typeUpper(QLineEdit* box, const QKeyEvent& e)
{
    const int typed = ui::vbKeyAscii(e);
    if (typed < 32 || !box)
        return false;
    const auto& filter = modHeartStart::state().gKeyPress;
    const int key = filter ? filter->AllUppers(typed) : ui::upperKey(typed);
    if (key == typed)
        return false;
    box->insert(QString(QChar(key)));
    return true;
}

bool searchBoxKey(QLineEdit* box, widgets::ListGrid* grid, const QKeyEvent& e, const std::function<void()>& search)
{
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) {
        ui::runGuarded(search);
        return true;
    }
    if (e.key() == Qt::Key_Down) {
        // Down is used up even when the grid is hidden and cannot take the focus.
        if (grid->isVisible())
            grid->setFocus();
        return true;
    }
    bool took = false;
    ui::runGuarded([&] { took = typeUpper(box, e); });
    return took;
}

widgets::ListGrid* makeListGrid(QWidget* parent)
{
    auto* grid = new widgets::ListGrid(parent);
    grid->setObjectName("mfgrdPatient");
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    grid->setRows(1);
    grid->setSelectionMode(widgets::ListGrid::flexSelectionByRow);
    return grid;
}

void chooseFromGrid(widgets::ListGrid* grid, QObject* context, const std::function<void()>& choose, QWidget* enable)
{
    ui::on(grid, &widgets::ListGrid::DblClick, context, choose);
    ui::on(grid, &widgets::ListGrid::EnterCell, context, [grid, enable] {
        grid->setCol(0);
        if (enable)
            enable->setEnabled(true);
    });
    // The lambda keeps its own copy of choose, so a temporary passed in stays usable. Code 13 is
    // Enter; zeroing it through the reference marks the key as used.
    QObject::connect(grid, &widgets::ListGrid::KeyPress, context, [choose](int& KeyAscii) {
        if (KeyAscii != 13)
            return;
        KeyAscii = 0;
        ui::runGuarded(choose);
    });
}

namespace {

// A list window of a fixed size widens, as far as the workspace lets it, until its grid shows every
// column whole; its frame follows.
void showAllColumns(widgets::ListGrid* grid)
{
    QWidget* w = grid;
    while (w->parentWidget() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    // Before its first showing the window has no frame yet; the frame takes its size then.
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // Equal limits mean a fixed width; a window that can be resized is left alone.
    if (w->minimumWidth() != w->maximumWidth())
        return;
    const int columns = grid->horizontalHeader()->length() + (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0)
                        + 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    // Window 400, grid 360 and columns 460 ask for 500; a room of 480 limits that to 480. The max
    // with 0 keeps narrow columns from shrinking the window.
    const int wider = std::min(w->width() + std::max(0, columns - grid->width()), ui::childRoom().width());
    if (wider <= w->width())
        return;
    w->setFixedWidth(wider);
    if (frame)
        frame->adjustSize();
}

}  // namespace

void fillGrid(widgets::ListGrid* grid, db::Recordset rs, std::span<const int> widths, const std::function<void()>& bound)
{
    ui::statusMessage(QString());
    grid->setUpdatesEnabled(false);
    grid->setDataSource(std::move(rs));
    // Runs once the rows are in and before the columns are fitted, so its cell changes come first.
    // showAllColumns reads the fitted widths and has to follow.
    if (bound)
        bound();
    widgets::fitColumns(*grid, QList<int>(widths.begin(), widths.end()));
    showAllColumns(grid);
    grid->setUpdatesEnabled(true);
    grid->viewport()->update();
}

void showNothingFound(widgets::ListGrid* grid, const QString& text)
{
    // Only the heading row remains, so onListRow answers false.
    grid->setRows(grid->FixedRows());
    ui::statusMessage(text);
}

bool onListRow(const widgets::ListGrid* grid)
{
    const int row = grid->Row();
    // With one heading row and four rows in all, 1 to 3 are data rows and 0 is the heading.
    return row >= grid->FixedRows() && row < grid->Rows();
}

// True tells the caller to stop, because the target is loaded and still holds something; it is
// brought up so the clerk can deal with it.
bool refuseHandOver(ui::Form& target, const QString& held)
{
    if (held.isEmpty() || !target.isLoaded())
        return false;
    target.Show();
    MsgBox(target.Caption().trimmed() + " is still open for " + held + "." "\r\n" "Please save or close it first.", vbExclamation, "Message");
    return true;
}

void formatAmounts(widgets::ListGrid* grid, int col)
{
    if (grid->Cols() <= col)
        return;
    // Grouped amounts are text to the grid: they line up at the right as numbers do.
    grid->gridModel()->setAlignment(col, widgets::GridAlign::Right);
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        const QString amount = grid->TextMatrix(r, col);
        // Text that does not convert falls back to Val, which reads the leading number: 12 pcs
        // counts as 12. 1234.5 comes out as 1,234.50.
        const auto money = vb::Currency::fromText(amount.trimmed());
        grid->setTextMatrix(r, col, vb::Format(money.value_or(vb::Currency(vb::Val(amount))), "##,###.00"));
    }
}

QLabel* boldLabel(const QString& text, const char* name, QWidget* parent, QFont font, const QColor& colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    font.setBold(true);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QLabel* makeHint(const QString& text, const char* name, QWidget* parent, const QFont& font)
{
    return boldLabel(text, name, parent, font, QColor(0, 0, 192));
}

QPushButton* makeButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    QFont sans = ui::programFont(8.25);
    b->setFont(sans);
    b->setFixedSize(ui::twips(1155), ui::twips(375));
    return b;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right. The row has no parent until the caller
    // adds it to a layout.
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

QWidget* titleStrip(const QString& text, const char* name, QWidget* parent, int width)
{
    auto* strip = new QWidget(parent);
    // Without this the navy palette colour would not be painted behind the label.
    strip->setAutoFillBackground(true);
    QPalette navy = strip->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    strip->setPalette(navy);
    strip->setFixedSize(ui::twips(width), ui::twips(315));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(ui::twips(360), 0, 0, 0);
    row->addWidget(boldLabel(text, name, strip, parent->font(), QColor(255, 255, 0)));
    row->addStretch(1);
    return strip;
}

}  // namespace patients
