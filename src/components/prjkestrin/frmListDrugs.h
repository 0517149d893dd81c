#pragma once
// The drug list component's pick dialog (components::PickDialog), named for test scripts.
#include "components/common/pick_dialog.h"

namespace prjKestrin {

class frmListDrugs : public components::PickDialog {
    Q_OBJECT
};

}  // namespace prjKestrin
