#pragma once
// The code search component's pick dialog (components::PickDialog), named for test scripts.
#include "components/common/pick_dialog.h"

namespace Sennavic {

class frmCodeSearch : public components::PickDialog {
    Q_OBJECT
};

}  // namespace Sennavic
