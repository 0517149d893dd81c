#pragma once
// The nurse communication list ("Communication File"): the ward requests no one has taken over
// yet. Choose takes one over into in-patient request entry or out-patient charge entry, with
// the requested exams on the grid; Revoke revokes it. The window closes itself when no request
// is left.
//
// Columns read: 0 admission, 3 room, 8 patient type, 10 ward request number.
#include "platform/ui/form.h"

class QPushButton;
namespace widgets { class ListGrid; }

class frmCommunication : public ui::Form {
    Q_OBJECT
public:
    frmCommunication();
    static frmCommunication& Default() { return session::instance<frmCommunication>(); }
    bool isMdiChild() const override { return true; }

    // Null while the window is not loaded.
    widgets::ListGrid* mfgrdPatient = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;

private slots:
    void cmdRefresh_Click();
    void cmdRevoke_Click();
    void cmdChoose_Click();
    void cmdCancel_Click();

private:
    // The list again; no request left closes the window. False when it closed.
    bool Refresh();
    // The current row's text of a column, trimmed; "" without a row.
    QString cell(int col) const;
};
