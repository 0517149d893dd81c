#pragma once
// What the discount and fund procedures share: money read exactly, and a percentage of an amount
// to the centavo.
#include <QVariant>
#include <algorithm>

#include "hospitaldb/procedure_values.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

namespace hospitaldb::tables {

// A money value as the program binds it: vb::Currency, plain decimal text, or a number.
inline vb::Currency money(const QString& procedure, const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<vb::Currency>())
        return v.value<vb::Currency>();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::Currency(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return vb::Currency(v.toLongLong());
    default:
        if (const auto c = vb::Currency::fromText(v.toString()))
            return *c;
        throw db::Error(procedure, "an amount is not a number");
    }
}

// No value: Null, or blank text.
inline bool blank(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<vb::Currency>())
        return false;
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// percent % of amount, rounded half away from zero to the centavo.
inline vb::Currency percentOf(vb::Currency amount, vb::Currency percent)
{
    // ticks × ticks is value × 10^8; a centavo of value × percent / 100 is 10^8 of that.
    const __int128 n = static_cast<__int128>(amount.ticks()) * percent.ticks();
    constexpr __int128 d = 100'000'000;
    __int128 centavos = n / d;
    const __int128 rest = n % d;
    if ((rest < 0 ? -rest : rest) * 2 >= d)
        centavos += n < 0 ? -1 : 1;
    return vb::Currency::fromTicks(static_cast<qint64>(centavos * 100));
}

}  // namespace hospitaldb::tables
