/*
 * Builds the catch-all exam record on the table description looked up by name.
 */
#include "exams/ecg/clsOtherExam.h"

#include "hospitaldb/cardio_exams.h"

clsOtherExam::clsOtherExam() : ExamRecord(hospitaldb::examRecordTable("tbHrt_ExamOthers")) {}
