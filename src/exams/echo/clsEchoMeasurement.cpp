#include "exams/echo/clsEchoMeasurement.h"

#include "hospitaldb/cardio_exams.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/ui/connect.h"

clsEchoMeasurement::clsEchoMeasurement() : ExamRecord(hospitaldb::examRecordTable("tbHrt_EchoPartnerMeasurement")) {}

bool clsEchoMeasurement::SaveECHOMeasurement()
{
    // Inside a result window's save the failure fails that whole save.
    if (modHeartStart::gConnection().inTransaction()) {
        save();
        return true;
    }
    // Logged, and told as "Error : " and the description.
    return ui::runGuarded([this] { save(); });
}
