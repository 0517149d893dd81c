/*
 * Builds the ECG record on the table description looked up by name.
 */
#include "exams/ecg/clsECG.h"

#include "hospitaldb/cardio_exams.h"

clsECG::clsECG() : ExamRecord(hospitaldb::examRecordTable("tbHrt_ExamECG")) {}
