#include "platform/widgets/list_columns.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "platform/ui/form.h"
#include "platform/widgets/listgrid.h"

namespace widgets {
namespace {

// The size of the font the twips were set for, in points.
constexpr qreal kDesignPointSize = 8.25;
// The rows a column is measured by: enough for what a screen shows, cheap for a long list.
constexpr int kMeasuredRows = 200;

qreal fontScale(const QAbstractItemView& view)
{
    // A larger font takes its share more; what a wider face needs, the fit to the text gives.
    const QFont& f = view.font();
    const qreal points = f.pixelSize() > 0 ? f.pixelSize() * 72.0 / 96.0 : f.pointSizeF();
    return points > 0 ? std::max<qreal>(1.0, points / kDesignPointSize) : 1.0;
}

}  // namespace

int fittedColumnWidth(const QAbstractItemView& view, int section, int twips)
{
    const QAbstractItemModel* model = view.model();
    int px = twips > 0 ? int(std::ceil(ui::twips(twips) * fontScale(view))) : 0;
    if (!model)
        return px;
    const QFontMetricsF cells(view.font());
    const int cellMargin = 2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 8;
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int r = 0; r < rows; ++r) {
        const QString text = model->data(model->index(r, section), Qt::DisplayRole).toString();
        // An icon beside the text takes its room too.
        const bool icon = !model->data(model->index(r, section), Qt::DecorationRole).isNull();
        px = std::max(px, int(std::ceil(cells.horizontalAdvance(text))) + cellMargin + (icon ? view.iconSize().width() + 4 : 0));
    }
    // The first column of a tree carries its indentation.
    if (const auto* tree = qobject_cast<const QTreeView*>(&view); tree && section == 0 && tree->rootIsDecorated())
        px += tree->indentation();
    QFont bold = view.font();
    bold.setBold(true);
    const QFontMetricsF titles(bold);
    const QString title = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const int titleMargin = 2 * view.style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    return std::max(px, int(std::ceil(titles.horizontalAdvance(title))) + titleMargin);
}

void fitColumns(QAbstractItemView& view, QHeaderView& header, const QList<int>& twips)
{
    for (int s = 0; s < header.count(); ++s) {
        const int t = s < twips.size() ? twips[s] : -1;
        header.setSectionHidden(s, t == 0);
        if (t != 0)
            header.resizeSection(s, fittedColumnWidth(view, s, t));
    }
}

void fitColumns(ListGrid& grid, const QList<int>& twips)
{
    const int fixed = grid.FixedCols();
    for (int c = 0; c < fixed && c < twips.size(); ++c)
        grid.setColWidth(c, twips[c]);
    fitColumns(grid, *grid.horizontalHeader(), twips.mid(fixed));
}

}  // namespace widgets
