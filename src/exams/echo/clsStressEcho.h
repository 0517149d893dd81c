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

    QN_EXAM_RUN(Option, 0)  // Option(1) … Option(4)
    QN_EXAM_FIELD(ArrPresent, 4)
    QN_EXAM_FIELD(RequestNum, 5)
    QN_EXAM_FIELD(FileNum, 6)
    QN_EXAM_FIELD(TapeNum, 7)
    QN_EXAM_FIELD(DateExam, 8)
    QN_EXAM_FIELD(Age, 9)
    QN_EXAM_FIELD(TelNum, 10)
    QN_EXAM_FIELD(RefferingPhysician, 11)
    QN_EXAM_FIELD(Medications, 12)
    QN_EXAM_FIELD(Protocol, 13)
    QN_EXAM_FIELD(METS, 14)
    QN_EXAM_FIELD(PMHR, 15)
    QN_EXAM_FIELD(DblProduct1, 16)
    QN_EXAM_FIELD(DblProduct2, 17)
    QN_EXAM_FIELD(ChestPlain1, 18)
    QN_EXAM_FIELD(ChestPlain2, 19)
    QN_EXAM_FIELD(STDepression1, 20)
    QN_EXAM_FIELD(STDepression2, 21)
    QN_EXAM_FIELD(ArrHythmia1, 22)
    QN_EXAM_FIELD(ArrHythmia2, 23)
    QN_EXAM_FIELD(BPResponse1, 24)
    QN_EXAM_FIELD(BPResponse2, 25)
    QN_EXAM_FIELD(HRResponse1, 26)
    QN_EXAM_FIELD(HRResponse2, 27)
    QN_EXAM_FIELD(RestingBP, 28)
    QN_EXAM_FIELD(RestingBPPeak, 29)
    QN_EXAM_FIELD(RestingHR, 30)
    QN_EXAM_FIELD(RestingHRPeak, 31)
    QN_EXAM_FIELD(ReasonStopping, 32)
    QN_EXAM_FIELD(EchoCardiographic, 33)
    QN_EXAM_FIELD(Resting2DEcho, 34)
    QN_EXAM_RUN(LongAxis, 35)
    QN_EXAM_RUN(ShortAxis, 43)
    QN_EXAM_RUN(A4Chamber, 51)
    QN_EXAM_RUN(A2Chamber, 59)
    QN_EXAM_FIELD(Comments, 67)
    QN_EXAM_FIELD(Normal, 68)
    QN_EXAM_FIELD(Abnormal, 69)
    QN_EXAM_RUN(Lad, 70)
    QN_EXAM_RUN(LadMi, 74)
    QN_EXAM_RUN(LadIschemia, 78)
    QN_EXAM_FIELD(HighRisk, 82)
    QN_EXAM_FIELD(LowRisk, 83)
    QN_EXAM_FIELD(DateUpdate, 84)
    QN_EXAM_FIELD(Others, 85)
    QN_EXAM_RUN(Conc, 86)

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
