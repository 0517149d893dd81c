#include "exams/arterial_lower/clsArterialLower.h"

#include "hospitaldb/cardio_exams.h"

namespace {

// The table's columns in the record's order: the risk remarks, saved last, declared first.
std::vector<exams::ExamField> arterialLowerFields()
{
    const QStringList saved = hospitaldb::arterialLowerColumns();
    const int remarks = 7;
    const int first = int(saved.size()) - remarks;
    std::vector<exams::ExamField> fields;
    for (int p = first; p < saved.size(); ++p)
        fields.push_back({saved[p], p});
    for (int p = 0; p < first; ++p)
        fields.push_back({saved[p], p});
    return fields;
}

}  // namespace

clsArterialLower::clsArterialLower()
    : ExamRecord("Cardio..tbHrt_ExamArterialLower", "Cardio..sp_HrtExamArterialLower", arterialLowerFields())
{
}
