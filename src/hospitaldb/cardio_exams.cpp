// The exam records: one table per kind of examination result, one row per request, every field
// text, and its save procedure, which takes the fields in the table's column order and adds or
// replaces the request's row; columns the procedure does not take keep what they hold. They live
// in Cardio, the carotid record in the section database. A later exam record is one more row of
// kExamRecords; the four treadmill protocol records come from their own description
// (cardio_treadmill.cpp). Also the echo measurement dialog's patient search.
#include "hospitaldb/cardio_exams.h"
#include "hospitaldb/procedure_values.h"
#include "hospitaldb/tables.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"

#include <stdexcept>

namespace hospitaldb::tables {

using db::schema::Column;
using db::schema::Table;

namespace {

// name1 … nameN.
QStringList run(const QString& name, int count)
{
    QStringList out;
    for (int n = 1; n <= count; ++n)
        out << name + QString::number(n);
    return out;
}

QStringList carotidColumns()
{
    QStringList c{"RequestNum", "FileNum", "TapeNum", "DOB", "Referral"};
    c << run("Indication", 15) << run("IndiComment", 15);
    c << QStringList{"PrevRCE", "PrevLCE", "PrevRCEDate", "PrevLCEDate", "PrevStenosis", "PrevStenosisDate", "PCSLeft", "PCSRight", "CATScan",
                     "OtherData", "PrevScan", "PrevScanDate", "CatNo", "RFSmoking", "RFDiabetis", "RFHypercho", "RFCopd", "RFAngina",
                     "RFHypertension", "RFFamilyHis", "RBrachialBP", "RBruit", "LBrachialBP", "LBruit"};
    for (const char* v : {"RSystole", "RDiastole", "RStenosis", "LSystole", "LDiastole", "LStenosis"})
        c << run(v, 13);
    c << QStringList{"RightConclusion", "LeftConclusion", "ResultDate"} << run("Previous", 5) << "Hypertension" << "FamilyHistory";
    return c;
}

// The upper-limb duplex records: the header, the indications by side with the previous scan's
// date and number, the risk factors, the pulses, the four findings of five arteries per side, the
// conclusions, the update date and the risk remarks.
QStringList upperLimbColumns()
{
    QStringList c{"RequestNum", "FileNum", "TapeNum", "DateExam", "PatAge", "DateOfBirth", "ReferralSource"};
    c << run("RightIndic", 12) << run("LeftIndic", 12) << "IndicationDate" << "IndicationCatNo" << run("RiskFactor", 7)
      << run("PulsesRight", 3) << run("PulsesLeft", 3);
    for (const char* side : {"R", "L"})
        for (const char* row : {"Velocity", "Reversal", "Plaque", "Stenosis"})
            c << run(QString(side) + row, 5);
    c << "RightConclusion" << "LeftConclusion" << "DateUpdate" << run("RiskRemarks", 7);
    return c;
}

QStringList dobutamineColumns()
{
    QStringList c{"RequestNum", "FileNum", "DateExam", "Weight", "Height", "PMHR100", "PMHR85", "ReferringPhysician", "Medication"};
    c << run("Stage", 3);
    for (const char* finding : {"LADPrex", "LADDist", "LCX", "RCA", "IVRT", "BP", "HR", "STDep", "Arrhythma", "Remarks"})
        c << run(finding, 12);
    c << run("ReasonForStop", 9) << QStringList{"Arrhythmia", "Others", "SideEffects", "ConcNormal", "ConcSubmaximal", "ConcIschem", "ConcAbnormal"};
    c << run("AbUnder", 4) << run("AbUnderMI", 4) << run("AbUnderIschemia", 4);
    c << QStringList{"Comments", "TapeNo", "PMHR70", "Resting2DEcho", "MinsExtension"};
    return c;
}

QStringList stressEchoColumns()
{
    QStringList c{"RequestNum", "FileNum", "TapeNum", "DateExam", "Age", "TelNum", "RefferingPhysician", "Medications", "Protocol", "METS",
                  "PMHR", "DblProduct1", "DblProduct2", "ChestPlain1", "ChestPlain2", "STDepression1", "STDepression2", "ArrHythmia1",
                  "ArrHythmia2", "BPResponse1", "BPResponse2", "HRResponse1", "HRResponse2", "RestingBP", "RestingBPPeak", "RestingHR",
                  "RestingHRPeak", "ReasonStopping", "EchoCardiographic", "Resting2DEcho"};
    for (const char* view : {"LongAxis", "ShortAxis", "A4Chamber", "A2Chamber"})
        c << run(view, 8);
    c << QStringList{"Comments", "Normal", "Abnormal"} << run("Lad", 4) << run("LadMi", 4) << run("LadIschemia", 4);
    c << QStringList{"HighRisk", "LowRisk", "DateUpdate", "Others"} << run("Conc", 9) << "ArrPresent" << run("Option", 4);
    return c;
}

const ExamRecordTable kExamRecords[] = {
    {"Cardio..sp_HrtExamECG",
     "tbHrt_ExamECG",
     {"RequestNum", "FileNum", "DateExam", "ClinicalImpression", "Medication", "Rate", "RateP_R", "RateQRS", "RateQ_T", "RateRange",
      "Axis", "AxisP", "AxisQRS", "AsisT", "Description", "Rhytm", "Interpretation", "Cardiologist"},
     12},
    // The disconnect date comes last: the record declares it first.
    {"Cardio..sp_HrtExamHolter",
     "tbHrt_ExamHolter",
     {"RequestNum", "FileNum", "TapeNum", "DateExam", "DateHookUp", "RefferedBy", "TimeHook", "Indications", "Duration", "Medications",
      "Interpretation", "DateUpdate", "DateDisconnect"},
     15,
     {},
     "Cardio",
     {"DateDisconnect"}},
    {"Cardio..sp_HrtExamOthersJorvel",
     "tbHrt_ExamOthers",
     {"RequestNum", "FileNum", "TapeNum", "DateExam", "ExamID", "ExamName", "Interpretation", "DateUpdate"},
     15},
    // The echo measurements: the tape number is written by the measurement dialog's own update,
    // ColorFlow4 by nobody; the two last values head the record.
    {"Cardio..sp_HrtExamEchoMeasurement",
     "tbHrt_EchoPartnerMeasurement",
     {"RequestNum", "FileNum", "TapeNum", "ResultDate", "ExamID", "RVWall_Dia", "RVWall_Sys", "RVDiameter_Dia", "RVDiameter_Sys",
      "IVSThickness_Dia", "IVSThickness_Sys", "IVSThickness_Frac", "LVDiameter_Dia", "LVDiameter_Sys", "LVDiameter_Frac",
      "LVDiameter_DiaVol", "LVDiameter_SysVol", "LVDiameter_SV", "LVDiameter_EFT", "LVDiameter_EF", "LVDiameter_CO", "LPVW_Dia",
      "LPVW_Sys", "LPVW_Frac", "LPVW_IVS", "LPVW_PE", "Mitral_DE", "Mitral_EF", "Mitral_ESeptal", "Aortic_AoDia", "Aortic_LaDia",
      "Aortic_La", "Aortic_AoCusp", "Aortic_Lvet", "Aortic_Lvpep", "Aortic_HR", "Spectral1", "Spectral2", "Spectral3", "Spectral4",
      "Spectral5", "Spectral6", "Spectral7", "Spectral8", "Spectral9", "Spectral10", "Spectral11", "Spectral12", "Spectral13", "Others1",
      "Others2", "Others3", "Others4", "Others5", "ColorFlow1", "ColorFlow2", "ColorFlow3", "ColorFlow4", "OtherAbs1", "OtherAbs2",
      "OtherAbs3", "OtherAbs4", "OtherAbs5", "OtherAbs6", "OtherAbs7", "OtherAbs8", "LVDiameter_EFsim", "LPVW_PEPost"},
     16,
     {"TapeNum", "ColorFlow4"},
     "Cardio",
     {"LPVW_PEPost", "LVDiameter_EFsim"}},
    // The echocardiogram: the tape number is written by the window's own update after a save; the
    // study's quality and other study, the last values, head the record.
    {"Cardio..sp_HrtExamEchoCardioGram",
     "tbHrt_ExamEchocardiogram",
     {"RequestNum", "FileNum", "TapeNum", "DateExam", "BSA", "MMode", "Dimensional2", "Combined", "ContrastStudy", "ClinicalImpression",
      "CardiacFindings", "RhythmSinus", "RhythmFlb", "RhythmOthers", "HR", "BP", "InformationDesired", "PertinentFindings",
      "Interpretation", "Poor", "Fair", "Good", "OthersStudy"},
     18,
     {"TapeNum"},
     "Cardio",
     {"OthersStudy", "Fair", "Good", "Poor"}},
    // The two notes, the last values, head the record.
    {"Clinical_area..sp_QuarnExamCarotidJorvel", "tbQuarn_ExamCarotidJorvel", carotidColumns(), 22, {}, "Clinical_area",
     {"Hypertension", "FamilyHistory"}},
    // The risk remarks, the last values, head the record.
    {"Cardio..sp_HrtExamArterialLower", "tbHrt_ExamArterialLower", arterialLowerColumns(), 26, {}, "Cardio", run("RiskRemarks", 7)},
    // The risk remarks, Clot and CavaFlow, the last values, head the record.
    {"Cardio..sp_HrtExamVenousLower", "tbHrt_ExamVenousLower", venousLowerColumns(), 27, {}, "Cardio",
     run("RiskRemarks", 8) << "Clot" << "CavaFlow"},
    upperLimbDuplexTable(UpperLimbDuplex::ArterialUpper),
    upperLimbDuplexTable(UpperLimbDuplex::ArterioFistula),
};

const std::vector<ExamRecordTable>& examRecords()
{
    static const std::vector<ExamRecordTable> out = [] {
        std::vector<ExamRecordTable> t(std::begin(kExamRecords), std::end(kExamRecords));
        t.push_back(dobutamineTable());
        t.push_back(stressEchoTable());
        for (TreadmillProtocol p :
             {TreadmillProtocol::Bruce, TreadmillProtocol::ModBruce, TreadmillProtocol::LowPerf, TreadmillProtocol::Elderly})
            t.push_back(treadmillTable(p));
        return t;
    }();
    return out;
}

constexpr const char* kSearchPatientResult = "Cardio..spHrt_SearchPatientResultExho";

// Request number (trimmed): the request's admission number, the patient's or walk-in's full name,
// age in completed years (a walk-in's age given at registration when no birth date is known) and
// the exam's item id, from the request master.
db::Recordset searchPatientResult(db::Connection& c, const db::Params& p)
{
    requireValues(kSearchPatientResult, p, 1);
    const db::Recordset rs = c.query("SELECT q.idnum AS IdNum, CASE WHEN m.HospNum IS NOT NULL THEN " + fullNameSql("m") + " WHEN w.HospNum IS NOT NULL THEN "
                                         + fullNameSql("w") + " END AS FullName, COALESCE(m.BirthDate, w.BirthDate) AS BirthDate, w.Age AS Age, "
                                         "q.ItemID AS ItemID FROM Clinical_area..tbQuarnMaster q "
                                         "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = q.HospNum "
                                         "LEFT JOIN Patient_Data..tbCashPatient w ON w.HospNum = q.HospNum "
                                         "WHERE q.requestnum = ?",
                                     {trimmed(p[0])});
    std::vector<db::Row> rows;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant years = completedYears(rs.value(r, "BirthDate"));
        rows.push_back({rs.value(r, "IdNum"), rs.value(r, "FullName"),
                        years.isValid() ? QVariant(QString::number(years.toInt())) : rs.value(r, "Age"), rs.value(r, "ItemID")});
    }
    return db::Recordset({"IdNum", "FullName", "Age", "ItemID"}, std::move(rows));
}

void registerSave(const ExamRecordTable& t)
{
    const QStringList columns = t.saved();
    QStringList marks, updates;
    for (const QString& c : columns) {
        marks << "?";
        if (c != "RequestNum")
            updates << c + " = excluded." + c;
    }
    const QString sql = "INSERT INTO " + t.database + ".." + t.table + " (" + columns.join(", ") + ") VALUES (" + marks.join(", ")
                        + ") ON CONFLICT (RequestNum) DO UPDATE SET " + updates.join(", ");
    const QString name = t.procedure;
    const int count = int(columns.size());
    db::registerProcedure(name, [name, sql, count](db::Connection& c, const db::Params& p) {
        requireValues(name, p, count);
        db::Params values;
        for (const QVariant& v : p)
            values << v.toString();
        values[0] = trimmed(p[0]);
        if (values[0].toString().isEmpty())
            throw db::Error(name, "the request number is empty");
        c.Execute(sql, values);
        return db::Recordset();
    });
}

}  // namespace

void addCardioExams(db::schema::Schema& s)
{
    for (const ExamRecordTable& t : examRecords()) {
        std::vector<Column> columns;
        for (const QString& c : t.tableColumns())
            columns.push_back(Column{c, db::schema::Type::Text, t.version, c == "RequestNum"});
        s.add(Table{t.database, t.table, std::move(columns), {"RequestNum"}, {}, t.version});
    }
}

void registerCardioExamProcedures()
{
    for (const ExamRecordTable& t : examRecords())
        registerSave(t);
    db::registerProcedure(kSearchPatientResult, searchPatientResult);
}

}  // namespace hospitaldb::tables

namespace hospitaldb {

QStringList ExamRecordTable::saved() const
{
    QStringList out;
    for (const QString& c : columns)
        if (!kept.contains(c))
            out << c;
    return out;
}

QStringList ExamRecordTable::tableColumns() const { return saved() + kept; }

QString ExamRecordTable::fieldName(const QString& column) const
{
    for (const auto& [c, field] : fieldNames)
        if (c == column)
            return field;
    return column;
}

const ExamRecordTable& examRecordTable(const QString& table)
{
    for (const ExamRecordTable& t : tables::examRecords())
        if (t.table == table)
            return t;
    throw std::out_of_range(("no exam record table " + table).toStdString());
}

QStringList arterialLowerColumns()
{
    QStringList c{"RequestNum", "FileNum", "TapeNum", "DateExam", "PatAge", "DateOfBirth", "ReferralSource"};
    c << tables::run("RightIndic", 12) << tables::run("LeftIndic", 12) << "IndicationDate" << "IndicationCatNo" << tables::run("RiskFactor", 7)
      << tables::run("PulsesRight", 6) << tables::run("PulsesLeft", 6);
    c << QStringList{"Results", "RightResting", "RightPostStress", "LeftResting", "LeftPostStress"};
    for (const char* v : {"RAmplitude", "RNotch", "RPressure", "LAmplitude", "LNotch", "LPressure"})
        c << tables::run(v, 6);
    c << "ExerciseSymptoms" << "DuplexFindings" << tables::run("Aorta", 5);
    for (const char* v : {"RightVelocity", "RightReversal", "RightPlaque", "RightStenosis", "LeftVelocity", "LeftReversal", "LeftPlaque",
                          "LeftStenosis"})
        c << tables::run(v, 8);
    c << "InterpretationR" << "InterpretationL" << "DateUpdate" << tables::run("RiskRemarks", 7);
    return c;
}

QStringList venousLowerColumns()
{
    QStringList c{"RequestNum", "FileNum", "TapeNum", "DateExam", "PatAge", "DateOfBirth", "ReferralSource"};
    c << tables::run("RightIndic", 13) << tables::run("LeftIndic", 13) << "IndicationDate" << "IndicationCatNo" << tables::run("RiskFactor", 8)
      << tables::run("PulsesRight", 6) << tables::run("PulsesLeft", 6) << "Results" << "DuplexFindings";
    for (const char* side : {"Right", "Left"})
        for (const char* kind : {"Sphon", "Phasic", "Augmented", "Reflux", "Compre", "Clot"})
            c << tables::run(QString(side) + kind, 10);
    c << "DateUpdate" << "CavaFlow" << "Clot" << tables::run("RiskRemarks", 8);
    return c;
}

const ExamRecordTable& upperLimbDuplexTable(UpperLimbDuplex kind)
{
    // The risk remarks, the last values, head the record.
    static const ExamRecordTable upper{"Cardio..sp_HrtExamArterialUpper", "tbHrt_ExamArterialUpper", tables::upperLimbColumns(), 28, {},
                                       "Cardio", tables::run("RiskRemarks", 7)};
    static const ExamRecordTable fistula{"Cardio..sp_HrtExamArterioFistula", "tbHrt_ExamArterioFistula", tables::upperLimbColumns(), 28,
                                         {}, "Cardio", tables::run("RiskRemarks", 7)};
    return kind == UpperLimbDuplex::ArterialUpper ? upper : fistula;
}

const ExamRecordTable& dobutamineTable()
{
    static const ExamRecordTable t{"Cardio..sp_HrtExam_Dobutamine", "tbHrt_Dobutamine", tables::dobutamineColumns(), 23, {}, "Cardio",
                                   {"PMHR70"}};
    return t;
}

const ExamRecordTable& stressEchoTable()
{
    // The four risk kinds and ArrPresent, the last values, head the record.
    static const ExamRecordTable t{"Cardio..sp_HrtExamStressEcho", "tbHrt_ExamStressEcho", tables::stressEchoColumns(), 25, {}, "Cardio",
                                   {"Option1", "Option2", "Option3", "Option4", "ArrPresent"}};
    return t;
}

}  // namespace hospitaldb
