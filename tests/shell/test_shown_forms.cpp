// The places where a window shows a doctor's name or an amount in a form of its own choosing, each
// opened as the clerk opens it: a doctor reads "LAST, FIRST M.", an amount "17,900.00".
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTreeWidget>

#include "charging/frmRePrinting.h"
#include "patients/finder_test.h"
#include "patients/frmClearPatient.h"
#include "patients/frmDischargeNotice.h"

namespace {

using findertest::Script;

class ShownForms : public findertest::FinderFixture {
protected:
    void SetUp() override
    {
        FinderFixture::SetUp();
        load(mainwindowtest::at(9, 5, 0));
        mdiMainMenu::Default().window()->show();
    }
    void TearDown() override
    {
        frmRePrinting::Default().Unload();
        FinderFixture::TearDown();
    }

    // The doctor of the doctors' file as the form gives him: his last name, a comma and a blank,
    // his first name and his middle name's initial with its dot.
    QString doctor(const QString& code)
    {
        const db::Recordset rs = conn().query("SELECT LastName, FirstName, MiddleName FROM Build_File..tbCoDoctor WHERE DoctorID = ?", {code});
        EXPECT_EQ(rs.RecordCount(), 1);
        return rs.text(0, "LastName") + ", " + rs.text(0, "FirstName") + " " + rs.text(0, "MiddleName").left(1) + ".";
    }
    // The attending doctor of an admission.
    QString attending(const QString& idNum)
    {
        return doctor(conn().query("SELECT AttendingDoctor1 FROM Patient_Data..tbpatient WHERE IdNum = ?", {idNum}).text(0, 0));
    }
};

TEST_F(ShownForms, DoctorsAndAmountsShowInOneFormWhereverAWindowShowsThem)
{
    // An amount grouped by thousands with two decimals.
    const QRegularExpression money(R"(^-?\d{1,3}(,\d{3})*\.\d\d$)");
    struct Case {
        const char* place;
        std::function<QStringList()> shown;  // what the place shows
        std::function<QStringList()> expected;  // empty: each shown text is an amount
    };
    const std::vector<Case> cases{
        {"request entry: the admission's attending doctor",
         [this] {
             menu("mnuInPatientRequestEntry");
             processAdmission("2400125");
             frmRequest& f = frmRequest::Default();
             const QStringList out{f.isLoaded() ? in<QLineEdit>(f, "txtDoctor")->text() : QString("not open")};
             f.CloseWithoutAsking = true;
             f.Unload();
             return out;
         },
         [this] { return QStringList{attending("2400125")}; }},
        {"discharge clearance: the attending doctor",
         [this] {
             QStringList out{"not open"};
             Script script;
             script.onModal<frmDischargeNotice>([](frmDischargeNotice& f) {
                 auto* list = f.window()->findChild<QTreeWidget*>("lvwRequest");
                 for (int i = 0; list && i < list->topLevelItemCount(); ++i)
                     if (list->topLevelItem(i)->text(2) == "2400117")
                         list->setCurrentItem(list->topLevelItem(i));
                 f.window()->findChild<QPushButton*>("cmdSelect")->click();
             });
             script.onModal<frmClearPatient>([&out](frmClearPatient& f) {
                 out = {f.window()->findChild<QLineEdit*>("txtDoctor")->text()};
                 f.Unload();
             });
             menu("mnuListDischargeNotice");
             return out;
         },
         [this] { return QStringList{attending("2400117")}; }},
        {"re-printing: the admission's doctor",
         [this] {
             menu("mnuReprintCharge");
             frmRePrinting& f = frmRePrinting::Default();
             auto* number = in<QLineEdit>(f, "txtRequestEntry_0");
             number->setFocus();
             QTest::keyClicks(number, "2400117");
             in<QPushButton>(f, "cmdBrowse")->click();
             return QStringList{in<QLabel>(f, "lblRequestEntry_3")->text()};
         },
         [this] { return QStringList{attending("2400117")}; }},
        {"re-printing: the amount of each slip listed",
         [this] {
             frmRePrinting& f = frmRePrinting::Default();
             auto* list = in<widgets::ListGrid>(f, "grdInput");
             QStringList out;
             for (int r = list->FixedRows(); r < list->Rows(); ++r)
                 out << list->TextMatrix(r, 4);
             EXPECT_FALSE(out.isEmpty());
             return out;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const QStringList shown = c.shown();
        if (c.expected) {
            EXPECT_EQ(shown, c.expected());
            continue;
        }
        for (const QString& amount : shown)
            EXPECT_TRUE(money.match(amount).hasMatch()) << amount.toStdString();
    }
}

}  // namespace
