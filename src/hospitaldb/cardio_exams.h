#pragma once
// The exam records' tables (in Cardio, the carotid record's in the section database) and their
// save procedures.
#include <QString>
#include <QStringList>

namespace hospitaldb {

struct ExamRecordTable {
    QString procedure;    // the save procedure, qualified
    QString table;        // in database
    QStringList columns;  // RequestNum first, in the save procedure's order
    int version;
    QStringList kept = {};  // columns the procedure does not write
    QString database = "Cardio";
};

// The treadmill protocols, as the log book's TreadmillType numbers them.
enum class TreadmillProtocol { Bruce = 1, ModBruce = 2, LowPerf = 3, Elderly = 4 };

// A treadmill protocol's table: the header and resting ECG, the elderly test type, Rest1 and
// Rest2, the stage rows (heart rates, ST levels, blood pressures, comments), the summary, the
// interpretation, DateUpdate, and the three target heart rates last.
const ExamRecordTable& treadmillTable(TreadmillProtocol p);

// The dobutamine stress echo's table (165 columns): the header, the referring physician and
// medications, the twelve stages' ten findings column by column, the reasons for stopping, the
// conclusion, the comments and tape number, PMHR70 (163rd, though the record declares it
// first), the resting 2D echo and the extension's minutes.
const ExamRecordTable& dobutamineTable();

}  // namespace hospitaldb
