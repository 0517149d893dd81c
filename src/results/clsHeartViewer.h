#pragma once
// The result viewer, used through one program-wide instance, gHeartViewer: the printed report of
// one saved result, chosen by the exam form type of its log book row (for the treadmill test, by
// its protocol), with the request number as its one parameter. Only a verified result can be
// printed from the viewer.
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/session.h"

class clsHeartViewer {
public:
    struct Report {
        QString formType;    // "" for any other letter
        int treadmillType;   // 1 to 4 for the treadmill's reports, else 0
        QString file;        // in the program's folder
        QString caption;     // the viewer's
    };

    // The report of a form type and protocol (a Null protocol is none), from the exam forms: letters
    // compared exactly, the treadmill's protocol as a number; none for a treadmill row without a
    // protocol 1 to 4.
    static std::optional<Report> reportFor(const QString& formType, const QVariant& treadmillType);

    // Shows the result's report in a new viewer and returns when it is closed; nothing at all when
    // the log book has no row for the request or its report is none.
    void ViewHeartResult(const QString& strRequestNum);
};

namespace modHeartStart {
inline clsHeartViewer& gHeartViewer() { return session::instance<clsHeartViewer>(); }
}  // namespace modHeartStart
