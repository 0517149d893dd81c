// Build_File: the exam code table's tags of the section's exams (whether an exam is a cardiac
// procedure, the two professional-services report flags and the group the monthly summary adds
// up by), and the search that the tagging window lists them with.
#include "hospitaldb/procedure_values.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/text.h"

namespace hospitaldb::tables {

using db::schema::Column;
using db::schema::Table;
using db::schema::Type;

namespace {

constexpr int kVersion = 24;

const QString kSearch = "Cardio..spCardio_SearchExamsCardio";

// The text. Exams whose id is the text or whose description holds it, by description; every exam
// for an empty text. A flag shows "True" when set and "" when clear, so that any text the window
// shows means set.
db::Recordset searchExams(db::Connection& c, const db::Params& p)
{
    requireValues(kSearch, p, 1);
    const QString text = p[0].toString();
    return c.query("SELECT HsExamID AS ExamID, HsExam AS Description, COALESCE(isProcedure, '') AS Cardiac, "
                   "CASE WHEN ForProf = '1' THEN 'True' ELSE '' END AS ForProf, "
                   "CASE WHEN ForProfInOut = '1' THEN 'True' ELSE '' END AS ForProfInOut, COALESCE(GroupID, '') AS GroupID "
                   "FROM Build_File..tbCoHsExam WHERE " + db::equalsUpper("TRIM(HsExamID)") + " OR " + db::likeUpper("HsExam") +
                       " ORDER BY HsExam, HsExamID",
                   {db::upperValue(text.trimmed()), db::containsPattern(text)});
}

}  // namespace

void addExamTagging(db::schema::Schema& s)
{
    // One row per section exam, HsExamID its item code. isProcedure "Y", "N" or empty; ForProf and
    // ForProfInOut '1' set, '0' or Null clear; GroupID upper-cased.
    s.add(Table{"Build_File",
                "tbCoHsExam",
                {Column{"HsExamID", Type::Text, kVersion, true},
                 {"HsExam", Type::Text, kVersion},
                 {"isProcedure", Type::Text, kVersion},
                 {"ForProf", Type::Text, kVersion},
                 {"ForProfInOut", Type::Text, kVersion},
                 {"GroupID", Type::Text, kVersion}},
                {"HsExamID"},
                {},
                kVersion});
}

void registerExamTaggingProcedures() { db::registerProcedure(kSearch, searchExams); }

}  // namespace hospitaldb::tables
