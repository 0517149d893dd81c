#pragma once
// The two upper-limb duplex results of one request: the upper-limb arterial duplex scan
// (clsArterialUpper, Cardio..tbHrt_ExamArterialUpper) and the arteriovenous fistula duplex scan
// (clsArterioFistula, Cardio..tbHrt_ExamArterioFistula). Both carry the same 96 typed texts in
// the same order, each used through its own program-wide instance (gArterialUpper,
// gArterioFistula). The seven risk remarks come first in the record and are saved last (values
// 90 to 96); the check boxes are "0"/"1", the previous-scan date its box's text.
#include "exams/common/exam_record.h"
#include "hospitaldb/cardio_exams.h"
#include "platform/session.h"

namespace exams {

class UpperLimbDuplexRecord : public ExamRecord {
public:
    // The indication rows, the risk factors, the pulse columns and the arteries of the findings.
    static constexpr int kIndications = 12;
    static constexpr int kRiskFactors = 7;
    static constexpr int kPulses = 3;
    static constexpr int kArteries = 5;

    QN_DUPLEX_LEADING_FIELDS
    QN_EXAM_RUN(PulsesLeft)
    QN_EXAM_RUN(RVelocity)
    QN_EXAM_RUN(RReversal)
    QN_EXAM_RUN(RPlaque)
    QN_EXAM_RUN(RStenosis)
    QN_EXAM_RUN(LVelocity)
    QN_EXAM_RUN(LReversal)
    QN_EXAM_RUN(LPlaque)
    QN_EXAM_RUN(LStenosis)
    QN_EXAM_FIELD(RightConclusion)
    QN_EXAM_FIELD(LeftConclusion)
    QN_EXAM_FIELD(DateUpdate)

protected:
    explicit UpperLimbDuplexRecord(hospitaldb::UpperLimbDuplex kind);
};

}  // namespace exams

class clsArterialUpper : public exams::UpperLimbDuplexRecord {
public:
    clsArterialUpper();
    // Adds or replaces the request's row, inside the caller's transaction; throws on failure, so
    // the whole result save fails.
    void SaveArterialUpper() { save(); }
    // True when the request's row (its number trimmed) exists; the fields then hold it, else they
    // are all empty.
    bool SearchArterialUpper(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

class clsArterioFistula : public exams::UpperLimbDuplexRecord {
public:
    clsArterioFistula();
    void SaveArterioFistula() { save(); }
    bool SearchArterioFistula(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsArterialUpper& gArterialUpper() { return session::instance<clsArterialUpper>(); }
inline clsArterioFistula& gArterioFistula() { return session::instance<clsArterioFistula>(); }
}  // namespace modHeartStart
