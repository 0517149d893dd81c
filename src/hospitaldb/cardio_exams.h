#pragma once
// The exam records' tables (in Cardio, the carotid record's in the section database) and their
// save procedures.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace hospitaldb {

// An exam record's table and the record's fields: the columns (each a field of the record), which
// of them the save procedure leaves, and the fields the record holds first and names otherwise.
struct ExamRecordTable {
    QString procedure;    // the save procedure, qualified
    QString table;        // in database
    QStringList columns;  // RequestNum first, in the save procedure's order, the kept ones among them
    int version;
    QStringList kept = {};  // columns the procedure does not write (the table holds them last)
    QString database = "Cardio";
    // Fields the record declares before the others, in its order; the procedure takes them where
    // the columns stand.
    QStringList declaredFirst = {};
    // Columns the record names otherwise: {column, field}.
    std::vector<std::pair<QString, QString>> fieldNames = {};

    // The procedure's values: the columns without the kept ones.
    QStringList saved() const;
    // The table's own order: the saved columns, then the kept ones.
    QStringList tableColumns() const;
    // The record's name of a column.
    QString fieldName(const QString& column) const;
};

// The exam record table of a table name (as declared, e.g. "tbHrt_ExamECG"); throws when none.
const ExamRecordTable& examRecordTable(const QString& table);

// The lower-limb arterial duplex record's columns, in its save procedure's order: the header,
// indications, risk factors, pulses, pressures and wave tracings, aorta and segments, the two
// interpretations and DateUpdate, then the seven risk remarks.
QStringList arterialLowerColumns();

// The lower-limb venous duplex record's columns, in its save procedure's order: the header,
// indications, risk factors, pulses, Results and DuplexFindings, both findings grids (side, row,
// segment) and DateUpdate, then CavaFlow, Clot and the eight risk remarks.
QStringList venousLowerColumns();

// The treadmill protocols, as the log book's TreadmillType numbers them.
enum class TreadmillProtocol { Bruce = 1, ModBruce = 2, LowPerf = 3, Elderly = 4 };

// A treadmill protocol's table: the header and resting ECG, the elderly test type, Rest1 and
// Rest2, the stage rows (heart rates, ST levels, blood pressures, comments), the summary, the
// interpretation, DateUpdate, and the three target heart rates last.
const ExamRecordTable& treadmillTable(TreadmillProtocol p);

// The two upper-limb duplex records, the upper-limb arterial and the arteriovenous fistula duplex
// scans: one list of 96 columns each, in the save procedure's order, the seven risk remarks last.
enum class UpperLimbDuplex { ArterialUpper, ArterioFistula };
const ExamRecordTable& upperLimbDuplexTable(UpperLimbDuplex kind);

// The dobutamine stress echo's table (165 columns): the header, the referring physician and
// medications, the twelve stages' ten findings column by column, the reasons for stopping, the
// conclusion, the comments and tape number, PMHR70 (163rd, though the record declares it
// first), the resting 2D echo and the extension's minutes.
const ExamRecordTable& dobutamineTable();

// The stress echo's table: the header and exercise data, the resting echo, the wall-motion grid
// (LongAxis1 … A2Chamber8, each view's row by column), the comments and conclusion, DateUpdate,
// ArrPresent and the four risk kinds Option1 … Option4 last.
const ExamRecordTable& stressEchoTable();

}  // namespace hospitaldb
