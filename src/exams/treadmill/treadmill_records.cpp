/*
 * Binds each treadmill record to the table of its protocol.
 */
#include "exams/treadmill/treadmill_records.h"

namespace exams {

TreadmillRecord::TreadmillRecord(hospitaldb::TreadmillProtocol protocol) : ExamRecord(hospitaldb::treadmillTable(protocol)) {}

}  // namespace exams
