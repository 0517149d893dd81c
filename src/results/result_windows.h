#pragma once
// The result windows by exam form type: one row per letter ("A", "D" … "M") and one for the
// other-exam window. Both result lists open a result through here: the pending list for a first
// result (ShowRecord False), the results inquiry for a saved one (ShowRecord True). A letter is
// compared exactly (case matters); one the table does not know (the free-text item's among them)
// opens the other-exam window, for a first result as for a saved one.
//
// A window's own issue fills its row's `open` slot, usually with openResultWindow<frmX>:
//
//   {"D", "frmResultECG", "frmResultECG", &results::openResultWindow<frmResultECG>},
//
// A row whose slot is empty shows "The result form of this exam is not available yet." and opens
// nothing. The treadmill row opens its protocol dialog for a first result and the treadmill window
// with the protocol (Options, 1 to 4) for a saved one.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/session.h"

namespace results {

// What an opener hands the window, set in this order: Options (treadmill only), ShowRecord,
// PatHospNum, PatIdNum, PatRequestNum.
struct ResultOpening {
    bool ShowRecord = false;
    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;
    int Options = 0;  // the treadmill protocol of a saved treadmill result
};

using Opener = std::function<void(const ResultOpening&)>;

struct ResultWindow {
    QString formType;     // "" for the other-exam row
    QString window;       // the window of a saved result
    QString firstWindow;  // the window of a first result (the treadmill's protocol dialog)
    Opener open;          // empty while the window is not built
};

// The table of the run (a session object, so a test may put its own opener in a slot).
class ResultWindows {
public:
    ResultWindows();
    static ResultWindows& instance() { return session::instance<ResultWindows>(); }

    const std::vector<ResultWindow>& rows() const { return m_rows; }
    // The row of a letter exactly as stored; nullptr when no row has it.
    ResultWindow* find(const QString& formType);
    // The row that opens a result of this letter: unknown letters fall back to the other-exam row.
    ResultWindow& forResult(const QString& formType, bool showRecord);

private:
    std::vector<ResultWindow> m_rows;
};

inline constexpr const char* kNotAvailable = "The result form of this exam is not available yet.";
inline constexpr const char* kUnknownProtocol = "Unknown treadmill protocol.";

// Opens the result window of the letter modally and returns when it has closed; false when it
// opened nothing: its window is not built yet, or a saved treadmill result names no protocol 1 to
// 4 (a message says which).
bool OpenResult(const QString& formType, const ResultOpening& opening);

// The opener of a result window class W: a new instance, its properties set in the order above,
// shown modally over the main window.
template <class W>
void openResultWindow(const ResultOpening& o)
{
    auto w = std::make_unique<W>();
    if constexpr (requires { w->Options = o.Options; })
        w->Options = o.Options;
    w->ShowRecord = o.ShowRecord;
    w->PatHospNum = o.PatHospNum;
    w->PatIdNum = o.PatIdNum;
    w->PatRequestNum = o.PatRequestNum;
    w->ShowModal();
}

}  // namespace results
