#pragma once
// "List of Patients ": the section's charged requests that wait for their result, and in
// request-cancellation mode every request that may still be revoked. Process opens the result
// window of the request's exam form type, or the revocation window. Each mode has its own list,
// so the two can be open together and neither stands in for the other.
#include <QString>

#include "results/search_list.h"

class frmResultEntry : public results::SearchList {
    Q_OBJECT
public:
    enum class Mode { Results, Cancellation };
    explicit frmResultEntry(Mode mode = Mode::Results);
    // Result Entry's list.
    static frmResultEntry& Default() { return session::instance<frmResultEntry>(); }
    // Request Cancellation's list.
    static frmResultEntry& Cancellation();
    Mode mode() const { return m_mode; }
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
    bool cancelMode() const { return m_mode == Mode::Cancellation; }
    // A request resulted ("W") leaves the pending list: its row (row of the grid, while it still
    // holds the request) is dropped; false while the request is not resulted.
    bool dropResulted(int row, const QString& requestNum);

    const Mode m_mode;
};
