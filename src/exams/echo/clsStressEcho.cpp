#include "exams/echo/clsStressEcho.h"

#include <stdexcept>

#include "hospitaldb/cardio_exams.h"
#include "platform/vb/vb.h"

namespace {

constexpr int kRiskKinds = 4;

// A risk kind as a truth value: a number is true when it is not zero, and the words True and
// False read as themselves; anything else (the empty text too) cannot be saved.
QString truthOf(const QString& name, const QString& text)
{
    const QString t = vb::Trim(text);
    if (vb::IsNumeric(t))
        return vb::Val(t) != 0 ? "1" : "0";
    if (t.compare("True", Qt::CaseInsensitive) == 0)
        return "1";
    if (t.compare("False", Qt::CaseInsensitive) == 0)
        return "0";
    throw std::invalid_argument(QString("%1 \"%2\" is neither true nor false").arg(name, text).toStdString());
}

}  // namespace

clsStressEcho::clsStressEcho()
    : ExamRecord(hospitaldb::stressEchoTable())
{
}

QStringList clsStressEcho::sentValues() const
{
    QStringList values = saveValues();
    for (int n = 1; n <= kRiskKinds; ++n)
        values[values.size() - kRiskKinds - 1 + n] = truthOf("Option" + QString::number(n), Option(n));
    return values;
}
