#pragma once
// A binding table: which control of a window shows which field of its exam record, and how the
// control gives and takes the field's text. Copying the controls into the record before a save
// and the record into the controls after a search is one loop over the table each way.
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;
namespace widgets {
class DateTimePicker;
class GridEntry;
class MaskedEdit;
}

namespace exams {

class ExamRecord;

// One row of a binding table: a record field and how its control gives and takes the text.
struct Binding {
    QString field;
    QWidget* control = nullptr;  // nullptr for a field no control shows (getter and setter only)
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

Binding text(const QString& field, QLineEdit* box);
Binding multiLine(const QString& field, QPlainTextEdit* box);
// A rich-text box stored as its plain text: no formatting is kept.
Binding multiLine(const QString& field, QTextEdit* box);
// The box's rich text as it is stored (RTF-like markup is kept as the box's HTML).
Binding richText(const QString& field, QTextEdit* box);
// "0" or "1"; shown as the stored text's whole number (anything but 0 is checked).
Binding checkBox(const QString& field, QCheckBox* box);
// The box's state number: "0" clear, "1" ticked, "2" greyed; any other stored text a clear box.
Binding checkState(const QString& field, QCheckBox* box);
// "0" or "1"; ticked only by a stored "1".
Binding tick(const QString& field, QCheckBox* box);
// The masked box's whole text (blanks and fixed characters included), loaded as stored.
Binding masked(const QString& field, widgets::MaskedEdit* box);
// "MM/dd/yyyy hh:mm:ss AM"; a stored text that is no date leaves the picker as it was.
Binding picker(const QString& field, widgets::DateTimePicker* box);
Binding caption(const QString& field, QLabel* label);
// One cell of a result grid, read and written through TextMatrix.
Binding cell(const QString& field, widgets::GridEntry* grid, int row, int col);
Binding custom(const QString& field, std::function<QString()> get, std::function<void(const QString&)> set);

// The controls into the record (FillExamRecord), and the record into the controls (ShowExamRecord).
void fillRecord(ExamRecord& record, const std::vector<Binding>& bindings);
void showRecord(const ExamRecord& record, const std::vector<Binding>& bindings);

}  // namespace exams
