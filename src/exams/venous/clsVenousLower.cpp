#include "exams/venous/clsVenousLower.h"

#include "hospitaldb/cardio_exams.h"

namespace {

// The table's columns in the record's order: the risk remarks, Clot and CavaFlow, saved last,
// declared first.
std::vector<exams::ExamField> venousLowerFields()
{
    const QStringList saved = hospitaldb::venousLowerColumns();
    const int remarks = clsVenousLower::kRiskFactors;
    const int clot = int(saved.indexOf("Clot"));
    const int cavaFlow = int(saved.indexOf("CavaFlow"));
    std::vector<exams::ExamField> fields;
    for (int p = int(saved.size()) - remarks; p < saved.size(); ++p)
        fields.push_back({saved[p], p});
    fields.push_back({saved[clot], clot});
    fields.push_back({saved[cavaFlow], cavaFlow});
    for (int p = 0; p < cavaFlow; ++p)
        fields.push_back({saved[p], p});
    return fields;
}

}  // namespace

clsVenousLower::clsVenousLower()
    : ExamRecord("Cardio..tbHrt_ExamVenousLower", "Cardio..sp_HrtExamVenousLower", venousLowerFields())
{
}
