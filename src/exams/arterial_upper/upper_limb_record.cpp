#include "exams/arterial_upper/upper_limb_record.h"

namespace exams {

namespace {

// The table's columns as fields: the risk remarks, the procedure's last values, come first.
std::vector<ExamField> fieldsOf(const hospitaldb::ExamRecordTable& t)
{
    const int remarks = UpperLimbDuplexRecord::kRiskFactors;
    const int count = int(t.columns.size());
    std::vector<ExamField> fields;
    for (int i = count - remarks; i < count; ++i)
        fields.push_back({t.columns[i], i});
    for (int i = 0; i < count - remarks; ++i)
        fields.push_back({t.columns[i], i});
    return fields;
}

}  // namespace

UpperLimbDuplexRecord::UpperLimbDuplexRecord(hospitaldb::UpperLimbDuplex kind)
    : ExamRecord("Cardio.." + hospitaldb::upperLimbDuplexTable(kind).table, hospitaldb::upperLimbDuplexTable(kind).procedure,
                 fieldsOf(hospitaldb::upperLimbDuplexTable(kind)))
{
}

}  // namespace exams

clsArterialUpper::clsArterialUpper() : UpperLimbDuplexRecord(hospitaldb::UpperLimbDuplex::ArterialUpper) {}

clsArterioFistula::clsArterioFistula() : UpperLimbDuplexRecord(hospitaldb::UpperLimbDuplex::ArterioFistula) {}
