#pragma once

namespace platform {

// Process-wide set-up before QApplication: with TZ unset, glibc looks at /etc/localtime again on
// every local-time conversion, which a list of many timestamps pays for heavily.
void initProcess();

}  // namespace platform
