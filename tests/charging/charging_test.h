#pragma once
// What the charging tests share: a hospital database, rows added by hand, and money written as
// the program writes it.
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <ostream>

#include "components/prjkestrin/clsListDrugs.h"
#include "components/prjvolmar/clsDrug.h"
#include "components/sennavic/clscodesearch.h"
#include "platform/vb/currency.h"
#include "platform/widgets/entrygrid.h"
#include "shell/session_state.h"
#include "support/hospitaltest.h"
#include "support/printers.h"

namespace vb {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toText().toStdString(); }
}  // namespace vb

namespace chargingtest {

inline vb::Currency money(const char* text)
{
    const auto c = vb::Currency::fromText(QString::fromLatin1(text));
    if (!c)
        ADD_FAILURE() << "not an amount: " << text;
    return c.value_or(vb::Currency());
}

class ChargingTest : public HospitalTest {
protected:
    using HospitalTest::HospitalTest;

    // INSERT INTO table (columns) VALUES (…), every value bound.
    void insert(const QString& table, const QStringList& columns, const db::Row& values)
    {
        conn().Execute("INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" + QStringList(columns.size(), "?").join(", ") + ')',
                       values);
    }

    // Every row of a recordset, its columns joined by '|', rows in order.
    static QStringList allRows(const db::Recordset& rs)
    {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << rs.text(r, c);
            out << cells.join('|');
        }
        return out;
    }

    // The code search, drug list and drug stock components as Main sets them up.
    void installLookups()
    {
        auto& st = modHeartStart::state();
        st.gCodeSearch = std::make_shared<Sennavic::clscodesearch>();
        st.gCodeSearch->MTS_Server = "QNAPPSRV01";
        st.gCodeSearch->SearchMode = true;
        st.gCodeSearch->Initialize_Classes();
        st.gCodeSearch->CompanyName = "Santa Quarnelle Medical Center";
        st.gCodeSearch->Connection = st.gConnection;
        st.gListDrugs = std::make_shared<prjKestrin::clsListDrugs>();
        ASSERT_TRUE(st.gListDrugs->InitConnection(st.gConnection));
        st.gDrug = std::make_shared<prjVolmar::clsDrug>();
        ASSERT_TRUE(st.gDrug->InitConnect(st.gConnection));
    }

    void TearDown() override
    {
        HospitalTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Keys go where the focus is, into the cell's editor once typing has opened it.
inline void key(Qt::Key k) { QTest::keyClick(static_cast<QWidget*>(nullptr), k); }
inline void type(const QString& text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); }

// A line as the clerk leaves it: its cells emptied up to lastCol, department and code typed, the
// cursor in a column.
inline void typedLine(widgets::EntryGrid& grid, int row, const QString& dept, const QString& code, int col, int lastCol)
{
    for (int c = 1; c <= lastCol; ++c)
        grid.SetCellText(row, c, QString());
    grid.SetCellText(row, 1, dept);
    grid.SetCellText(row, 2, code);
    grid.setRow(row);
    grid.setCol(col);
}

// Columns 1 to lastCol of a row, joined by '|'.
inline QString cellsOf(const widgets::EntryGrid& grid, int row, int lastCol)
{
    QStringList cells;
    for (int c = 1; c <= lastCol; ++c)
        cells << grid.CellText(row, c);
    return cells.join('|');
}

}  // namespace chargingtest
