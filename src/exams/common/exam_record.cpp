/*
 * Holds one exam result as text values beside the list of its fields, and moves them to and from
 * the database. The constructors settle each field's place in the save call once and refuse a
 * declaration that does not add up, so saveValues can fill its slots without checking. m_fields
 * and m_values run in parallel: index i means the same field in both. search goes by column names,
 * save by position alone.
 */
#include "exams/common/exam_record.h"

#include <stdexcept>

#include "hospitaldb/cardio_exams.h"
#include "platform/db/connection.h"
#include "platform/vb/vb.h"
#include "platform/session_state.h"

namespace exams {

// The members are set in the order the class declares them, so m_fields is already filled when
// m_values takes its size.
ExamRecord::ExamRecord(QString table, QString procedure, std::vector<ExamField> fields)
    : m_table(std::move(table)), m_procedure(std::move(procedure)), m_fields(std::move(fields)), m_values(m_fields.size())
{
    m_key = indexOf("RequestNum");
    if (m_key < 0)
        throw std::logic_error(("exam record " + m_table + " has no RequestNum").toStdString());
    int sent = 0;
    for (const ExamField& f : m_fields)
        sent += f.savePosition != ExamField::kNotSent;
    // The sent fields must fill the places 0 to sent - 1, one each. With three fields of which the
    // second is kNotSent, sent is 2; the third, left at kOwnPlace, would get place 2 and be
    // refused, so it needs an explicit 1.
    std::vector<bool> taken(sent);
    for (int i = 0; i < count(); ++i) {
        int& p = m_fields[i].savePosition;
        if (p == ExamField::kNotSent)
            continue;
        if (p == ExamField::kOwnPlace)
            p = i;
        if (p < 0 || p >= sent || taken[p])
            throw std::logic_error(("exam record " + m_table + ": save positions are not one each").toStdString());
        taken[p] = true;
    }
    m_sent = sent;
}

namespace {

std::vector<ExamField> fieldsOf(const hospitaldb::ExamRecordTable& t)
{
    const QStringList saved = t.saved();
    // A field keeps a column name of its own only where the spelling differs; otherwise it stays
    // empty and column() falls back to the field's name.
    const auto fieldOf = [&](const QString& column) {
        const QString name = t.fieldName(column);
        const int place = t.kept.contains(column) ? ExamField::kNotSent : int(saved.indexOf(column));
        return ExamField{name, place, name == column ? QString() : column};
    };
    std::vector<ExamField> fields;
    for (const QString& c : t.declaredFirst)
        fields.push_back(fieldOf(c));
    for (const QString& c : t.columns)
        if (!t.declaredFirst.contains(c))
            fields.push_back(fieldOf(c));
    return fields;
}

}  // namespace

ExamRecord::ExamRecord(const hospitaldb::ExamRecordTable& t) : ExamRecord(t.database + ".." + t.table, t.procedure, fieldsOf(t)) {}

int ExamRecord::placeOf(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw std::logic_error(("exam record " + m_table + " has no field " + name).toStdString());
    return i;
}

std::vector<int> ExamRecord::runOf(const QString& name) const
{
    std::vector<int> places;
    // Counts up from 1 and stops at the first gap: with Name1, Name2 and Name4 the run has two
    // fields.
    for (int i; (i = indexOf(name + QString::number(places.size() + 1))) >= 0;)
        places.push_back(i);
    if (places.empty())
        throw std::logic_error(("exam record " + m_table + " has no field " + name + "1").toStdString());
    return places;
}

const QString& ExamRecord::column(int i) const
{
    const ExamField& f = m_fields.at(i);
    return f.column.isEmpty() ? f.name : f.column;
}

int ExamRecord::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QString& ExamRecord::field(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw std::out_of_range(("exam record " + m_table + " has no field " + name).toStdString());
    return m_values[i];
}

void ExamRecord::setField(const QString& name, const QString& v)
{
    const int i = indexOf(name);
    if (i < 0)
        throw std::out_of_range(("exam record " + m_table + " has no field " + name).toStdString());
    m_values[i] = v;
}

void ExamRecord::clear()
{
    for (QString& v : m_values)
        v.clear();
}

QStringList ExamRecord::saveValues() const
{
    QStringList out;
    // The slots are made first because the places may come in any order, not that of the fields.
    for (int i = 0; i < m_sent; ++i)
        out << QString();
    for (int i = 0; i < count(); ++i)
        if (m_fields[i].savePosition != ExamField::kNotSent)
            out[m_fields[i].savePosition] = m_values[i];
    return out;
}

void ExamRecord::save()
{
    db::Params values;
    for (const QString& v : sentValues())
        values << v;
    modHeartStart::gConnection().proc(m_procedure, values);
}

bool ExamRecord::search(const QString& requestNum)
{
    // Emptied before the query, so a query that throws also leaves no values of an earlier request
    // behind.
    clear();
    QStringList columns;
    for (int i = 0; i < count(); ++i)
        columns << column(i);
    const db::Recordset rs = modHeartStart::gConnection().query(
        "SELECT " + columns.join(", ") + " FROM " + m_table + " WHERE " + columns[m_key] + " = ?", {vb::Trim(requestNum)});
    if (rs.RecordCount() == 0)
        return false;
    // Reads the first row, by the same column names the query was built from.
    for (int i = 0; i < count(); ++i)
        m_values[i] = rs.text(0, columns[i]);
    return true;
}

}  // namespace exams
