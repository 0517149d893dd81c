#pragma once
// The wards' discharge notices, each marked cleared or not cleared by the section. The caller
// reads Valid and IdNum after the modal show; they keep their values until the next opening.
#include <QString>

#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class frmDischargeNotice : public ui::Form {
    Q_OBJECT
public:
    frmDischargeNotice();
    static frmDischargeNotice& Default() { return session::instance<frmDischargeNotice>(); }

    QString IdNum;
    bool Valid = false;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;

private slots:
    void cmdSelect_Click();
    void cmdClose_Click();

private:
    QTreeWidget* lvwRequest = nullptr;
    QLabel* imgClear = nullptr;
    QLabel* imgOpen = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
};

