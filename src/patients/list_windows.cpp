#include "patients/list_windows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>

#include "components/pellox100/KeyPress.h"
#include "platform/ui/keys.h"
#include "platform/widgets/listgrid.h"
#include "shell/session_state.h"

namespace patients {
namespace {

class TopLeft : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(watched);
            QWidget* frame = w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow") ? w->parentWidget() : w;
            frame->move(0, 0);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void placeAtTopLeft(QWidget* w)
{
    w->installEventFilter(new TopLeft(w));
}

bool typeUpper(QLineEdit* box, const QKeyEvent& e)
{
    const int typed = ui::vbKeyAscii(e);
    if (typed < 32 || !box)
        return false;
    const auto& filter = modHeartStart::state().gKeyPress;
    const int key = filter ? filter->AllUppers(typed) : ui::upperKey(typed);
    if (key == typed)
        return false;
    box->insert(QString(QChar(key)));
    return true;
}

widgets::ListGrid* makeListGrid(QWidget* parent)
{
    auto* grid = new widgets::ListGrid(parent);
    grid->setObjectName("mfgrdPatient");
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    grid->setRows(1);
    grid->setSelectionMode(widgets::ListGrid::flexSelectionByRow);
    return grid;
}

}  // namespace patients
