#pragma once
// The echocardiogram result of one request (Cardio..tbHrt_ExamEchocardiogram), used through one
// program-wide instance, gECHO. Every value is typed text; the check boxes are "0" or "1".
// The tape number is read back but not saved here: the window's own update writes it.
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsECHO : public exams::ExamRecord {
public:
    clsECHO();

    QN_EXAM_FIELD(OthersStudy)
    QN_EXAM_FIELD(Fair)
    QN_EXAM_FIELD(Good)
    QN_EXAM_FIELD(Poor)
    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(TapeNum)
    QN_EXAM_FIELD(DateExam)
    QN_EXAM_FIELD(BSA)
    QN_EXAM_FIELD(MMode)
    QN_EXAM_FIELD(Dimensional2)
    QN_EXAM_FIELD(Combined)
    QN_EXAM_FIELD(ContrastStudy)
    QN_EXAM_FIELD(ClinicalImpression)
    QN_EXAM_FIELD(CardiacFindings)
    QN_EXAM_FIELD(RhythmSinus)
    QN_EXAM_FIELD(RhythmFlb)
    QN_EXAM_FIELD(RhythmOthers)
    QN_EXAM_FIELD(HR)
    QN_EXAM_FIELD(BP)
    QN_EXAM_FIELD(InformationDesired)
    QN_EXAM_FIELD(PertinentFindings)
    QN_EXAM_FIELD(Interpretation)

    // Adds or replaces the request's row with 22 values, inside the caller's transaction; throws
    // on failure.
    void SaveECHO() { save(); }
    // True when the request's row exists; the fields then hold it, else they are all empty.
    bool SearchECHO(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsECHO& gECHO() { return session::instance<clsECHO>(); }
}  // namespace modHeartStart
