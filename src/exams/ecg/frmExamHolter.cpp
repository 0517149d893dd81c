#include "exams/ecg/frmExamHolter.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "exams/common/exam_look.h"
#include "exams/ecg/clsHolter.h"
#include "platform/widgets/datetimepicker.h"

frmExamHolter::frmExamHolter() : frmExamBase(exams::ExamForm::of("G")) {}

exams::ExamRecord& frmExamHolter::record() { return modHeartStart::gHolter(); }

exams::ExamLayout frmExamHolter::layout() const
{
    using namespace exams;
    using K = ControlKind;
    constexpr int details = 0, unseen = 1;
    // field, kind, name, caption, page, row, column, row span, column span, width, flags, length
    ExamLayout l{"SSTab1",
            3900,
            {{"", ""}, {"", ""}},
            {{"RequestNum", K::Line, "txtRequestNum", "", 0, 0, 0, 1, 1, 0, Header},
             {"DateExam", K::Picker, "txtResultDate", "", 0, 0, 0, 1, 1, 0, Header},
             {"TapeNum", K::Line, "txtTapeNum", "Tape #", kNumberRow, 0, 0, 1, 1, 1500},
             {"FileNum", K::Line, "txtFileNumber", "File #", kNumberRow, 0, 0, 1, 1, 1500},
             {"RefferedBy", K::Line, "txtRefferedBy", "Referred By:", details, 0, 0, 1, 5},
             {"DateHookUp", K::Picker, "dtHookDate", "Hook Up Date/Time:", details, 1, 0},
             {"DateDisconnect", K::Picker, "dtDisconnectDate", "Disconnect Date/Time:", details, 1, 2},
             {"Duration", K::Line, "txtDuration", "Duration:", details, 1, 4, 1, 1, 1500},
             {"", K::Label, "lblInterpretation", "Interpretation:", details, 2, 0, 1, 6},
             {"Interpretation", K::Lines, "txtInterpretation", "", details, 3, 0, 1, 6, 0, Stretch | ScrollBar},
             // Never shown: they carry the stored indications and medication through a save.
             {"Indications", K::Lines, "txtIndications", "Indications:", unseen, 0, 0},
             {"Medications", K::Lines, "txtMedication", "Medication:", unseen, 1, 0, 1, 1, 0, 0, 75},
             {"", K::Line, "txtRoomNumber", "OP/Rm. No.:", unseen, 2, 0, 1, 1, 1300, ReadOnly | NotSaved}},
            // The hook-up time is saved from the hook-up picker; the update date is the table's.
            {"TimeHook", "DateUpdate"},
            "frameDetails"};
    // The second page stands in tabs inside the frame that are never shown.
    l.hiddenTabs = true;
    return l;
}

void frmExamHolter::addSpecialWidgets(const std::vector<QGridLayout*>&)
{
    // Yellow captions on a blue panel.
    exams::look::fill(control("frameDetails"), exams::look::kNavy, exams::look::kCaption);
}

std::vector<exams::Binding> frmExamHolter::bindings()
{
    std::vector<exams::Binding> b = frmExamBase::bindings();
    // The hook-up time is the hook-up picker's text again; no box shows it.
    const auto hookUp = std::find_if(b.begin(), b.end(), [](const exams::Binding& x) { return x.field == "DateHookUp"; });
    b.push_back(exams::custom("TimeHook", hookUp->get, [](const QString&) {}));
    return b;
}

void frmExamHolter::beforeHeader()
{
    // The phone box lies below the header's edge: filled at opening, never seen.
    txtPhoneNum->setVisible(false);
    window()->findChild<QLabel*>("txtPhoneNum_Label")->setVisible(false);
    // The reader's name takes typing here; what is typed is kept nowhere.
    txtReader->setReadOnly(false);
    const QDateTime now = QDateTime::currentDateTime();
    control<widgets::DateTimePicker>("dtHookDate")->setValue(now);
    control<widgets::DateTimePicker>("dtDisconnectDate")->setValue(now);
}

void frmExamHolter::afterHeader(bool found)
{
    (void)found;
    control<QLineEdit>("txtRoomNumber")->setText(txtRoom->text());
    // The disconnect picker keeps the time of opening unless the saved row holds a date: no
    // Holter row, or an empty stored date, shows and saves that time.
}
