#pragma once
// What the charging tests share: a hospital database, rows added by hand, and money written as
// the program writes it.
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QSysInfo>
#include <QTest>
#include <ostream>

#include "charging/clsComputeDiscount.h"
#include "charging/frmOutRequest.h"
#include "charging/frmRequest.h"
#include "components/dorvane/clsPatient.h"
#include "components/pellox100/KeyPress.h"
#include "components/prjkestrin/clsListDrugs.h"
#include "components/prjvolmar/clsDrug.h"
#include "components/quiltor/clsPatientSearch.h"
#include "components/sennavic/clscodesearch.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "platform/vb/currency.h"
#include "platform/widgets/entrygrid.h"
#include "platform/session_state.h"
#include "support/hospitaltest.h"
#include "support/printers.h"
#include "support/program_log.h"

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

    // The next request number already on file, as after a counter was restored behind its table:
    // a save fails at the database when it adds its first master row.
    void requestNumberTaken()
    {
        insert("Clinical_area..tbQuarnMaster", {"requestnum", "HospNum", "idnum", "ItemID", "PatientType", "Refnum", "requeststatus"},
               {"500001", "100999", "2300001", "1", "I", "C09999W", "R"});
    }

    // The one line a save that failed at the master row leaves in the program log: this
    // workstation, the clerk, the window, the procedure with the statement and the database's own
    // words; none of the values it bound.
    void expectMasterRowFailureLogged(const testsupport::ProgramLog& log, const QString& window, const QStringList& values)
    {
        using L = testsupport::ProgramLog;
        const QList<QStringList> lines = log.lines();
        ASSERT_EQ(lines.size(), 1) << log.text().toStdString();
        const QStringList& l = lines[0];
        ASSERT_EQ(l.size(), 6) << log.text().toStdString();
        EXPECT_EQ(l[L::Workstation], QSysInfo::machineHostName());
        EXPECT_EQ(l[L::Employee], "CLERK1");
        EXPECT_EQ(l[L::Window], window);
        EXPECT_EQ(l[L::Statement], "Clinical_area..sp_Quarnaddrequest");
        EXPECT_TRUE(l[L::Message].startsWith("INSERT INTO Clinical_area..tbQuarnMaster")) << l[L::Message].toStdString();
        EXPECT_TRUE(l[L::Message].contains(conn().isPostgres() ? "duplicate key value" : "UNIQUE constraint failed"))
            << l[L::Message].toStdString();
        for (const QString& v : values)
            EXPECT_FALSE(log.text().contains(v)) << v.toStdString() << " in " << log.text().toStdString();
    }

    // INSERT INTO table (columns) VALUES (…), every value bound.
    void insert(const QString& table, const QStringList& columns, const db::Row& values)
    {
        conn().Execute("INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" + QStringList(columns.size(), "?").join(", ") + ')',
                       values);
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

    // The admissions as Main connects them: the patient search and its admission record.
    void installAdmissions()
    {
        auto& st = modHeartStart::state();
        st.gPatientSearch = std::make_shared<Quiltor::clsPatientSearch>();
        ASSERT_TRUE(st.gPatientSearch->InitConnection(st.gConnection, "QNAPPSRV01"));
        st.gAdmission = st.gPatientSearch->Admission();
    }

    // What the out-patient window reads besides the lookups: the discount object on the
    // session's connection, the patient master and the keyboard filter.
    void installOutPatients()
    {
        auto& st = modHeartStart::state();
        modHeartStart::gComputeDiscount().setConnection(st.gConnection);
        st.gPatient = std::make_shared<Dorvane::clsPatient>();
        ASSERT_TRUE(st.gPatient->OpenConnection(st.gConnection));
        st.gPatientMaster = st.gPatient->clsPatientMaster();
        st.gKeyPress = std::make_shared<Pellox100::KeyPress>();
    }

    // The clerk CLERK1 signed on; the rest of the user is the test's.
    Varnex_User::clsCurrentUser& signOnClerk()
    {
        auto& st = modHeartStart::state();
        st.gCurrentUser = std::make_shared<Varnex_User::clsCurrentUser>();
        st.gCurrentUser->EmployeeCode = "CLERK1";
        return *st.gCurrentUser;
    }

    void TearDown() override
    {
        HospitalTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The tests of a request entry window: its default instance, its controls by name, its grid once
// opened, and a close without the question after each test.
template <class Form>
class RequestWindowTest : public ChargingTest {
protected:
    using ChargingTest::ChargingTest;

    Form& form() { return Form::Default(); }

    template <class W>
    W* control(const char* name)
    {
        W* w = form().window()->template findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* box) { return control<QLineEdit>(box)->text(); }

    void TearDown() override
    {
        form().CloseWithoutAsking = true;
        form().Unload();
        ChargingTest::TearDown();
    }

    widgets::EntryGrid* grid = nullptr;
};

// The in-patient window opened as an opener does: the properties, Show, then the first
// activation (which closes the window of a patient cleared for discharge).
class InPatientWindowTest : public RequestWindowTest<frmRequest> {
protected:
    void open(const QString& idNum, bool nurse = false, const QString& requestNum = {}, bool cash = false, const QString& orNum = {})
    {
        form().PatientType = "I";
        form().PatIdNum = idNum;
        form().NurseCommnunication = nurse;
        form().RequestNum = requestNum;
        form().CashBasis = cash;
        form().CashOrNum = orNum;
        form().Show();
        ASSERT_TRUE(form().isLoaded());
        grid = form().window()->findChild<widgets::EntryGrid*>("grdInput");
        form().window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form().isLoaded() || form().window()->isActiveWindow(); }));
        QCoreApplication::processEvents();
    }
};

// The out-patient window opened as its openers do: the last opening closed, the properties, Show,
// then the first activation.
class OutPatientWindowTest : public RequestWindowTest<frmOutRequest> {
protected:
    void open(const QString& idNumber, bool cash = false, const QString& orNum = {}, bool nurse = false, const QString& requestNum = {})
    {
        form().CloseWithoutAsking = true;
        form().Unload();
        form().Idnumber = idNumber;
        form().CashBasis = cash;
        form().CashOrNum = orNum;
        form().NurseCommnunication = nurse;
        form().RequestNum = requestNum;
        form().RoomID = cash ? QString() : "OPD";
        form().Show();
        ASSERT_TRUE(form().isLoaded());
        grid = form().window()->findChild<widgets::EntryGrid*>("grdInput");
        form().window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form().window()));
        grid->setFocus();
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

// Page 1 of a charge slip, as its PDF text: the institution, "CHARGE SLIP" and the slip number
// come first, then the patient block, the column titles and the first line.
inline void expectSlipHeadingFirst(const QString& page1, const QString& institution, const QString& slipLine, const QString& firstLine)
{
    const QStringList order{institution, "CHARGE SLIP", slipLine, "Patient", "Code Examination", firstLine};
    qsizetype at = -1;
    for (const QString& s : order) {
        const qsizetype next = page1.indexOf(s, at + 1);
        EXPECT_GT(next, at) << s.toStdString() << " out of order in: " << page1.toStdString();
        at = std::max(at, next);
    }
}

// Columns 1 to lastCol of a row, joined by '|'.
// The clerk closes the window by Escape in its grid, or by the title bar's close box.
inline void closeByEscapeOrCloseBox(bool escape, QWidget* grid, QWidget* window)
{
    if (escape)
        QTest::keyClick(grid, Qt::Key_Escape);
    else
        window->close();
    QCoreApplication::processEvents();
}

inline QString cellsOf(const widgets::EntryGrid& grid, int row, int lastCol)
{
    QStringList cells;
    for (int c = 1; c <= lastCol; ++c)
        cells << grid.CellText(row, c);
    return cells.join('|');
}

}  // namespace chargingtest
