#pragma once
// The exam records' own tests: a record's fields all empty or each holding its own name, and the
// values its save procedure was called with.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

namespace examstest {

// Every field of the record is empty.
template <class R>
void expectEmpty(const R& r)
{
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(r.value(i), "") << r.name(i).toStdString();
}

// Every field of the record set to its own name.
template <class R>
void fillWithNames(R& r)
{
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, r.name(i));
}

// A field and its place among the save procedure's values, from 1.
struct ProcedurePlace {
    int position;
    const char* field;
};

// The one call the spy named spy saw: count values (into values), each case's field at its place.
inline void expectProcedurePlaces(const QStringList& calls, const QString& spy, int count, const std::vector<ProcedurePlace>& cases,
                                  QStringList& values)
{
    ASSERT_EQ(calls.size(), 1);
    values = calls[0].mid(QString(spy + " [").size()).chopped(1).split("],[");
    ASSERT_EQ(values.size(), count);
    for (const ProcedurePlace& c : cases)
        EXPECT_EQ(values[c.position - 1], c.field) << c.position;
}

}  // namespace examstest
