#pragma once
// The dobutamine stress echo result of one request (Cardio..tbHrt_Dobutamine), used through one
// program-wide instance, gDobutamine. 165 typed texts: the header values, the referring
// physician, medications and resting 2D echo, the stage grid's cells (ten findings of twelve
// stages, and the labels of stages 8, 11 and 12), the reasons for stopping, the conclusion and
// the comments; the check boxes as "0"/"1". PMHR70 comes first in the record and is the save's
// 163rd value.
#include "exams/common/exam_record.h"
#include "platform/session.h"

class clsDobutamine : public exams::ExamRecord {
public:
    clsDobutamine();

    static constexpr int kStages = 12;

    QN_EXAM_FIELD(PMHR70)
    QN_EXAM_FIELD(RequestNum)
    QN_EXAM_FIELD(FileNum)
    QN_EXAM_FIELD(DateExam)
    QN_EXAM_FIELD(Weight)
    QN_EXAM_FIELD(Height)
    QN_EXAM_FIELD(PMHR100)
    QN_EXAM_FIELD(PMHR85)
    QN_EXAM_FIELD(ReferringPhysician)
    QN_EXAM_FIELD(Medication)
    QN_EXAM_RUN(Stage)
    QN_EXAM_RUN(LADPrex)
    QN_EXAM_RUN(LADDist)
    QN_EXAM_RUN(LCX)
    QN_EXAM_RUN(RCA)
    QN_EXAM_RUN(IVRT)
    QN_EXAM_RUN(BP)
    QN_EXAM_RUN(HR)
    QN_EXAM_RUN(STDep)
    QN_EXAM_RUN(Arrhythma)
    QN_EXAM_RUN(Remarks)
    QN_EXAM_RUN(ReasonForStop)
    QN_EXAM_FIELD(Arrhythmia)
    QN_EXAM_FIELD(Others)
    QN_EXAM_FIELD(SideEffects)
    QN_EXAM_FIELD(ConcNormal)
    QN_EXAM_FIELD(ConcSubmaximal)
    QN_EXAM_FIELD(ConcIschem)
    QN_EXAM_FIELD(ConcAbnormal)
    QN_EXAM_RUN(AbUnder)
    QN_EXAM_RUN(AbUnderMI)
    QN_EXAM_RUN(AbUnderIschemia)
    QN_EXAM_FIELD(Comments)
    QN_EXAM_FIELD(TapeNo)
    QN_EXAM_FIELD(Resting2DEcho)
    QN_EXAM_FIELD(MinsExtension)

    // Adds or replaces the request's row with the 165 values, inside the caller's transaction;
    // throws on failure, so the whole result save fails.
    void SavedDobutamine() { save(); }
    // True when the request's row (its number trimmed) exists; the fields then hold it, else they
    // are all empty.
    bool SearchDobutamine(const QString& strRequestNumber2find) { return search(strRequestNumber2find); }
};

namespace modHeartStart {
inline clsDobutamine& gDobutamine() { return session::instance<clsDobutamine>(); }
}  // namespace modHeartStart
