#pragma once
// The stress echo result of one request (Cardio..tbHrt_ExamStressEcho), used through one
// program-wide instance, gStressEcho: 95 typed texts, the check boxes as "0"/"1", the wall-motion
// grid as 32 cells (four views by the eight territories, resting then post exercise). The class
// declares the four risk kinds Option1 … Option4 and the arrhythmia found (ArrPresent) first;
// the save sends ArrPresent 91st and the risk kinds last, each as "1" or "0".
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsStressEcho : public exams::ExamRecord {
public:
    clsStressEcho();

    // The wall-motion views, in the grid's row order, and the cells of each.
    static constexpr int kViews = 4;
    static constexpr int kTerritories = 8;

    QN_EXAM_RUN(Option)  // Option(1) … Option(4)
    QN_EXAM_FIELD(ArrPresent)
    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(TapeNum)
    QN_EXAM_FIELD(DateExam)
    QN_EXAM_FIELD(Age)
    QN_EXAM_FIELD(TelNum)
    QN_EXAM_FIELD(RefferingPhysician)
    QN_EXAM_FIELD(Medications)
    QN_EXAM_FIELD(Protocol)
    QN_EXAM_FIELD(METS)
    QN_EXAM_FIELD(PMHR)
    QN_EXAM_FIELD(DblProduct1)
    QN_EXAM_FIELD(DblProduct2)
    QN_EXAM_FIELD(ChestPlain1)
    QN_EXAM_FIELD(ChestPlain2)
    QN_EXAM_FIELD(STDepression1)
    QN_EXAM_FIELD(STDepression2)
    QN_EXAM_FIELD(ArrHythmia1)
    QN_EXAM_FIELD(ArrHythmia2)
    QN_EXAM_FIELD(BPResponse1)
    QN_EXAM_FIELD(BPResponse2)
    QN_EXAM_FIELD(HRResponse1)
    QN_EXAM_FIELD(HRResponse2)
    QN_EXAM_FIELD(RestingBP)
    QN_EXAM_FIELD(RestingBPPeak)
    QN_EXAM_FIELD(RestingHR)
    QN_EXAM_FIELD(RestingHRPeak)
    QN_EXAM_FIELD(ReasonStopping)
    QN_EXAM_FIELD(EchoCardiographic)
    QN_EXAM_FIELD(Resting2DEcho)
    QN_EXAM_RUN(LongAxis)
    QN_EXAM_RUN(ShortAxis)
    QN_EXAM_RUN(A4Chamber)
    QN_EXAM_RUN(A2Chamber)
    QN_EXAM_FIELD(Comments)
    QN_EXAM_FIELD(Normal)
    QN_EXAM_FIELD(Abnormal)
    QN_EXAM_RUN(Lad)
    QN_EXAM_RUN(LadMi)
    QN_EXAM_RUN(LadIschemia)
    QN_EXAM_FIELD(HighRisk)
    QN_EXAM_FIELD(LowRisk)
    QN_EXAM_FIELD(DateUpdate)
    QN_EXAM_FIELD(Others)
    QN_EXAM_RUN(Conc)

    // Adds or replaces the request's row, inside the caller's transaction; throws when it fails
    // (a risk kind that reads as neither true nor false included), so the whole result save fails.
    void SaveStressEcho() { save(); }
    // True when the request's row (its number trimmed) exists; the fields then hold it, else they
    // are all empty.
    bool SearchStressEcho(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }

protected:
    QStringList sentValues() const override;
};

namespace modHeartStart {
inline clsStressEcho& gStressEcho() { return session::instance<clsStressEcho>(); }
}  // namespace modHeartStart
