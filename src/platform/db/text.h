#pragma once
// Comparisons that the hospital's server made without regard to case (name searches, LIKE) all go
// through these: both sides upper-cased, and the user's % and _ matched literally.
#include <QString>

namespace db {

// "UPPER(expr) LIKE ? ESCAPE '!'"; expr is a column of the program's, never user text.
QString likeUpper(const QString& expr);
// "UPPER(expr) = ?"
QString equalsUpper(const QString& expr);

// The bound value for likeUpper: upper-cased, wildcards escaped.
QString startsWithPattern(const QString& userText);  // "SMI" -> "SMI%"
QString containsPattern(const QString& userText);    // -> "%SMI%"
QString exactPattern(const QString& userText);       // no wildcard added
// The bound value for equalsUpper.
QString upperValue(const QString& userText);

}  // namespace db
