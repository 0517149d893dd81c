#pragma once
// What a list grid shows. Rows and columns are the grid's own, fixed ones included (row 0 the
// titles when there is a fixed row, column 0 the row selector when there is a fixed column); Qt's
// rows and columns are the data area only. A bound recordset is read where it lies, cell by cell
// as the view asks, so a fill costs no work per row; rows the program adds are kept as text. A
// paged source is read a page at a time, the first time a cell of the page is asked for, so a
// list of every row of a growing file shows its first page at once with its whole count.
// Out-of-range rows and columns throw std::out_of_range, as VB's "Subscript out of range".
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/recordset.h"

namespace widgets {

// General: numbers right, other text left (VB's flexAlignGeneral).
enum class GridAlign { General, Left, Centre, Right };

// Records read in pages: their field names, how many there are, and the reader of `count`
// records from record `first` (0-based), in the order the list shows them.
struct PagedSource {
    QStringList columns;
    int count = 0;
    std::function<db::Recordset(int first, int count)> read;
    int pageSize = 200;
};

class ListGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListGridModel(QObject* parent = nullptr);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setRows(int n);
    void setCols(int n);
    void setFixedRows(int n);  // 0 or 1
    void setFixedCols(int n);  // 0 or 1

    // Everything replaced by the recordset: its field names as titles, its records as rows.
    void bind(std::shared_ptr<const db::Recordset> rs);
    // The same, the records read a page at a time as they are shown or read.
    void bind(PagedSource source);
    // Pages of a paged source read so far.
    int pagesRead() const { return int(m_pages.size()); }

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& s);
    void appendRow(QStringList cells);  // cells from column 0
    void removeRow(int row);            // a data row
    void clear();                       // every text and format; the shape stays

    GridAlign alignment(int col) const;
    void setAlignment(int col, GridAlign a);

    // What a cell shows: its own setting, else its row's. An invalid colour is the default.
    QColor backColor(int row, int col) const;
    QColor foreColor(int row, int col) const;
    bool bold(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& c);
    void setCellForeColor(int row, int col, const QColor& c);
    void setCellBold(int row, int col, bool b);
    void setRowBackColor(int row, const QColor& c);
    void setRowForeColor(int row, const QColor& c);
    void setRowBold(int row, bool b);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Format {
        QColor back;
        QColor fore;
        std::optional<bool> bold;
    };
    struct RowFormats {
        Format row;
        QHash<int, Format> cells;
    };

    void check(int row, int col) const;
    QString cellText(int row, int col) const;
    QVariant cellRole(int row, int col, int role) const;
    Format effective(int row, int col) const;
    template <class F> void changeCell(int row, int col, F&& f);
    template <class F> void changeRow(int row, F&& f);
    void cellChanged(int row, int col, const QList<int>& roles);
    void rowChanged(int row);
    void materialise();
    void bindColumns(const QStringList& columns, int records);
    void dropBound();
    QVariant recordValue(int record, int field) const;
    int boundEnd() const { return int(m_head.size()) + m_bound; }

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    // Grid rows in three runs: own rows, then the bound block, then own rows again.
    std::vector<QStringList> m_head;
    std::shared_ptr<const db::Recordset> m_rs;
    PagedSource m_paged;                                  // read: a paged source is bound
    mutable std::map<int, db::Recordset> m_pages;         // by page number
    int m_bound = 0;          // records shown, from the recordset's first
    int m_rsCol0 = 0;         // grid column of the first field
    int m_rsColEnd = 0;       // grid columns of fields end here (Cols may have cut them)
    QHash<quint64, QString> m_edits;  // texts set over bound cells: (record << 32) | col
    std::vector<QStringList> m_tail;
    std::vector<GridAlign> m_align;
    std::map<int, RowFormats> m_formats;  // by grid row; few rows carry any
};

}  // namespace widgets
