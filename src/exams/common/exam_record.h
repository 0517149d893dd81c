#pragma once
// An exam record: the result of one examination, held as a table of text fields named as the
// columns of its table (misspellings kept; a field whose column is spelled otherwise names it),
// in the class's order. Save is one call of the record's
// procedure with every field as a bound text value, in the procedure's order, on the session's
// connection inside the caller's transaction; a failure reaches the caller, so the whole result
// save fails. Search empties every field first, then fills them from the request's row (Null as
// ""), and says whether there was one.
//
// A record's fields come from its table's declaration (hospitaldb::ExamRecordTable); each clsX is
// such a record plus accessors by its fields' names, each field's place looked up once, when the
// record is made:
//
//   class clsECG : public exams::ExamRecord {
//   public:
//       clsECG() : ExamRecord(hospitaldb::examRecordTable("tbHrt_ExamECG")) {}
//       QN_EXAM_FIELD(FileNum)                 // FileNum() and setFileNum(text)
//       QN_EXAM_RUN(Spectral)                  // Spectral(n) and setSpectral(n, text): Spectral1 …
//       void SaveECG() { save(); }
//       bool SearchECG(const QString& n) { return search(n); }
//   };
#include <QString>
#include <QStringList>
#include <vector>

namespace hospitaldb {
struct ExamRecordTable;
}

namespace exams {

struct ExamField {
    static constexpr int kOwnPlace = -1;
    static constexpr int kNotSent = -2;  // read by the search, never sent by the save
    QString name;                  // the field, as the program spells it; as a rule the column too
    int savePosition = kOwnPlace;  // its place among the save procedure's values
    QString column = {};           // the column where it is spelled otherwise
};

class ExamRecord {
public:
    // table and procedure are qualified ("Cardio..tbHrt_ExamECG"); the field RequestNum is the
    // request number the record is searched by.
    ExamRecord(QString table, QString procedure, std::vector<ExamField> fields);
    // The fields of a declared table: those it declares first, then its columns in their order,
    // each at its column's place among the procedure's values (a kept column not sent).
    explicit ExamRecord(const hospitaldb::ExamRecordTable& table);
    virtual ~ExamRecord() = default;

    int count() const { return int(m_fields.size()); }
    const QString& name(int i) const { return m_fields.at(i).name; }
    const QString& column(int i) const;
    const QString& value(int i) const { return m_values.at(i); }
    void setValue(int i, const QString& v) { m_values.at(i) = v; }
    // The field of a name (any letter case); -1 when the record has none.
    int indexOf(const QString& name) const;
    const QString& field(const QString& name) const;
    void setField(const QString& name, const QString& v);

    // Every field empty.
    void clear();
    // The values in the save procedure's order (the fields not sent left out).
    QStringList saveValues() const;
    // One call of the procedure with every field; throws db::Error when it fails.
    void save();
    // The request's row (its number trimmed); false, and every field empty, when there is none.
    bool search(const QString& requestNum);

protected:
    // The field of a name, for an accessor; throws std::logic_error when the record has none.
    int placeOf(const QString& name) const;
    // The fields name1, name2 … of a numbered run, for an accessor; throws when there is no name1.
    std::vector<int> runOf(const QString& name) const;

    // What the save sends: the save values, or a record's own conversion of them (a throw stops
    // the save before the call).
    virtual QStringList sentValues() const { return saveValues(); }

private:
    QString m_table;
    QString m_procedure;
    std::vector<ExamField> m_fields;
    std::vector<QString> m_values;
    int m_key = 0;   // the RequestNum field
    int m_sent = 0;  // how many values the save sends
};

}  // namespace exams

// A named field: Name() and setName(text).
#define QN_EXAM_FIELD(Name)                                      \
    const QString& Name() const { return value(qn_##Name); }     \
    void set##Name(const QString& v) { setValue(qn_##Name, v); } \
                                                                 \
private:                                                         \
    int qn_##Name = placeOf(QStringLiteral(#Name));              \
                                                                 \
public:

// A numbered run of fields: Name(n) and setName(n, text) for Name1, Name2 …; a number past the
// run throws std::out_of_range.
#define QN_EXAM_RUN(Name)                                                                  \
    const QString& Name(int n) const { return value(qn_##Name.at(size_t(n - 1))); }        \
    void set##Name(int n, const QString& v) { setValue(qn_##Name.at(size_t(n - 1)), v); } \
                                                                                           \
private:                                                                                   \
    std::vector<int> qn_##Name = runOf(QStringLiteral(#Name));                             \
                                                                                           \
public:

// The fields a limb duplex scan record opens with: the risk remarks, the header, the indications
// of each side, the risk factors and the right pulses.
#define QN_DUPLEX_LEADING_FIELDS      \
    QN_EXAM_RUN(RiskRemarks)          \
    QN_EXAM_FIELD(RequestNum)         \
    QN_EXAM_FIELD(FileNum)            \
    QN_EXAM_FIELD(TapeNum)            \
    QN_EXAM_FIELD(DateExam)           \
    QN_EXAM_FIELD(PatAge)             \
    QN_EXAM_FIELD(DateOfBirth)        \
    QN_EXAM_FIELD(ReferralSource)     \
    QN_EXAM_RUN(RightIndic)           \
    QN_EXAM_RUN(LeftIndic)            \
    QN_EXAM_FIELD(IndicationDate)     \
    QN_EXAM_FIELD(IndicationCatNo)    \
    QN_EXAM_RUN(RiskFactor)           \
    QN_EXAM_RUN(PulsesRight)
