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

    QN_EXAM_RUN(RiskRemarks, 0)
    QN_EXAM_FIELD(Clot, 8)
    QN_EXAM_FIELD(CavaFlow, 9)
    QN_EXAM_FIELD(RequestNum, 10)
    QN_EXAM_FIELD(FileNum, 11)
    QN_EXAM_FIELD(TapeNum, 12)
    QN_EXAM_FIELD(DateExam, 13)
    QN_EXAM_FIELD(PatAge, 14)
    QN_EXAM_FIELD(DateOfBirth, 15)
    QN_EXAM_FIELD(ReferralSource, 16)
    QN_EXAM_RUN(RightIndic, 17)
    QN_EXAM_RUN(LeftIndic, 30)
    QN_EXAM_FIELD(IndicationDate, 43)
    QN_EXAM_FIELD(IndicationCatNo, 44)
    QN_EXAM_RUN(RiskFactor, 45)
    QN_EXAM_RUN(PulsesRight, 53)
    QN_EXAM_RUN(PulsesLeft, 59)
    QN_EXAM_FIELD(Results, 65)
    QN_EXAM_FIELD(DuplexFindings, 66)
    QN_EXAM_RUN(RightSphon, 67)
    QN_EXAM_RUN(RightPhasic, 77)
    QN_EXAM_RUN(RightAugmented, 87)
    QN_EXAM_RUN(RightReflux, 97)
    QN_EXAM_RUN(RightCompre, 107)
    QN_EXAM_RUN(RightClot, 117)
    QN_EXAM_RUN(LeftSphon, 127)
    QN_EXAM_RUN(LeftPhasic, 137)
    QN_EXAM_RUN(LeftAugmented, 147)
    QN_EXAM_RUN(LeftReflux, 157)
    QN_EXAM_RUN(LeftCompre, 167)
    QN_EXAM_RUN(LeftClot, 177)
    QN_EXAM_FIELD(DateUpdate, 187)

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
