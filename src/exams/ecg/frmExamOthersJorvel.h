#pragma once
// The result window of an examination with no window of its own: the exam's name as its title,
// the file and tape numbers, the reader's title picked or typed, and the interpretation typed in
// a rich-text box and stored as plain text. It writes the section's log book row, logged with
// the letter that row (a first result: the master row) holds, and verifies without saving.
#include <QLabel>

#include "exams/common/frmExamBase.h"

class frmExamOthersJorvel : public exams::frmExamBase {
    Q_OBJECT
public:
    frmExamOthersJorvel();

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    std::vector<exams::Binding> bindings() override;
    void beforeHeader() override;
    void afterHeader(bool found) override;
    QString viewerCaption() const override;

private:
    // The exam's name over the interpretation, the window's title.
    QLabel* examName() const { return control<QLabel>("lblExamname"); }
};
