#pragma once
// Small pieces the in-house components share.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/db/connection.h"

namespace components {

// An age in completed years on `today`: the birthday of today's year counts only once reached
// (a birthday on February 29 is reached on March 1 in a common year). Negative spans give 0.
int completedYears(const QDate& birth, const QDate& today);

// The age text a component shows: completed years as of today, "" when the birth date is unknown.
QString ageText(const QDate& birth);

// True when the connection is there and the statement (a read of a table the component needs)
// runs. Never asked inside a transaction: a failing probe would mark it failed.
bool probe(db::Connection* c, const QString& sql);

// The connection a component was given, or a db::Error naming the component.
db::Connection& require(const std::shared_ptr<db::Connection>& c, const QString& component);

}  // namespace components
