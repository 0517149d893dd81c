#pragma once
// Re-printing of a charge slip: the clerk finds an in-patient's admission or an out-patient's
// registration, picks one of its charge slips from the list and prints it again from this
// workstation's temporary rows, on the slip file the slip was first printed on.
#include <QString>
#include <array>

#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace widgets { class ListGrid; }

class frmRePrinting : public ui::Form {
    Q_OBJECT
public:
    frmRePrinting();
    static frmRePrinting& Default() { return session::instance<frmRePrinting>(); }
    bool isMdiChild() const override { return true; }

    // The slip file a slip is printed on: the in-patient slip, or for an out-patient the fund
    // company's slip or the other one, as Save and Print chose it.
    static QString SlipFile(bool inPatient, bool withFundCompany);

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cboPatientType_Click();
    void cmdBrowse_Click();
    void cmdRePrint_Click();
    void cmdCancel_Click();
    void grdInput_Click();

private:
    void Enable_Search();
    void Search_Patient(const QString& text);
    void showPatient();
    void clearPatient();

    QComboBox* cboPatientType = nullptr;
    std::array<QLineEdit*, 1> txtRequestEntry{};
    QPushButton* cmdBrowse = nullptr;
    // 0 hospital number, 1 status, 2 age, 3 doctor, 4 room, 5 name, 6 account, 7 birth date,
    // 8 date requested, 9 sex.
    std::array<QLabel*, 10> lblRequestEntry{};
    QLineEdit* txtRemarks = nullptr;
    widgets::ListGrid* grdInput = nullptr;
    QPushButton* cmdRePrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QString m_shownIdNum;  // the admission of the patient the boxes show
};
