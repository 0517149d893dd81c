#pragma once
// What an entry grid holds: text cells, and per column whether it is locked and numeric, per cell
// whether it is a drop-down (with its entries) or a lookup cell. A cell kind given to the first
// entry row holds for every row of its column that has none of its own. Rows and columns are the grid's
// own, fixed ones included; Qt's rows and columns are the entry area only, the fixed row and
// column are its headers. Out-of-range rows and columns throw std::out_of_range.
#include <QAbstractTableModel>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace widgets {

enum class CellKind { Text, DropDown, Lookup };

class EntryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EntryGridModel(QObject* parent = nullptr);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    // A new shape. Title cells (fixed before and after) keep their texts, every other cell is
    // empty. Locks, column types and the cell kinds of the cells that remain stay.
    void rebuild(int fixedRows, int fixedCols, int rows, int cols);
    void appendRow();

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& s);

    CellKind kind(int row, int col) const;
    QStringList entries(int row, int col) const;
    void setKind(int row, int col, CellKind kind, const QStringList& entries);

    bool locked(int col) const;
    void setLocked(int col, bool locked);
    bool numeric(int col) const;
    void setNumeric(int col, bool numeric);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Kind {
        CellKind kind = CellKind::Text;
        QStringList entries;
    };

    const Kind* findKind(int row, int col) const;
    void checkCell(int row, int col) const;
    void checkCol(int col) const;
    bool isTitle(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::vector<QStringList> m_text;  // m_rows lists of m_cols texts
    std::vector<bool> m_locked;       // by column
    std::vector<bool> m_numeric;      // by column
    std::map<std::pair<int, int>, Kind> m_kinds;  // (row, col); few cells have one
};

}  // namespace widgets
