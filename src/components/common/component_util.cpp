#include "components/common/component_util.h"

namespace components {

int completedYears(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid() || today < birth)
        return 0;
    int years = today.year() - birth.year();
    // The birthday of today's year; Qt gives an invalid date for February 29 in a common year,
    // which is then reached on March 1.
    QDate birthday(today.year(), birth.month(), birth.day());
    if (!birthday.isValid())
        birthday = QDate(today.year(), 3, 1);
    if (today < birthday)
        --years;
    return years;
}

QString ageText(const QDate& birth)
{
    if (!birth.isValid())
        return {};
    return QString::number(completedYears(birth, QDate::currentDate()));
}

bool probe(db::Connection* c, const QString& sql)
{
    if (!c)
        return false;
    if (c->inTransaction())
        return !c->transactionFailed();
    try {
        c->query(sql);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

db::Connection& require(const std::shared_ptr<db::Connection>& c, const QString& component)
{
    if (!c)
        throw db::Error(component, "the component has no connection");
    return *c;
}

}  // namespace components
