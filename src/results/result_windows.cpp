#include "results/result_windows.h"

#include "exams/arterial_lower/frmExamArterialLower.h"
#include "exams/arterial_upper/frmExamArterialUpper.h"
#include "exams/arterial_upper/frmExamArterioFistula.h"
#include "exams/carotid/frmExamCarotid.h"
#include "exams/common/exam_form.h"
#include "exams/dobutamine/frmExamDobutamine.h"
#include "exams/ecg/frmExamHolter.h"
#include "exams/ecg/frmExamOthersJorvel.h"
#include "exams/ecg/frmResultECG.h"
#include "exams/echo/frmExamStressEcho.h"
#include "exams/echo/frmResultECHO.h"
#include "exams/treadmill/frmExamTreadmill.h"
#include "exams/treadmill/frmExamTreadmillOptions.h"
#include "exams/venous/frmExamVenousLower.h"
#include "platform/ui/msgbox.h"

namespace results {

namespace {

// A first treadmill result chooses its protocol in the dialog; a saved one opens under its own.
void openTreadmill(const ResultOpening& o)
{
    if (o.ShowRecord)
        openResultWindow<frmExamTreadmill>(o);
    else
        openResultWindow<frmExamTreadmillOptions>(o);
}

// A window class and its opener.
struct WindowOpener {
    QString window;
    Opener open;
};

template <class W>
WindowOpener windowOf()
{
    return {W::staticMetaObject.className(), &openResultWindow<W>};
}

// The opener of a form's window, by the window its form names.
Opener openerOf(const QString& window)
{
    static const std::vector<WindowOpener> openers = {
        windowOf<frmResultECHO>(),        windowOf<frmResultECG>(),         {"frmExamTreadmill", &openTreadmill},
        windowOf<frmExamDobutamine>(),    windowOf<frmExamHolter>(),        windowOf<frmExamVenousLower>(),
        windowOf<frmExamArterialLower>(), windowOf<frmExamArterialUpper>(), windowOf<frmExamCarotid>(),
        windowOf<frmExamStressEcho>(),    windowOf<frmExamArterioFistula>(), windowOf<frmExamOthersJorvel>(),
    };
    for (const WindowOpener& o : openers)
        if (o.window == window)
            return o.open;
    return {};
}

}  // namespace

// One row per exam form, as the registry orders them; the other-exam row last: every other
// letter, first result or saved, is an exam with no window of its own.
ResultWindows::ResultWindows()
{
    for (const exams::ExamForm& f : exams::examForms())
        m_rows.push_back({f.formType, f.window, f.firstWindow, openerOf(f.window)});
}

ResultWindow* ResultWindows::find(const QString& formType)
{
    for (ResultWindow& r : m_rows)
        if (r.formType == formType)
            return &r;
    return nullptr;
}

ResultWindow& ResultWindows::forResult(const QString& formType, bool showRecord)
{
    (void)showRecord;
    ResultWindow* r = formType.isEmpty() ? nullptr : find(formType);
    if (!r)
        r = find(QString());
    return *r;
}

bool OpenResult(const QString& formType, const ResultOpening& opening)
{
    const ResultWindow& r = ResultWindows::instance().forResult(formType, opening.ShowRecord);
    // A saved treadmill result reopens on the stage tab of its protocol; without one it cannot.
    if (r.formType == "E" && opening.ShowRecord && (opening.Options < 1 || opening.Options > 4)) {
        MsgBox(kUnknownProtocol, vbOKOnly | vbInformation, "Message");
        return false;
    }
    if (!r.open) {
        MsgBox(kNotAvailable, vbOKOnly | vbInformation, "Message");
        return false;
    }
    r.open(opening);
    return true;
}

}  // namespace results
