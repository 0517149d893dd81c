#pragma once
// The Holter result of one request (Cardio..tbHrt_ExamHolter), used through one program-wide
// instance, gHolter. The duration is typed text, never derived from the two dates. The save
// procedure takes the fields in the class's order with the first, DateDisconnect, moved last.
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsHolter : public exams::ExamRecord {
public:
    clsHolter();

    QN_EXAM_FIELD(DateDisconnect)
    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(TapeNum)
    QN_EXAM_FIELD(DateExam)
    QN_EXAM_FIELD(DateHookUp)
    QN_EXAM_FIELD(RefferedBy)
    QN_EXAM_FIELD(TimeHook)
    QN_EXAM_FIELD(Indications)
    QN_EXAM_FIELD(Duration)
    QN_EXAM_FIELD(Medications)
    QN_EXAM_FIELD(Interpretation)
    QN_EXAM_FIELD(DateUpdate)

    // Adds or replaces the request's row, inside the caller's transaction; throws on failure.
    void SaveHolter() { save(); }
    // True when the request's row exists; the fields then hold it, else they are all empty.
    bool SearchHolter(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsHolter& gHolter() { return session::instance<clsHolter>(); }
}  // namespace modHeartStart
