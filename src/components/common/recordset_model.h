#pragma once
// A read-only table model over a materialised recordset: data() answers for the rows on screen
// only. Stands in for the list grid (widgets::ListGrid) until that is on main.
#include <QAbstractTableModel>
#include <vector>

#include "platform/db/recordset.h"

namespace components {

// One column of a list: the recordset column it shows, its title, its width in twips, and
// whether it is money (shown "#,##0.00", right-aligned).
struct ListColumn {
    QString column;
    QString title;
    int widthTwips = 1500;
    bool money = false;
};

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(std::vector<ListColumn> columns, QObject* parent = nullptr);

    void setRecordset(db::Recordset rs);
    const db::Recordset& recordset() const { return m_rs; }
    const std::vector<ListColumn>& listColumns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ListColumn> m_columns;
    std::vector<int> m_source;  // recordset column of each list column, -1 when missing
    db::Recordset m_rs;
};

}  // namespace components
