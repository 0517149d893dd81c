#pragma once
// "List of Patients ": the section's charged requests that wait for their result, and in
// request-cancellation mode (gCancelMode) every request that may still be revoked. Process opens
// the result window of the request's exam form type, or the revocation window.
#include <QString>

#include "results/search_list.h"

class frmResultEntry : public results::SearchList {
    Q_OBJECT
public:
    frmResultEntry();
    static frmResultEntry& Default() { return session::instance<frmResultEntry>(); }
    bool isMdiChild() const override { return true; }

    // Null while the window is not loaded.
    QPushButton* cmdRefresh = nullptr;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    void tlbbtnSearch_Click() override;

private slots:
    void cmdRefresh_Click();
    void cmdProcess_Click();

private:
    // The list of the present mode into the grid; false (and the grid as it was) when it is empty.
    bool LoadList();
    // A request resulted ("W") leaves the pending list: its row (row of the grid, while it still
    // holds the request) is dropped; false while the request is not resulted.
    bool dropResulted(int row, const QString& requestNum);
};
