#pragma once
// The electrocardiogram result of one request (Cardio..tbHrt_ExamECG), used through one
// program-wide instance, gECG. Every measurement is typed text.
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsECG : public exams::ExamRecord {
public:
    clsECG();

    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(DateExam)
    QN_EXAM_FIELD(ClinicalImpression)
    QN_EXAM_FIELD(Medication)
    QN_EXAM_FIELD(Rate)
    QN_EXAM_FIELD(RateP_R)
    QN_EXAM_FIELD(RateQRS)
    QN_EXAM_FIELD(RateQ_T)
    QN_EXAM_FIELD(RateRange)
    QN_EXAM_FIELD(Axis)
    QN_EXAM_FIELD(AxisP)
    QN_EXAM_FIELD(AxisQRS)
    QN_EXAM_FIELD(AsisT)
    QN_EXAM_FIELD(Description)
    QN_EXAM_FIELD(Rhytm)
    QN_EXAM_FIELD(Interpretation)
    QN_EXAM_FIELD(Cardiologist)

    // Adds or replaces the request's row, inside the caller's transaction; throws on failure.
    void SaveECG() { save(); }
    // True when the request's row exists; the fields then hold it, else they are all empty.
    bool SearchECG(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsECG& gECG() { return session::instance<clsECG>(); }
}  // namespace modHeartStart
