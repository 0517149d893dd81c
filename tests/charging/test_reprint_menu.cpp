// The main window's File Maintenance entry opens the charge slip reprinting window, ready for a
// patient type and a number.
#include <QComboBox>
#include <QLineEdit>

#include "charging/frmRePrinting.h"
#include "patients/patients_test.h"

namespace {

class ReprintMenu : public patientstest::PatientsFixture {};

TEST_F(ReprintMenu, TheMenuEntryOpensTheWindowWithTheTypeListAndTheNumberBoxUsable)
{
    load(patientstest::at(9, 5, 0));
    menu("mnuReprintCharge");
    frmRePrinting& f = frmRePrinting::Default();
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.window()->windowTitle(), "Re-Printing of ChargeSlip");
    EXPECT_EQ(f.window()->findChild<QComboBox*>("cboPatientType")->currentText(), "Inpatient");
    EXPECT_TRUE(f.window()->findChild<QComboBox*>("cboPatientType")->isEnabled());
    EXPECT_TRUE(f.window()->findChild<QLineEdit*>("txtRequestEntry_0")->isEnabled());
    f.Unload();
}

}  // namespace
