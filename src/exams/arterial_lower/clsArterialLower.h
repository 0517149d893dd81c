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

    QN_DUPLEX_LEADING_FIELDS
    QN_EXAM_RUN(PulsesLeft)
    QN_EXAM_FIELD(Results)
    QN_EXAM_FIELD(RightResting)
    QN_EXAM_FIELD(RightPostStress)
    QN_EXAM_FIELD(LeftResting)
    QN_EXAM_FIELD(LeftPostStress)
    QN_EXAM_RUN(RAmplitude)
    QN_EXAM_RUN(RNotch)
    QN_EXAM_RUN(RPressure)
    QN_EXAM_RUN(LAmplitude)
    QN_EXAM_RUN(LNotch)
    QN_EXAM_RUN(LPressure)
    QN_EXAM_FIELD(ExerciseSymptoms)
    QN_EXAM_FIELD(DuplexFindings)
    QN_EXAM_RUN(Aorta)
    QN_EXAM_RUN(RightVelocity)
    QN_EXAM_RUN(RightReversal)
    QN_EXAM_RUN(RightPlaque)
    QN_EXAM_RUN(RightStenosis)
    QN_EXAM_RUN(LeftVelocity)
    QN_EXAM_RUN(LeftReversal)
    QN_EXAM_RUN(LeftPlaque)
    QN_EXAM_RUN(LeftStenosis)
    QN_EXAM_FIELD(InterpretationR)
    QN_EXAM_FIELD(InterpretationL)
    QN_EXAM_FIELD(DateUpdate)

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
