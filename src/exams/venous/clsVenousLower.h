#pragma once
// The lower-limb venous duplex result of one request (Cardio..tbHrt_ExamVenousLower), used
// through one program-wide instance, gVenousLower. 188 texts: the risk factor boxes as their
// state number ("0", "1", "2"), the result date as the picker's text. The record declares the
// eight risk remarks, Clot and CavaFlow first; its procedure takes them last (CavaFlow before
// Clot, values 179 to 188).
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsVenousLower : public exams::ExamRecord {
public:
    clsVenousLower();

    static constexpr int kIndications = 13;
    static constexpr int kRiskFactors = 8;
    static constexpr int kPulses = 6;
    static constexpr int kSegments = 10;  // the findings grids' columns, "Iliac" to "L.Saph"

    QN_EXAM_RUN(RiskRemarks)
    QN_EXAM_FIELD(Clot)
    QN_EXAM_FIELD(CavaFlow)
    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(TapeNum)
    QN_EXAM_FIELD(DateExam)
    QN_EXAM_FIELD(PatAge)
    QN_EXAM_FIELD(DateOfBirth)
    QN_EXAM_FIELD(ReferralSource)
    QN_EXAM_RUN(RightIndic)
    QN_EXAM_RUN(LeftIndic)
    QN_EXAM_FIELD(IndicationDate)
    QN_EXAM_FIELD(IndicationCatNo)
    QN_EXAM_RUN(RiskFactor)
    QN_EXAM_RUN(PulsesRight)
    QN_EXAM_RUN(PulsesLeft)
    QN_EXAM_FIELD(Results)
    QN_EXAM_FIELD(DuplexFindings)
    QN_EXAM_RUN(RightSphon)
    QN_EXAM_RUN(RightPhasic)
    QN_EXAM_RUN(RightAugmented)
    QN_EXAM_RUN(RightReflux)
    QN_EXAM_RUN(RightCompre)
    QN_EXAM_RUN(RightClot)
    QN_EXAM_RUN(LeftSphon)
    QN_EXAM_RUN(LeftPhasic)
    QN_EXAM_RUN(LeftAugmented)
    QN_EXAM_RUN(LeftReflux)
    QN_EXAM_RUN(LeftCompre)
    QN_EXAM_RUN(LeftClot)
    QN_EXAM_FIELD(DateUpdate)

    // Adds or replaces the request's row, inside the caller's transaction; throws on failure, so
    // the whole result save fails.
    void SaveVenousLower() { save(); }
    // True when the request's row (its number trimmed) exists; the fields then hold it, else they
    // are all empty.
    bool SearchVenousLower(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsVenousLower& gVenousLower() { return session::instance<clsVenousLower>(); }
}  // namespace modHeartStart
