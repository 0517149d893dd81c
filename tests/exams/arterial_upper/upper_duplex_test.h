#pragma once
// The two upper-limb duplex windows, the fistula and the upper-limb arterial one, driven through
// the tabs they share: a scan typed tab by tab as the technician types it, and a formatted
// conclusion pasted.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTabWidget>
#include <QTextEdit>
#include <array>
#include <utility>
#include <vector>

#include "exams/exam_test.h"

namespace upperduplextest {

// What the technician types: the header's numbers, the indications (box and text), the previous
// scan's date (its digits) and Cat No, the risk factors ticked with their remarks, the pulses,
// the four findings rows of each side by artery, and the two conclusions.
struct Scan {
    QString fileNum, tapeNum;
    std::vector<std::pair<QString, QString>> indications;
    QString date, catNo;
    std::vector<std::pair<int, QString>> risks;
    std::array<QString, 3> pulsesRight, pulsesLeft;
    std::array<std::array<QString, 5>, 4> right, left;  // velocity, reversal, plaque, stenosis
    QString rightConclusion, leftConclusion;
};

class UpperDuplexFixture : public examstest::ExamFixture {
protected:
    // Typed tab by tab; under Xvfb each tab is grabbed once filled.
    static void typeScan(ui::Form& f, const Scan& s)
    {
        QWidget* w = f.window();
        type(f, "txtFileNum", s.fileNum);
        type(f, "txtTapeNum", s.tapeNum);
        for (const auto& [box, text] : s.indications)
            typeIn(f, box, text);
        typeIn(f, "dtIndicDate", s.date);
        typeIn(f, "txtIndicCatNo", s.catNo);
        for (const auto& [k, remark] : s.risks) {
            tick(f, examsName("chkRiskFactor", k));
            typeIn(f, examsName("txtRiskRemarks", k), remark);
        }
        for (int k = 0; k < 3; ++k) {
            typeIn(f, examsName("txtPulsesRight", k), s.pulsesRight[k]);
            typeIn(f, examsName("txtPulsesLeft", k), s.pulsesLeft[k]);
        }
        grabScreen(w, "details1");
        const char* rows[4] = {"Velocity", "Reversal", "Plaque", "Stenosis"};
        for (int a = 0; a < 4; ++a)
            for (int k = 0; k < 5; ++k) {
                typeIn(f, examsName(QString("txtR%1").arg(rows[a]), k), s.right[a][k]);
                typeIn(f, examsName(QString("txtL%1").arg(rows[a]), k), s.left[a][k]);
            }
        f.window()->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        grabScreen(w, "details2");
        typeIn(f, "txtRightConclusion", s.rightConclusion);
        typeIn(f, "txtLeftConclusion", s.leftConclusion);
        grabScreen(w, "details3");
    }

    // Formatted text (bold, italic) pasted into an emptied conclusion box.
    static void pasteFormatted(ui::Form& f, const char* name, const QString& html)
    {
        auto* mime = new QMimeData;
        mime->setHtml(html);
        QApplication::clipboard()->setMimeData(mime);
        typeIn(f, name, "");
        auto* e = f.window()->findChild<QTextEdit*>(name);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(e->toHtml().contains("font-weight:700"));
    }

private:
    static QString examsName(const QString& name, int k) { return QString("%1_%2").arg(name).arg(k); }
};

}  // namespace upperduplextest
