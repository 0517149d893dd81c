// The source's layers run one way: a file includes headers of its own layer and of those below it,
// never one above. tests/ mirrors src/: a test folder stands where its source folder stands.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Bottom first; the folders of one row stand side by side.
const std::vector<QStringList> kLayers = {
    {"platform"},
    {"components"},
    {"hospitaldb"},
    {"common"},
    {"charging", "patients", "assessment", "results", "exams"},
    {"shell"},
    {"app"},
};

// Folders of one row that a source folder still may not include: the result windows stand below
// the result lists and the charging windows (what both need lives in exams/common or below).
const std::vector<std::pair<QString, QStringList>> kBelowNeighbours = {
    {"exams", {"results", "charging"}},
};

int layerOf(const QString& folder)
{
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i].contains(folder))
            return int(i);
    return -1;
}

const int kTop = int(kLayers.size()) - 1;

QString firstFolder(const QString& path) { return path.section('/', 0, 0); }

// The layer a file of the tree stands in ("src/x/…", "tests/x/…", "bench/…"); -1 for a folder
// with no place in the order. The test support stands with the hospital databases it sets up;
// top-level tests and the benchmarks use the whole program.
int fileLayer(const QString& file)
{
    const QString root = firstFolder(file);
    const QString rest = file.section('/', 1);
    if (root == "bench" || (root == "tests" && !rest.contains('/')))
        return kTop;
    const QString folder = firstFolder(rest);
    if (root == "tests" && folder == "support")
        return layerOf("hospitaldb");
    return layerOf(folder);
}

// What is wrong with `file` including "header" ("" when nothing). The header is looked up in
// src/ first, then in tests/ (the test folders are on the tests' include path); one found in
// neither is the file's own neighbour or not ours. Any test may include the test support, and the
// main window fixture: the subsystems' window tests run inside the main window, their MDI frame.
const QString kMainWindowFixture = "shell/mainwindow_test.h";

QString crossing(const QString& file, const QString& header, const std::function<bool(const QString&)>& exists)
{
    const int own = fileLayer(file);
    if (own < 0)
        return file + ": its folder has no place in the layers";
    const bool inSrc = exists("src/" + header);
    if (!inSrc && !exists("tests/" + header))
        return {};
    const QString folder = firstFolder(header);
    if (!inSrc && (folder == "support" || (header == kMainWindowFixture && file.startsWith("tests/"))))
        return {};
    const int theirs = layerOf(folder);
    if (theirs < 0)
        return file + " includes " + header + ", whose folder has no place in the layers";
    if (theirs > own)
        return file + " includes " + header + " of a layer above its own";
    if (firstFolder(file) == "src")
        for (const auto& [below, above] : kBelowNeighbours)
            if (firstFolder(file.section('/', 1)) == below && above.contains(folder))
                return file + " includes " + header + ", which stands above " + below;
    return {};
}

TEST(Layers, AnIncludeOfALayerAboveIsRefused)
{
    const QStringList src = {"src/common/session.h", "src/charging/clsPDAF.h", "src/patients/frmPatients.h", "src/results/clsHeartViewer.h",
                             "src/exams/common/clsLogBook.h", "src/charging/request_window.h", "src/platform/ui/wait_cursor.h",
                             "src/shell/mdiMainMenu.h", "src/components/common/modEncryption.h", "src/platform/session.h",
                             "src/hospitaldb/hospitaldb.h", "src/newfolder/x.h"};
    const QStringList tests = {"tests/charging/charging_test.h", "tests/support/hospitaltest.h", "tests/shell/mainwindow_test.h"};
    const auto exists = [&](const QString& p) { return src.contains(p) || tests.contains(p); };
    struct Case {
        const char* file;
        const char* header;
        bool refused;
    };
    const std::vector<Case> cases{
        {"src/components/quiltor/clsPatientSearch.cpp", "common/session.h", true},
        {"src/hospitaldb/demo_data.cpp", "shell/mdiMainMenu.h", true},
        {"src/platform/db/schema.cpp", "hospitaldb/hospitaldb.h", true},
        {"src/common/frmListPrevPatients.cpp", "charging/clsPDAF.h", true},
        {"src/charging/frmRequest.cpp", "shell/mdiMainMenu.h", true},
        {"src/shell/mdiMainMenu.cpp", "app/main.h", false},  // no such header: not ours
        {"src/hospitaldb/demo_data.cpp", "components/common/modEncryption.h", false},
        {"src/components/varnex_user/clsCurrentUser.cpp", "platform/session.h", false},
        {"src/patients/frmListPatient.cpp", "charging/clsPDAF.h", false},  // side by side
        {"src/shell/mdiMainMenu.cpp", "patients/frmPatients.h", false},
        {"src/app/main.cpp", "shell/mdiMainMenu.h", false},
        {"src/newfolder/x.cpp", "platform/session.h", true},
        {"src/shell/x.cpp", "newfolder/x.h", true},
        {"tests/platform/report/test_report_viewer.cpp", "common/session.h", true},
        {"tests/hospitaldb/test_charging_statements.cpp", "charging/charging_test.h", true},
        {"tests/support/hospitaltest.cpp", "common/session.h", true},
        {"tests/platform/db/test_db.cpp", "support/hospitaltest.h", false},
        {"tests/patients/patients_test.h", "shell/mainwindow_test.h", false},
        {"tests/patients/patients_test.h", "shell/mdiMainMenu.h", true},
        {"tests/charging/test_request_save.cpp", "charging/charging_test.h", false},
        {"tests/test_layers.cpp", "shell/mdiMainMenu.h", false},
        {"bench/bench_request_save.cpp", "charging/clsPDAF.h", false},
        // The result windows stand below the result lists and the charging windows.
        {"src/exams/treadmill/frmExamTreadmill.cpp", "results/clsHeartViewer.h", true},
        {"src/exams/common/frmExamBase.cpp", "charging/request_window.h", true},
        {"src/exams/common/frmExamBase.cpp", "exams/common/clsLogBook.h", false},
        {"src/exams/common/frmExamBase.cpp", "platform/ui/wait_cursor.h", false},
        {"src/results/result_windows.cpp", "exams/common/clsLogBook.h", false},
        {"src/charging/frmRequest.cpp", "results/clsHeartViewer.h", false},
        {"tests/exams/exam_test.h", "results/clsHeartViewer.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!crossing(c.file, c.header, exists).isEmpty(), c.refused) << c.file << " -> " << c.header;
}

TEST(Layers, NoFileIncludesALayerAboveItsOwn)
{
    const QDir root(QUARNELLE_SOURCE_DIR);
    const auto exists = [&](const QString& p) { return QFile::exists(root.filePath(p)); };
    static const QRegularExpression include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    QStringList wrong;
    int files = 0;
    for (const char* top : {"src", "tests", "bench"}) {
        QDirIterator it(root.filePath(top), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = root.relativeFilePath(path);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
            ++files;
            QTextStream in(&f);
            while (!in.atEnd()) {
                const auto m = include.match(in.readLine());
                if (!m.hasMatch())
                    continue;
                const QString why = crossing(file, m.captured(1), exists);
                if (!why.isEmpty())
                    wrong << why;
            }
        }
    }
    EXPECT_GT(files, 100) << "the source tree was not found at " << QUARNELLE_SOURCE_DIR;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

}  // namespace
