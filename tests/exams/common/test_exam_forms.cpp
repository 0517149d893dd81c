// The exam forms: every letter opens its window under the form's caption, and a saved result of
// every letter shows its report, which is on file, under the form's viewer caption.
#include "exams/common/exam_form.h"
#include "exams/exam_test.h"
#include "platform/report/report.h"
#include "results/clsHeartViewer.h"

using examstest::Script;

namespace {

// Both tests walk the table exams::examForms(), so a form added there is covered without a new
// test.
class ExamForms : public examstest::ExamFixture {
protected:
    // A letter of the form: the other-exam form serves a letter that has none.
    static QString letterOf(const exams::ExamForm& f) { return f.formType.isEmpty() ? QString("Z") : f.formType; }
};

TEST_F(ExamForms, EachLetterOpensItsWindowUnderItsCaption)
{
    for (const exams::ExamForm& f : exams::examForms()) {
        for (const bool showRecord : {true, false}) {
            // A saved result must open f.window and a first one f.firstWindow. A form that leaves
            // one of them empty is skipped for that kind of opening only.
            const QString expected = showRecord ? f.window : f.firstWindow;
            if (expected.isEmpty())
                continue;
            SCOPED_TRACE(letterOf(f).toStdString() + (showRecord ? " saved" : " first"));
            QString opened, caption;
            Script script;
            // Waiting for the base class ui::Form catches whatever window comes up, and its class
            // name tells which one it was. The window is modal, so it has to be unloaded here for
            // OpenResult to return.
            script.onModal<ui::Form>([&](ui::Form& w) {
                opened = w.metaObject()->className();
                caption = w.window()->windowTitle();
                w.Unload();
            });
            // Protocols count from 1. A form without protocols, and each first opening, passes 0.
            const int protocol = showRecord && !f.protocolReports.isEmpty() ? 1 : 0;
            EXPECT_TRUE(results::OpenResult(letterOf(f), {showRecord, "100231", "2400117", "Q24-0101", protocol}));
            EXPECT_EQ(opened, expected);
            // Only f.window is held to the form's caption; a first window of another class may
            // carry its own.
            if (opened == f.window)
                EXPECT_EQ(caption, f.caption);
            EXPECT_TRUE(script.messages().empty());
        }
    }
}

TEST_F(ExamForms, EachReportIsOnFileAndTheViewerShowsItUnderTheFormsCaption)
{
    int n = 0;
    for (const exams::ExamForm& f : exams::examForms()) {
        // A form without protocols is tried once, as protocol 0; one with three protocol reports
        // is tried as 1, 2 and 3.
        std::vector<int> protocols{0};
        if (!f.protocolReports.isEmpty()) {
            protocols.clear();
            for (int p = 1; p <= f.protocolReports.size(); ++p)
                protocols.push_back(p);
        }
        for (const int p : protocols) {
            SCOPED_TRACE(letterOf(f).toStdString() + " " + std::to_string(p));
            const QString file = f.reportOf(p);
            ASSERT_FALSE(file.isEmpty());
            EXPECT_NO_THROW(report::Report::open(settings::current().programFolder + file));
            // Protocol 0 goes in as a null value, and any other as text, the way the log book row
            // below holds it in TreadmillType.
            const auto r = clsHeartViewer::reportFor(letterOf(f), p ? QVariant(QString::number(p)) : QVariant());
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->file, file);

            // The counter runs on over all forms and protocols, so no two rows share a request
            // number: the first is Q24-0701, the tenth Q24-0710.
            const QString request = QString("Q24-07%1").arg(++n, 2, 10, QChar('0'));
            // VerifyByID is filled in because the viewer is expected to allow printing below.
            std::vector<std::pair<QString, QVariant>> row{{"HospNum", "100231"}, {"FormType", letterOf(f)}, {"VerifyByID", "READER1"}};
            if (p)
                row.emplace_back("TreadmillType", QString::number(p));
            logBookRow(request, row);
            Script script;
            examstest::Viewed v;
            expectViewer(script, v);
            modHeartStart::gHeartViewer().ViewHeartResult(request);
            EXPECT_EQ(v.caption, f.viewerCaption);
            EXPECT_TRUE(v.printable);
            EXPECT_TRUE(script.messages().empty());
        }
    }
}

}  // namespace
