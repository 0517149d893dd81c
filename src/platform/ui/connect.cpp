#include "platform/ui/connect.h"

#include <exception>

#include "platform/db/connection.h"
#include "platform/ui/msgbox.h"

namespace ui::detail {

QString describeCurrentException()
{
    try {
        throw;
    } catch (const db::Error& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void handlerFailed(const QString& description)
{
    // Before the message: no message box while a transaction is open.
    db::rollbackOpenTransactions();
    MsgBox("Error : " + description, vbCritical);
}

}  // namespace ui::detail
