// A search that finds nothing, in each list of the main window that searches: the clerk types a
// name and presses Enter; the list empties, the main window's status line says so, and the next
// search that finds someone lists him and takes the words away.
#include <QComboBox>
#include <QMainWindow>
#include <QStatusBar>

#include "assessment/frmListAssessment.h"
#include "patients/finder_test.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInquiry.h"
#include "support/procedure_spy.h"

namespace {

using findertest::Script;

class SearchStatus : public findertest::FinderFixture {
protected:
    void SetUp() override
    {
        FinderFixture::SetUp();
        load(mainwindowtest::at(9, 5, 0));
        QWidget* main = mdiMainMenu::Default().window();
        main->setGeometry(0, 0, 1024, 768);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }
    void TearDown() override
    {
        frmListAssessment::Default().Unload();
        frmResultEntry::Default().Unload();
        frmResultInquiry::Default().Unload();
        FinderFixture::TearDown();
    }

    static QString statusLine()
    {
        auto* main = qobject_cast<QMainWindow*>(mdiMainMenu::Default().window());
        return main ? main->statusBar()->currentMessage() : QString("no main window");
    }

    // The text typed into the window's search box, and Enter.
    void typeAndEnter(ui::Form& f, const char* box, const QString& text)
    {
        auto* b = in<QLineEdit>(f, box);
        ASSERT_TRUE(b);
        b->clear();
        b->setFocus();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
};

TEST_F(SearchStatus, ASearchThatFindsNothingEmptiesItsListAndSaysSoInTheStatusLine)
{
    struct Case {
        const char* what;
        const char* entry;  // the menu entry that opens the list
        std::function<ui::Form&()> form;
        const char* box;
        QString found;   // a name the list finds
        QString said;    // what the status line says of a search that finds nothing
        bool asks;       // the window tells it in a message too
        const char* process;  // the button that goes on from a row, disabled on an empty list; "" none
    };
    const std::vector<Case> cases{
        {"patient finder", "mnuInPatientRequestEntry", [] () -> ui::Form& { return frmListPatient::Default(); }, "txtTextSearch",
         "SANTIAGO", "No Existing Patient Found.", true, "cmdProcess"},
        {"pending results", "mnuResultEntry", [] () -> ui::Form& { return frmResultEntry::Default(); }, "txtTextSearch", "FERN",
         "No Patient Found.", true, "cmdProcess"},
        {"results inquiry", "mnuViewEditResults", [] () -> ui::Form& { return frmResultInquiry::Default(); }, "txtTextSearch",
         "SANTIAGO", "No patient data.", true, ""},
        {"assessment status", "mnuAssessmentStatus", [] () -> ui::Form& { return frmListAssessment::Default(); }, "txtAssesNo",
         "PANGAN", "No assessment entry found.", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Script script;
            menu(c.entry);
        }
        ui::Form& f = c.form();
        ASSERT_TRUE(f.isLoaded());
        auto* grid = in<widgets::ListGrid>(f, "mfgrdPatient");
        typeAndEnter(f, c.box, c.found);
        ASSERT_GT(grid->Rows(), grid->FixedRows()) << "the name first found";
        EXPECT_EQ(statusLine(), "");
        {
            Script script;
            if (c.asks)
                script.answer(vbOK);
            typeAndEnter(f, c.box, "ZZZ");
            EXPECT_EQ(script.messages().size(), c.asks ? 1u : 0u);
            if (c.asks && !script.messages().empty())
                EXPECT_EQ(script.messages()[0].text, c.said);
        }
        EXPECT_EQ(grid->Rows(), grid->FixedRows()) << "no row of the earlier search stays";
        EXPECT_EQ(statusLine(), c.said);
        if (*c.process)
            EXPECT_FALSE(in<QPushButton>(f, c.process)->isEnabled());
        // Found again: listed, and the status line says nothing more.
        typeAndEnter(f, c.box, c.found);
        EXPECT_GT(grid->Rows(), grid->FixedRows());
        EXPECT_EQ(statusLine(), "");
        f.Unload();
    }
}

TEST_F(SearchStatus, EnterInTheAssessmentStatusSearchBoxSearchesByTheNameTyped)
{
    QStringList calls;
    testsupport::spyOnProcedures({{"by name", "Clinical_area..sp_QuarnAssessmentByName"}}, calls);
    menu("mnuAssessmentStatus");
    frmListAssessment& f = frmListAssessment::Default();
    ASSERT_TRUE(f.isLoaded());
    typeAndEnter(f, "txtAssesNo", "pangan");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith("by name [PANGAN],")) << calls[0].toStdString();
    auto* grid = in<widgets::ListGrid>(f, "mfgrdPatient");
    EXPECT_EQ(picktest::column(*grid, 3), QStringList{"QN4520"});
}

}  // namespace
