#pragma once
// The lower-limb arterial duplex result of one request (Cardio..tbHrt_ExamArterialLower), used
// through one program-wide instance, gArterialLower. 174 typed texts: the risk factors as
// "0"/"1", the indication date as its whole masked box. The seven risk remarks come first in the
// record and are saved last (values 168 to 174). Results, DuplexFindings and DateUpdate have no
// box: only a search sets them.
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsArterialLower : public exams::ExamRecord {
public:
    clsArterialLower();

    QN_EXAM_RUN(RiskRemarks, 0)
    QN_EXAM_FIELD(RequestNum, 7)
    QN_EXAM_FIELD(FileNum, 8)
    QN_EXAM_FIELD(TapeNum, 9)
    QN_EXAM_FIELD(DateExam, 10)
    QN_EXAM_FIELD(PatAge, 11)
    QN_EXAM_FIELD(DateOfBirth, 12)
    QN_EXAM_FIELD(ReferralSource, 13)
    QN_EXAM_RUN(RightIndic, 14)
    QN_EXAM_RUN(LeftIndic, 26)
    QN_EXAM_FIELD(IndicationDate, 38)
    QN_EXAM_FIELD(IndicationCatNo, 39)
    QN_EXAM_RUN(RiskFactor, 40)
    QN_EXAM_RUN(PulsesRight, 47)
    QN_EXAM_RUN(PulsesLeft, 53)
    QN_EXAM_FIELD(Results, 59)
    QN_EXAM_FIELD(RightResting, 60)
    QN_EXAM_FIELD(RightPostStress, 61)
    QN_EXAM_FIELD(LeftResting, 62)
    QN_EXAM_FIELD(LeftPostStress, 63)
    QN_EXAM_RUN(RAmplitude, 64)
    QN_EXAM_RUN(RNotch, 70)
    QN_EXAM_RUN(RPressure, 76)
    QN_EXAM_RUN(LAmplitude, 82)
    QN_EXAM_RUN(LNotch, 88)
    QN_EXAM_RUN(LPressure, 94)
    QN_EXAM_FIELD(ExerciseSymptoms, 100)
    QN_EXAM_FIELD(DuplexFindings, 101)
    QN_EXAM_RUN(Aorta, 102)
    QN_EXAM_RUN(RightVelocity, 107)
    QN_EXAM_RUN(RightReversal, 115)
    QN_EXAM_RUN(RightPlaque, 123)
    QN_EXAM_RUN(RightStenosis, 131)
    QN_EXAM_RUN(LeftVelocity, 139)
    QN_EXAM_RUN(LeftReversal, 147)
    QN_EXAM_RUN(LeftPlaque, 155)
    QN_EXAM_RUN(LeftStenosis, 163)
    QN_EXAM_FIELD(InterpretationR, 171)
    QN_EXAM_FIELD(InterpretationL, 172)
    QN_EXAM_FIELD(DateUpdate, 173)

    // Adds or replaces the request's row, inside the caller's transaction; throws on failure, so
    // the whole result save fails.
    void SaveArterialLower() { save(); }
    // True when the request's row (its number trimmed) exists; the fields then hold it, else they
    // are all empty.
    bool SearchArterialLower(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsArterialLower& gArterialLower() { return session::instance<clsArterialLower>(); }
}  // namespace modHeartStart
