#pragma once
// A small charges table on the backend of the run, the fixture reports of tests/fixtures/reports
// as the program's reports folder, and the text of a PDF page by page.
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/session.h"
#include "platform/settings.h"
#include "support/testdb.h"

namespace reporttest {

struct Charge {
    int no;
    QString exam;
    QVariant patient;  // Null counts as no patient
    QString date;      // yyyy-MM-dd
    QString amount;
};

inline db::schema::Schema chargesSchema()
{
    using db::schema::Table;
    using db::schema::Type;
    db::schema::Schema s;
    s.add(Table{"Clinical_area",
                "tbRptCharge",
                {{"ChargeNo", Type::Integer}, {"ExamName", Type::Text}, {"PatientName", Type::Text}, {"TranDate", Type::Timestamp},
                 {"Amount", Type::Money}},
                {"ChargeNo"}});
    return s;
}

inline void insert(db::Connection& c, const std::vector<Charge>& rows)
{
    for (const Charge& r : rows)
        c.Execute("INSERT INTO Clinical_area..tbRptCharge (ChargeNo, ExamName, PatientName, TranDate, Amount) VALUES (?, ?, ?, ?, ?)",
                  {r.no, r.exam, r.patient, QDate::fromString(r.date, "yyyy-MM-dd"), r.amount});
}

// Rows enough for three pages of PagedLog.RPT: ECG over pages 1-2, ECHO over pages 2-3.
inline std::vector<Charge> pagedRows()
{
    std::vector<Charge> rows;
    for (int i = 1; i <= 6; ++i)
        rows.push_back({i, "ECG", QString("ECG PATIENT %1").arg(i), "2024-03-01", "10"});
    for (int i = 7; i <= 11; ++i)
        rows.push_back({i, "ECHO", QString("ECHO PATIENT %1").arg(i), "2024-03-02", "20"});
    return rows;
}

// The text of each page.
inline QStringList pdfPages(const QString& path)
{
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int p = 0; p < doc.pageCount(); ++p)
        pages << doc.getAllText(p).text().simplified();
    return pages;
}

// A fresh charges table, and settings that point at it with the fixture reports as the program's.
class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = std::make_unique<testsupport::TestDatabase>(chargesSchema(), "report-charges");
        settings::Values v = database->values();
        v.programFolder = QUARNELLE_TEST_FIXTURES;
        v.reportPageSize = "Letter";
        settings::override(v);
        conn = database->open();
    }
    void TearDown() override
    {
        session::reset();
        conn.reset();
        settings::reset();
    }
    QString pdfPath(const QString& name) const { return dir.filePath(name + ".pdf"); }

    std::unique_ptr<testsupport::TestDatabase> database;
    std::shared_ptr<db::Connection> conn;
    QTemporaryDir dir;
};

}  // namespace reporttest
