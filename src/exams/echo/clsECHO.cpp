/*
 * Binds the echocardiogram record to its table; the inherited save and search do the work.
 */
#include "exams/echo/clsECHO.h"

#include "hospitaldb/cardio_exams.h"

clsECHO::clsECHO() : ExamRecord(hospitaldb::examRecordTable("tbHrt_ExamEchocardiogram")) {}
