#pragma once
// The patient finder, the nurse communication list and the cash link list on the demo hospital,
// with what request entry and out-patient charge entry were handed when they opened.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "charging/clsComputeDiscount.h"
#include "charging/frmOutRequest.h"
#include "charging/frmRequest.h"
#include "components/dorvane/clsPatient.h"
#include "patients/frmCommunication.h"
#include "patients/frmListCashComm.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "patients/frmPatients.h"
#include "patients_test.h"
#include "platform/db/procedures.h"
#include "platform/ui/script.h"
#include "platform/widgets/listgrid.h"

namespace findertest {

using ui::testing::Script;

// What out-patient charge entry was given when it opened.
struct OutOpening {
    QString Idnumber, CashOrNum, RoomID, RequestNum;
    bool CashBasis = false, NurseCommnunication = false;
    double CashPrice = -1;
    bool operator==(const OutOpening&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const OutOpening& o)
{
    return os << o.Idnumber.toStdString() << " cash " << o.CashBasis << " or " << o.CashOrNum.toStdString() << " " << o.CashPrice
              << " room " << o.RoomID.toStdString() << " request " << o.RequestNum.toStdString() << " nurse " << o.NurseCommnunication;
}

class FinderFixture : public patientstest::PatientsFixture {
protected:
    void SetUp() override
    {
        PatientsFixture::SetUp();
        modHeartStart::state().gCodeSearch->Initialize_Classes();
        modHeartStart::gComputeDiscount().setConnection(modHeartStart::state().gConnection);
        // Charge entry loads the patient from the patient master, as Main connects it.
        auto& s = modHeartStart::state();
        s.gPatient = std::make_shared<Dorvane::clsPatient>();
        ASSERT_TRUE(s.gPatient->OpenConnection(s.gConnection));
        s.gPatientMaster = s.gPatient->clsPatientMaster();
    }

    void TearDown() override
    {
        frmRequest::Default().CloseWithoutAsking = true;
        frmRequest::Default().Unload();
        for (ui::Form* f : std::initializer_list<ui::Form*>{&frmListPatient::Default(), &frmCommunication::Default(), &frmListCashComm::Default(),
                                                           &frmListCashInPatient::Default(), &frmPatients::Default()})
            f->Unload();
        PatientsFixture::TearDown();
    }

    frmListPatient& finder() { return frmListPatient::Default(); }
    template <class W>
    W* in(ui::Form& f, const char* name) { return picktest::control<W>(f, name); }

    // Out-patient charge entry, expected to open modally: what it was given, and it closes.
    void expectOutRequest(Script& script, OutOpening& seen)
    {
        script.onModal<frmOutRequest>([&seen](frmOutRequest& f) {
            seen = {f.Idnumber, f.CashOrNum, f.RoomID, f.RequestNum, f.CashBasis, f.NurseCommnunication, f.CashPrice};
            f.CloseWithoutAsking = true;  // closed by the test, not by the clerk's answer
            f.Unload();
        });
    }

    // Clicks the window's button, expecting out-patient charge entry to open: what it was given.
    OutOpening outRequestOpenedBy(ui::Form& f, const char* button)
    {
        Script script;
        OutOpening seen;
        expectOutRequest(script, seen);
        in<QPushButton>(f, button)->click();
        return seen;
    }

    // Fills the finder's boxes and runs the search.
    void search(int type, int by, const QString& text)
    {
        finder().Show();
        in<QComboBox>(finder(), "cboPatientType")->setCurrentIndex(type);
        in<QComboBox>(finder(), "cboSearchBy")->setCurrentIndex(by);
        in<QLineEdit>(finder(), "txtTextSearch")->setText(text);
        in<QToolButton>(finder(), "tlbbtnSearch")->click();
    }

    // The grid's row whose column col reads text; -1 when none.
    int rowOf(widgets::ListGrid* g, int col, const QString& text)
    {
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, col).trimmed() == text)
                return r;
        return -1;
    }

    // Makes the row of the window's list whose column col reads text the current one.
    void selectRow(ui::Form& f, int col, const QString& text)
    {
        auto* g = in<widgets::ListGrid>(f, "mfgrdPatient");
        ASSERT_TRUE(g);
        const int r = rowOf(g, col, text);
        ASSERT_GT(r, 0) << text.toStdString();
        g->setRow(r);
    }

    // In the open finder, the clerk types an admission number, Enter, picks its row and Process.
    void processAdmission(const QString& admission)
    {
        in<QComboBox>(finder(), "cboSearchBy")->setCurrentIndex(1);
        auto* text = in<QLineEdit>(finder(), "txtTextSearch");
        text->setFocus();
        QTest::keyClicks(text, admission);
        QTest::keyClick(text, Qt::Key_Return);
        selectRow(finder(), 1, admission);
        in<QPushButton>(finder(), "cmdProcess")->click();
    }
};

}  // namespace findertest
