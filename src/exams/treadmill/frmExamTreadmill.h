#pragma once
// The treadmill exercise test result window (form type "E"), under one protocol, its Options:
// 1 Bruce, 2 Modified Bruce, 3 Low Performance, 4 For Elderly. Below the header, the tabs: the
// clinical details and resting ECG with the target heart rates, the stage grid of the protocol
// (the other protocols' tabs stay hidden), and the summary with the interpretation.
//
// Each protocol's result moves between the controls and its record through one binding table:
// the header and details, the protocol's stage rows column by column, the summary and target
// heart rates (the elderly record names three summary fields its own way and adds the test type).
// The base's ShowExamRecord and Save_Heart go through the table of Options; Load_Bruce …
// Load_NewRecordElderly are the same loop for one protocol.
#include "exams/common/frmExamBase.h"
#include "platform/session.h"

class QTabWidget;
namespace widgets { class GridEntry; }
namespace exams { class TreadmillRecord; }

class frmExamTreadmill : public exams::frmExamBase {
    Q_OBJECT
public:
    frmExamTreadmill();
    // The window the protocol dialog opens.
    static frmExamTreadmill& Default() { return session::instance<frmExamTreadmill>(); }

    static constexpr int kBruce = 1, kModBruce = 2, kLowPerformance = 3, kElderly = 4;
    // The protocol, set by the opener before the window shows.
    int Options = 0;

    // The saved record of the protocol into the controls (nothing changes when the request has
    // none), and the controls into the record before its save.
    void Load_Bruce();
    void Load_NewRecordBruce();
    void Load_ModBruce();
    void Load_NewRecordModBruce();
    void Load_LowPerformance();
    void Load_NewRecordLowPerformance();
    void Load_Elderly();
    void Load_NewRecordElderly();

    // The protocol's record (the Bruce one for a number that names none).
    static exams::TreadmillRecord& recordOf(int options);

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    // The rows' bindings, then the stage cells and the age taken at the save.
    std::vector<exams::Binding> bindings() override;
    void Form_Load() override;

    // The four stage grids: rows, header, row labels, row heights and alignment.
    void InitProtocolGrids();

    // Saving, verification and printing: the protocol's report and log book value 13, Enter's
    // own reader lookup, the keys, and Verify without a save.
    QString reportFile() const override;
    QString logBookTreadmillType() const override { return QString::number(Options); }
    std::vector<exams::KeyRule> keys() override;

private:
    QTabWidget* tabs() const;
    widgets::GridEntry* gridOf(int options) const;
    // The binding table of a protocol; empty for a number that names none.
    std::vector<exams::Binding> bindingsOf(int options);
    void load(int options);
    void fill(int options);
};
