#include "exams/dobutamine/clsDobutamine.h"

#include "hospitaldb/cardio_exams.h"

namespace {

// The table's columns in the save's order; the record declares PMHR70 first.
std::vector<exams::ExamField> dobutamineFields()
{
    const QStringList& columns = hospitaldb::dobutamineTable().columns;
    const int pmhr70 = int(columns.indexOf("PMHR70"));
    std::vector<exams::ExamField> fields{{"PMHR70", pmhr70}};
    for (int i = 0; i < columns.size(); ++i)
        if (i != pmhr70)
            fields.push_back({columns[i], i});
    return fields;
}

}  // namespace

clsDobutamine::clsDobutamine()
    : ExamRecord("Cardio.." + hospitaldb::dobutamineTable().table, hospitaldb::dobutamineTable().procedure, dobutamineFields())
{
}
