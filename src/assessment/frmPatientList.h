#pragma once
// "Patient List ( IN-PATIENT )": the modal pick window of the assessment window and the consent
// form. The caller sets ListOption (2 regular patients, 3 confined patients, 4 saved consent
// forms) and SearchString, shows it modally, then reads isCancel and HospNumber. The properties
// keep their values between openings; HospNumber is written only by a choice.
#include <QString>
#include <array>

#include "platform/db/recordset.h"
#include "platform/ui/form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace widgets { class ListGrid; struct PagedSource; }

class frmPatientList : public ui::Form {
    Q_OBJECT
public:
    frmPatientList();
    static frmPatientList& Default() { return session::instance<frmPatientList>(); }

    QString SearchString;
    int ListOption = 3;
    QString HospNumber;     // the chosen row's column 0 when numeric, else its column 1
    bool isCancel = false;  // false only after a choice

    // Refills the list with the text and list option.
    void PatientList(const QString& strSearch, int intOption);
    // The saved consent forms whose patient name begins with the text.
    db::Recordset ConsentList(const QString& strSearch);

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void chkAuto_Click();
    void txtSearch_Change();
    void cmdSearch_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void flexMSHList_EnterCell();

private:
    bool txtSearch_KeyDown(int key);
    bool flexMSHList_KeyDown(int key);
    void highlight(bool on);
    widgets::PagedSource pagedList(const QString& strSearch, int intOption);

    std::array<QGroupBox*, 2> fraSearch{};
    QLineEdit* txtSearch = nullptr;
    QToolButton* cmdSearch = nullptr;
    widgets::ListGrid* flexMSHList = nullptr;
    QCheckBox* chkAuto = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    int m_upCount = 0;  // presses of Up on the first row before the focus returns to the search box
    int m_litRow = -1;  // the cell painted as current
    int m_litCol = -1;
};
