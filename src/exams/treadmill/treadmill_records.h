#pragma once
// The four treadmill protocol records (Bruce, Modified Bruce, Low Performance, For Elderly), each
// the fields of its protocol's table in the save procedure's order and used through one
// program-wide instance (gTreadmillBruce …). The records differ in their stage rows, the elderly
// test type and the summary; their fields keep the program's spellings, the Modified Bruce
// target heart rates too, whose columns are spelled TargetHR100, TargetHR85 and TargetHR70 (the
// table's declaration names them).
#include "exams/common/exam_record.h"
#include "hospitaldb/cardio_exams.h"
#include "platform/session.h"

namespace exams {

// What the four records share.
class TreadmillRecord : public ExamRecord {
public:
    explicit TreadmillRecord(hospitaldb::TreadmillProtocol protocol);

    QN_EXAM_FIELD(TagetHR100)
    QN_EXAM_FIELD(TagetHR85)
    QN_EXAM_FIELD(TagetHR70)
    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(DateExam)
    QN_EXAM_FIELD(RefferedBy)
    QN_EXAM_FIELD(ClinicalImpression)
    QN_EXAM_FIELD(CardiacFindings)
    QN_EXAM_FIELD(AgeTake)
    QN_EXAM_FIELD(Medications)
    QN_EXAM_FIELD(InfoDesired)
    QN_EXAM_FIELD(RestNormal)
    QN_EXAM_FIELD(RestAbnormal)
    QN_EXAM_FIELD(RestNonSpecify)
    QN_EXAM_FIELD(Abnormal)
    QN_EXAM_FIELD(NonSpecific)
    QN_EXAM_FIELD(Rest1)
    QN_EXAM_FIELD(Rest2)
    // Stage row n (1 for rest) of the protocol's grid: HRBPM(n), setHRBPM(n, text) …
    QN_EXAM_RUN(HRBPM)
    QN_EXAM_RUN(STLevel)
    QN_EXAM_RUN(BPmmhg)
    QN_EXAM_RUN(Comments)
    QN_EXAM_FIELD(ExerciseDuration)
    QN_EXAM_FIELD(ExerciseMin)
    QN_EXAM_FIELD(PercentPMHR)
    QN_EXAM_FIELD(Interpretation)
    QN_EXAM_FIELD(DateUpdate)

    // Adds or replaces the request's row, inside the caller's transaction; throws on failure.
    void SaveTreadmill() { save(); }
    // True when the request's row exists; the fields then hold it, else they are all empty.
    bool SearchTreadmill(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

// The summary of the Bruce, Modified Bruce and Low Performance records.
class TreadmillWorkloadRecord : public TreadmillRecord {
public:
    using TreadmillRecord::TreadmillRecord;

    QN_EXAM_FIELD(Achieved)
    QN_EXAM_FIELD(MaxHR)
    QN_EXAM_FIELD(ReasonForStopping)
};

}  // namespace exams

class clsTreadmillBruce : public exams::TreadmillWorkloadRecord {
public:
    clsTreadmillBruce() : TreadmillWorkloadRecord(hospitaldb::TreadmillProtocol::Bruce) {}
};

class clsTreadmillModBruce : public exams::TreadmillWorkloadRecord {
public:
    clsTreadmillModBruce() : TreadmillWorkloadRecord(hospitaldb::TreadmillProtocol::ModBruce) {}
};

class clsTreadmillLowPerf : public exams::TreadmillWorkloadRecord {
public:
    clsTreadmillLowPerf() : TreadmillWorkloadRecord(hospitaldb::TreadmillProtocol::LowPerf) {}
};

class clsTreadmillElderly : public exams::TreadmillRecord {
public:
    clsTreadmillElderly() : TreadmillRecord(hospitaldb::TreadmillProtocol::Elderly) {}

    QN_EXAM_FIELD(TypeMaximal)
    QN_EXAM_FIELD(TypeSubMaximal)
    QN_EXAM_FIELD(ReasonForStop)
    QN_EXAM_FIELD(AMPHR)
    QN_EXAM_FIELD(MAXPHR)
    QN_EXAM_FIELD(ExerciseSec)
    QN_EXAM_FIELD(Workload)
    QN_EXAM_FIELD(METS)
    QN_EXAM_FIELD(VO2)
};

namespace modHeartStart {
inline clsTreadmillBruce& gTreadmillBruce() { return session::instance<clsTreadmillBruce>(); }
inline clsTreadmillModBruce& gTreadmillModBruce() { return session::instance<clsTreadmillModBruce>(); }
inline clsTreadmillLowPerf& gTreadmillLowPerf() { return session::instance<clsTreadmillLowPerf>(); }
inline clsTreadmillElderly& gTreadmillElderly() { return session::instance<clsTreadmillElderly>(); }
}  // namespace modHeartStart
