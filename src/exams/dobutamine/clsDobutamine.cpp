/*
 * Gives the ExamRecord base the dobutamine table to work on.
 */
#include "exams/dobutamine/clsDobutamine.h"

#include "hospitaldb/cardio_exams.h"

clsDobutamine::clsDobutamine() : ExamRecord(hospitaldb::dobutamineTable()) {}
