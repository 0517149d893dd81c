#pragma once
// An exam record: the result of one examination, held as a table of text fields named as the
// columns of its table (misspellings kept; a field whose column is spelled otherwise names it),
// in the class's order. Save is one call of the record's
// procedure with every field as a bound text value, in the procedure's order, on the session's
// connection inside the caller's transaction; a failure reaches the caller, so the whole result
// save fails. Search empties every field first, then fills them from the request's row (Null as
// ""), and says whether there was one.
//
// Each clsX is such a record plus its fields' names as accessors:
//
//   class clsECG : public exams::ExamRecord {
//   public:
//       clsECG();                              // table, procedure and the field table
//       QN_EXAM_FIELD(FileNum, 1)              // FileNum() and setFileNum(text)
//       void SaveECG() { save(); }
//       bool SearchECG(const QString& n) { return search(n); }
//   };
#include <QString>
#include <QStringList>
#include <vector>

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

// A named field: Name() and setName(text) for field i.
#define QN_EXAM_FIELD(Name, i)                                  \
    const QString& Name() const { return value(i); }            \
    void set##Name(const QString& v) { setValue(i, v); }

// A numbered run of fields: Name(n) and setName(n, text) for n from 1, field first + n - 1.
#define QN_EXAM_RUN(Name, first)                                                  \
    const QString& Name(int n) const { return value(first + n - 1); }             \
    void set##Name(int n, const QString& v) { setValue(first + n - 1, v); }

// A named field found by its name, for records that hold it in different places.
#define QN_EXAM_NAMED_FIELD(Name)                                        \
    const QString& Name() const { return field(QStringLiteral(#Name)); } \
    void set##Name(const QString& v) { setField(QStringLiteral(#Name), v); }
