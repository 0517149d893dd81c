/*
 * Ties the venous record to its table, found by name.
 */
#include "exams/venous/clsVenousLower.h"

#include "hospitaldb/cardio_exams.h"

clsVenousLower::clsVenousLower() : ExamRecord(hospitaldb::examRecordTable("tbHrt_ExamVenousLower")) {}
