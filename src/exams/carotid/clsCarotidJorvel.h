#pragma once
// The carotid duplex result of one request (Clinical_area..tbQuarn_ExamCarotidJorvel: the one
// exam record kept in the section database), used through one program-wide instance,
// gCarotidJorvel. 147 typed texts: the check boxes as "0"/"1", the four masked dates as their
// whole box text. The two notes Hypertension and FamilyHistory come first in the record and are
// saved last (values 146 and 147).
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsCarotidJorvel : public exams::ExamRecord {
public:
    clsCarotidJorvel();

    // The rows of the velocity table and the indications.
    static constexpr int kVelocityRows = 13;
    static constexpr int kIndications = 15;

    QN_EXAM_FIELD(Hypertension)
    QN_EXAM_FIELD(FamilyHistory)
    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(TapeNum)
    QN_EXAM_FIELD(DOB)
    QN_EXAM_FIELD(Referral)
    QN_EXAM_RUN(Indication)
    QN_EXAM_RUN(IndiComment)
    QN_EXAM_FIELD(PrevRCE)
    QN_EXAM_FIELD(PrevLCE)
    QN_EXAM_FIELD(PrevRCEDate)
    QN_EXAM_FIELD(PrevLCEDate)
    QN_EXAM_FIELD(PrevStenosis)
    QN_EXAM_FIELD(PrevStenosisDate)
    QN_EXAM_FIELD(PCSLeft)
    QN_EXAM_FIELD(PCSRight)
    QN_EXAM_FIELD(CATScan)
    QN_EXAM_FIELD(OtherData)
    QN_EXAM_FIELD(PrevScan)
    QN_EXAM_FIELD(PrevScanDate)
    QN_EXAM_FIELD(CatNo)
    QN_EXAM_FIELD(RFSmoking)
    QN_EXAM_FIELD(RFDiabetis)
    QN_EXAM_FIELD(RFHypercho)
    QN_EXAM_FIELD(RFCopd)
    QN_EXAM_FIELD(RFAngina)
    QN_EXAM_FIELD(RFHypertension)
    QN_EXAM_FIELD(RFFamilyHis)
    QN_EXAM_FIELD(RBrachialBP)
    QN_EXAM_FIELD(RBruit)
    QN_EXAM_FIELD(LBrachialBP)
    QN_EXAM_FIELD(LBruit)
    QN_EXAM_RUN(RSystole)
    QN_EXAM_RUN(RDiastole)
    QN_EXAM_RUN(RStenosis)
    QN_EXAM_RUN(LSystole)
    QN_EXAM_RUN(LDiastole)
    QN_EXAM_RUN(LStenosis)
    QN_EXAM_FIELD(RightConclusion)
    QN_EXAM_FIELD(LeftConclusion)
    QN_EXAM_FIELD(ResultDate)
    QN_EXAM_RUN(Previous)

    // Adds or replaces the request's row, inside the caller's transaction; throws on failure, so
    // the whole result save fails.
    void SaveCarotid() { save(); }
    // True when the request's row (its number trimmed) exists; the fields then hold it, else they
    // are all empty.
    bool SearchCarotid(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsCarotidJorvel& gCarotidJorvel() { return session::instance<clsCarotidJorvel>(); }
}  // namespace modHeartStart
