#pragma once
// "Treadmill Options": the protocol of a pending treadmill test. Select opens the program-wide
// treadmill window under the chosen protocol with the request the pending list handed over, and
// the dialog closes when that window closes; Cancel opens nothing.
#include <array>

#include "platform/ui/form.h"

class QPushButton;
class QRadioButton;

class frmExamTreadmillOptions : public ui::Form {
    Q_OBJECT
public:
    frmExamTreadmillOptions();

    // Handed on to the treadmill window.
    bool ShowRecord = false;
    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;

private slots:
    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    // Bruce, Modified Bruce, Low Performance, For Elderly: Options 1 to 4.
    std::array<QRadioButton*, 4> optTreadmill{};
    QPushButton *cmdSelect = nullptr, *cmdCancel = nullptr;
};
