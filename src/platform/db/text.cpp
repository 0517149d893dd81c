#include "platform/db/text.h"

namespace db {
namespace {
QString escaped(const QString& userText)
{
    QString out;
    out.reserve(userText.size() + 4);
    for (const QChar ch : userText.toUpper()) {
        if (ch == '%' || ch == '_' || ch == '!')
            out += '!';
        out += ch;
    }
    return out;
}
}  // namespace

QString likeUpper(const QString& expr) { return "UPPER(" + expr + ") LIKE ? ESCAPE '!'"; }
QString equalsUpper(const QString& expr) { return "UPPER(" + expr + ") = ?"; }
QString startsWithPattern(const QString& t) { return escaped(t) + '%'; }
QString containsPattern(const QString& t) { return '%' + escaped(t) + '%'; }
QString exactPattern(const QString& t) { return escaped(t); }
QString upperValue(const QString& t) { return t.toUpper(); }

}  // namespace db
