// The result windows by exam form type: which row opens a result of each letter from each list,
// what its slot is handed, and what a row without its window says.
#include "results_test.h"

using resultstest::Opened;
using resultstest::Script;
using results::ResultOpening;

namespace {

class ResultWindows : public resultstest::ResultsFixture {};

TEST_F(ResultWindows, EachLetterOpensItsOwnRowAndAnUnknownOneFallsBackByList)
{
    recordOpenings();
    struct Case {
        QString formType;
        bool showRecord;
        QString row;  // the row whose slot opens it
        QString window;
    };
    const std::vector<Case> cases{
        {"A", true, "A", "frmResultECHO"},          {"D", true, "D", "frmResultECG"},
        {"E", true, "E", "frmExamTreadmill"},       {"E", false, "E", "frmExamTreadmillOptions"},
        {"F", true, "F", "frmExamDobutamine"},      {"G", false, "G", "frmExamHolter"},
        {"H", true, "H", "frmExamVenousLower"},     {"I", true, "I", "frmExamArterialLower"},
        {"J", true, "J", "frmExamArterialUpper"},   {"K", false, "K", "frmExamCarotid"},
        {"L", true, "L", "frmExamStressEcho"},      {"M", true, "M", "frmExamArterioFistula"},
        // A letter is compared exactly: another letter, a lower-case one, an empty one.
        {"Z", true, "", "frmExamOthersJorvel"},     {"a", true, "", "frmExamOthersJorvel"},
        {"", true, "", "frmExamOthersJorvel"},      {" D", true, "", "frmExamOthersJorvel"},
        // A first result too: the free-text item's "N" and any other letter without a window.
        {"N", false, "", "frmExamOthersJorvel"},    {"Z", false, "", "frmExamOthersJorvel"},
        {"", false, "", "frmExamOthersJorvel"},     {"k", false, "", "frmExamOthersJorvel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formType.toStdString() + (c.showRecord ? " saved" : " first"));
        const results::ResultWindow& row = results::ResultWindows::instance().forResult(c.formType, c.showRecord);
        EXPECT_EQ(row.formType, c.row);
        EXPECT_EQ(c.showRecord ? row.window : row.firstWindow, c.window);
        opened.clear();
        ResultOpening o{c.showRecord, "100231", "2400117", "Q24-0101", c.formType == "E" && c.showRecord ? 3 : 0};
        Script script;
        EXPECT_TRUE(results::OpenResult(c.formType, o));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].formType, c.row);
        EXPECT_EQ(opened[0].opening, o);
    }
}

TEST_F(ResultWindows, ARowWithoutItsWindowSaysSoAndOpensNothing)
{
    // Only the ECG's slot is filled, by the window class's own opener.
    results::ResultWindows::instance().find("D")->open = &results::openResultWindow<resultstest::frmTestResult>;
    Script script;
    ResultOpening seen;
    script.onModal<resultstest::frmTestResult>([&](resultstest::frmTestResult& f) {
        seen = {f.ShowRecord, f.PatHospNum, f.PatIdNum, f.PatRequestNum, f.Options};
        f.Unload();
    });
    const ResultOpening ecg{true, "100231", "2400117", "Q24-0101", 0};
    EXPECT_TRUE(results::OpenResult("D", ecg));
    EXPECT_EQ(seen, ecg);
    EXPECT_TRUE(script.messages().empty());

    // Rows whose slots are empty, as before their windows were built.
    for (const QString& letter : {"J", "M"}) {
        SCOPED_TRACE(letter.toStdString());
        results::ResultWindows::instance().find(letter)->open = {};
        script.answer(vbOK);
        EXPECT_FALSE(results::OpenResult(letter, {true, "100231", "2400117", "Q24-0102", 0}));
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.messages().back().text, "The result form of this exam is not available yet.");
        EXPECT_EQ(script.messages().back().title, "Message");
        EXPECT_EQ(script.messages().back().icon, vbInformation);
    }
}

TEST_F(ResultWindows, ASavedTreadmillResultOpensOnlyWithAProtocolOneToFour)
{
    recordOpenings();
    Script script;
    for (int options : {1, 2, 3, 4}) {
        opened.clear();
        EXPECT_TRUE(results::OpenResult("E", {true, "100231", "2400117", "Q24-0150", options}));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].opening.Options, options);
    }
    EXPECT_TRUE(script.messages().empty());
    opened.clear();
    for (int options : {0, 5, 7, -1}) {
        script.answer(vbOK);
        EXPECT_FALSE(results::OpenResult("E", {true, "100231", "2400117", "Q24-0150", options})) << options;
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.messages().back().text, "Unknown treadmill protocol.");
        EXPECT_EQ(script.messages().back().title, "Message");
        EXPECT_EQ(script.messages().back().icon, vbInformation);
    }
    EXPECT_EQ(script.messages().size(), 4u);
    EXPECT_TRUE(opened.empty());
    // A first result chooses its protocol in the protocol dialog.
    EXPECT_TRUE(results::OpenResult("E", {false, "100231", "2400117", "Q24-0150", 0}));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(script.messages().size(), 4u);
}

}  // namespace
