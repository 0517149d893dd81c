#pragma once
// A materialised result: the query is finished when the rows are read, so no read lock lingers.
// Columns are looked up by name case-insensitively (PostgreSQL returns them in lower case).
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/vb/currency.h"

namespace db {

using Params = QList<QVariant>;
using Row = QList<QVariant>;

class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<Row> rows);

    // Shape
    int RecordCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    const QStringList& columns() const { return m_columns; }
    QString columnName(int i) const { return m_columns.value(i); }
    int column(const QString& name) const;  // -1 when there is no such column
    bool hasColumn(const QString& name) const { return column(name) >= 0; }
    const std::vector<Row>& rows() const { return m_rows; }

    // Cursor, as the program walks its recordsets
    bool eof() const { return m_pos >= RecordCount(); }
    bool bof() const { return m_pos < 0 || RecordCount() == 0; }
    void MoveFirst() { m_pos = 0; }
    void MoveNext() { ++m_pos; }
    void MoveLast() { m_pos = RecordCount() - 1; }
    int position() const { return m_pos; }
    void setPosition(int row) { m_pos = row; }

    // Values of the current row; a missing column throws db::Error.
    QVariant value(const QString& col) const { return value(m_pos, col); }
    QString text(const QString& col) const { return text(m_pos, col); }
    bool isNull(const QString& col) const { return isNull(m_pos, col); }
    qint64 toInt(const QString& col) const { return toInt(m_pos, col); }
    double toDouble(const QString& col) const { return toDouble(m_pos, col); }
    QDateTime toDateTime(const QString& col) const { return toDateTime(m_pos, col); }
    vb::Currency toCurrency(const QString& col) const { return toCurrency(m_pos, col); }

    // Values by row
    QVariant value(int row, const QString& col) const;
    QVariant value(int row, int col) const;
    QString text(int row, const QString& col) const { return textOf(value(row, col)); }
    QString text(int row, int col) const { return textOf(value(row, col)); }
    bool isNull(int row, const QString& col) const { return value(row, col).isNull(); }
    qint64 toInt(int row, const QString& col) const;
    double toDouble(int row, const QString& col) const;
    QDateTime toDateTime(int row, const QString& col) const;
    // Money exactly: NUMERIC arrives as text; Null is 0.
    vb::Currency toCurrency(int row, const QString& col) const;

    // The fixed text form of a value: Null is "", a timestamp "MM/dd/yyyy hh:mm:ss AM",
    // a number its shortest plain form ("12.5", "3", never an exponent).
    static QString textOf(const QVariant& v);

private:
    int requireColumn(const QString& name) const;
    QStringList m_columns;
    QHash<QString, int> m_index;  // lower-case name -> column
    std::vector<Row> m_rows;
    int m_pos = 0;
};

// Shortest plain decimal text of a number: no exponent, no trailing zeros.
QString plainNumber(double d);
// "12.5000" -> "12.5", "-0.000" -> "0": trims a decimal text without going through a double.
QString trimDecimalText(const QString& s);

}  // namespace db
