#pragma once
// The result of an examination with no window of its own (Cardio..tbHrt_ExamOthers), used
// through one program-wide instance, gOtherExam: the exam's name, file and tape numbers, the
// result date and the interpretation as plain text.
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsOtherExam : public exams::ExamRecord {
public:
    clsOtherExam();

    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(TapeNum)
    QN_EXAM_FIELD(DateExam)
    QN_EXAM_FIELD(ExamID)
    QN_EXAM_FIELD(ExamName)
    QN_EXAM_FIELD(Interpretation)
    QN_EXAM_FIELD(DateUpdate)

    // Adds or replaces the request's row, inside the caller's transaction; throws on failure.
    void SaveOtherExam() { save(); }
    // True when the request's row exists; the fields then hold it, else they are all empty.
    bool SearchOtherExam(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsOtherExam& gOtherExam() { return session::instance<clsOtherExam>(); }
}  // namespace modHeartStart
