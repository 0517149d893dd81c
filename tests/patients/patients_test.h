#pragma once
// The section's patient windows on the demo hospital, with CLERK1 signed on and the components
// start-up makes; values read back from the database by one statement.
#include <QAction>
#include <functional>
#include <QLineEdit>
#include <QPushButton>

#include "components/quiltor/clsPatientSearch.h"
#include "components/sennavic/clscodesearch.h"
#include "shell/mainwindow_test.h"
#include "common/pick_window_driver.h"
#include "platform/ui/msgbox.h"
#include "platform/session_state.h"
#include "platform/ui/script.h"

namespace patientstest {

using mainwindowtest::at;

class PatientsFixture : public mainwindowtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        auto& s = modHeartStart::state();
        s.gCodeSearch->Connection = s.gConnection;
        s.gCodeSearch->SearchMode = true;
        s.gPatientSearch = std::make_shared<Quiltor::clsPatientSearch>();
        ASSERT_TRUE(s.gPatientSearch->InitConnection(s.gConnection, "QNAPPSRV01"));
        s.gAdmission = s.gPatientSearch->Admission();
        s.gCompanyName = "Santa Quarnelle Medical Center";
        s.gCompanyAddress = "1187 Rizal Avenue, Barangay San Roque, Quezon City";
        s.gCompanyTin = "004-582-117-000";
    }

    // The one value of a statement, as text ("" when no row).
    QString scalar(const QString& sql, const db::Params& p = {})
    {
        const db::Recordset rs = conn().query(sql, p);
        return rs.RecordCount() ? rs.text(0, 0) : QString();
    }

    // The hidden entry chosen as the window's design showed it; drive() must close the window.
    // The one script of the test is handed on: the windows the form opens are queued on it.
    template <class F>
    void openFrom(const char* entry, const std::function<void(F&, ui::testing::Script&)>& drive)
    {
        if (!mdiMainMenu::Default().isLoaded())
            load(patientstest::at(9, 5, 0));
        auto* a = control<QAction>(entry);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->isVisible());  // the load hid it
        a->setVisible(true);
        ui::testing::Script script;
        script.onModal<F>([&](F& f) {
            picktest::showActive(f);
            drive(f, script);
            EXPECT_FALSE(f.isLoaded());
        });
        a->trigger();
    }

    // Triggers an entry of the main window's menus.
    void menu(const char* name)
    {
        auto* a = control<QAction>(name);
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
};

}  // namespace patientstest
