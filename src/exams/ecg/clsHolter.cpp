/*
 * Builds the Holter record on the table description looked up by name.
 */
#include "exams/ecg/clsHolter.h"

#include "hospitaldb/cardio_exams.h"

clsHolter::clsHolter() : ExamRecord(hospitaldb::examRecordTable("tbHrt_ExamHolter")) {}
