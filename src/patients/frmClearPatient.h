#pragma once
// One discharge notice and the section's clearance of its admission. The caller sets IdNum and
// shows the window modally. A notice already cleared opens read-only; with no notice loaded
// there is nothing to clear, so Save stays disabled.
#include <QString>

#include "platform/ui/form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmClearPatient : public ui::Form {
    Q_OBJECT
public:
    frmClearPatient();
    static frmClearPatient& Default() { return session::instance<frmClearPatient>(); }

    QString IdNum;

    // The most the clearance remarks take.
    static constexpr int kRemarksLength = 30;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;

private slots:
    void cmdSave_Click();
    void cmdIgnore_Click();
    void txtClearRemarks_Change();

private:
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNo = nullptr;
    QLineEdit* txtAdmNo = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QLineEdit* txtNoticeDate = nullptr;
    QLineEdit* txtOrderDate = nullptr;
    QLineEdit* txtDischargeNurse = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QLineEdit* txtClearedBy = nullptr;
    QLineEdit* txtClearDate = nullptr;
    QPlainTextEdit* txtClearRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
};
