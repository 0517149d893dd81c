#pragma once
// The report viewer: a new instance for every report, shown modally over the main window's
// workspace; Close or Escape closes it. It paints the
// report it is given into a temporary PDF and shows it at page width, with zoom, page navigation,
// the group tree (only when ShowGroupTree) and Print (only when EnabledPrintButton). DirectPrint
// prints to the default printer without a dialog as the viewer opens; the viewer still shows.
#include <memory>

#include "platform/report/report.h"
#include "platform/ui/form.h"

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTemporaryDir;
class QTreeWidget;
class QTreeWidgetItem;

class frmReportViewer : public ui::Form {
    Q_OBJECT
public:
    frmReportViewer();
    ~frmReportViewer() override;

    // Set only, before the viewer shows; kept until it unloads.
    bool ShowGroupTree = false;
    bool DirectPrint = false;
    bool EnabledPrintButton = false;
    // The report shown: the program's gReport, run already. Released when the viewer unloads.
    std::unique_ptr<report::Report>* ReportSource = nullptr;

    // Where direct print goes instead of the default printer (tests: a PDF printer); nullptr for
    // the default printer again.
    static void setDirectPrinter(QPrinter* printer);

    // What Print offers as a file: the report's title (else its file's name) as a file name, in the
    // user's documents folder.
    static QString documentName(const report::Report& r);
    static QString printToFileDefault(const report::Report& r);

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private slots:
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void txtPage_Change(int page);
    void tvwGroups_Click(QTreeWidgetItem* item);

private:
    report::Report* shown() const;
    void goToPage(int page);  // from 0
    void zoomBy(double factor);
    void printDirect();

    std::unique_ptr<QTemporaryDir> m_dir;
    QPdfView* crViewer1 = nullptr;
    QPdfDocument* m_pdf = nullptr;
    QTreeWidget* tvwGroups = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QSpinBox* txtPage = nullptr;
    QLabel* lblPageCount = nullptr;
    QPushButton* cmdZoomIn = nullptr;
    QPushButton* cmdZoomOut = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
};
