#pragma once
// What the charging tests share: the demo hospital on the session's connection, and a way to add
// the odd row a case needs.
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include "shell/session_state.h"
#include "support/hospitaltest.h"
#include "support/printers.h"

namespace chargingtest {

class ChargingTest : public HospitalTest {
protected:
    // INSERT INTO table (columns) VALUES (…), every value bound.
    void insert(const QString& table, const QStringList& columns, const db::Row& values)
    {
        conn().Execute("INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" + QStringList(columns.size(), "?").join(", ")
                           + ')',
                       values);
    }

    // Every row of a recordset, its columns joined by '|', rows in order.
    static QStringList rowsOf(const db::Recordset& rs)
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

    void TearDown() override
    {
        HospitalTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace chargingtest
