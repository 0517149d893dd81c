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

Condition anyOf(const QString& select, const std::vector<Condition>& conditions)
{
    Condition out;
    for (const Condition& c : conditions) {
        if (!out.sql.isEmpty())
            out.sql += " UNION ";
        out.sql += select + c.sql;
        out.values << c.values;
    }
    return out;
}

QString upperKey(const QString& expr) { return "UPPER(" + expr + ')'; }

Condition startsWith(settings::Backend backend, const QString& key, const QString& userText)
{
    const bool pg = backend == settings::Backend::PostgreSQL;
    // A text never set is the empty text: it starts every text (bound as it is, it would be Null,
    // which starts none).
    const QString from = userText.isNull() ? QString("") : userText.toUpper();
    // The first text after every text that starts with `from`: its last character one higher
    // (none above the last code point: no end).
    QList<uint> end = from.toUcs4();
    while (!end.isEmpty() && end.last() >= 0x10FFFF)
        end.removeLast();
    Condition c{key + (pg ? " ~>=~ ?" : " >= ?"), {from}};
    // PostgreSQL guesses how many rows a range of its own kind holds poorly (and then reads a
    // joined table whole); the same start as a LIKE it estimates from its statistics.
    if (pg) {
        c.sql += " AND " + key + " LIKE ? ESCAPE '!'";
        c.values << escaped(userText) + '%';
    }
    if (!end.isEmpty()) {
        uint& last = end.last();
        last = last == 0xD7FF ? 0xE000 : last + 1;  // over the surrogates
        c.sql += " AND " + key + (pg ? " ~<~ ?" : " < ?");
        c.values << QString::fromUcs4(reinterpret_cast<const char32_t*>(end.constData()), end.size());
    }
    return c;
}

}  // namespace db
