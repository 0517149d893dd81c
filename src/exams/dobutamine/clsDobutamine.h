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

    QN_EXAM_FIELD(PMHR70, 0)
    QN_EXAM_FIELD(RequestNum, 1)
    QN_EXAM_FIELD(FileNum, 2)
    QN_EXAM_FIELD(DateExam, 3)
    QN_EXAM_FIELD(Weight, 4)
    QN_EXAM_FIELD(Height, 5)
    QN_EXAM_FIELD(PMHR100, 6)
    QN_EXAM_FIELD(PMHR85, 7)
    QN_EXAM_FIELD(ReferringPhysician, 8)
    QN_EXAM_FIELD(Medication, 9)
    QN_EXAM_RUN(Stage, 10)
    QN_EXAM_RUN(LADPrex, 13)
    QN_EXAM_RUN(LADDist, 25)
    QN_EXAM_RUN(LCX, 37)
    QN_EXAM_RUN(RCA, 49)
    QN_EXAM_RUN(IVRT, 61)
    QN_EXAM_RUN(BP, 73)
    QN_EXAM_RUN(HR, 85)
    QN_EXAM_RUN(STDep, 97)
    QN_EXAM_RUN(Arrhythma, 109)
    QN_EXAM_RUN(Remarks, 121)
    QN_EXAM_RUN(ReasonForStop, 133)
    QN_EXAM_FIELD(Arrhythmia, 142)
    QN_EXAM_FIELD(Others, 143)
    QN_EXAM_FIELD(SideEffects, 144)
    QN_EXAM_FIELD(ConcNormal, 145)
    QN_EXAM_FIELD(ConcSubmaximal, 146)
    QN_EXAM_FIELD(ConcIschem, 147)
    QN_EXAM_FIELD(ConcAbnormal, 148)
    QN_EXAM_RUN(AbUnder, 149)
    QN_EXAM_RUN(AbUnderMI, 153)
    QN_EXAM_RUN(AbUnderIschemia, 157)
    QN_EXAM_FIELD(Comments, 161)
    QN_EXAM_FIELD(TapeNo, 162)
    QN_EXAM_FIELD(Resting2DEcho, 163)
    QN_EXAM_FIELD(MinsExtension, 164)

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
