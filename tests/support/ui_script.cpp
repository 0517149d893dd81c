#include "support/ui_script.h"

#include <gtest/gtest.h>

#include "platform/ui/script.h"

namespace testsupport {

void installUiScriptReporter()
{
    ui::testing::setFailureReporter([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
}

}  // namespace testsupport
