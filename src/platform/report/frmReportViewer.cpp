/*
 * Turns a finished report into a PDF on disk and browses it, and renders the same report again for
 * each print instead of sending that PDF to the printer. Form_Load needs the widgets from buildUi
 * and a report behind ReportSource; it renders, loads the file, fills the group tree and last of
 * all prints directly if asked. Every page move, from buttons, page box or tree, ends in goToPage,
 * which counts from 0 while the box and the tree hold pages from 1. Form_Unload takes this down in
 * reverse order and frees the caller's report.
 */
#include "platform/report/frmReportViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/session.h"
#include "platform/ui/connect.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"

namespace {

// Kept in the session and not in the form, because a member would start as false again with each
// new viewer.
struct NoPrinterSaid {
    bool said = false;
};

// One pointer shared by all viewers and not owned here: the printer must outlive any direct print
// that uses it.
QPrinter*& directPrinter()
{
    static QPrinter* p = nullptr;
    return p;
}

}  // namespace

frmReportViewer::frmReportViewer() { setCaption("VIEW REPORT"); }
frmReportViewer::~frmReportViewer() = default;

void frmReportViewer::setDirectPrinter(QPrinter* printer) { directPrinter() = printer; }

// Null in two cases: no ReportSource was set, or the pointer it refers to is empty, as it is after
// Form_Unload.
report::Report* frmReportViewer::shown() const { return ReportSource ? ReportSource->get() : nullptr; }

void frmReportViewer::buildUi(QWidget* w)
{
    auto* bar = new QHBoxLayout;
    // Takes the member by reference and fills it in; the order of the calls is the order on the
    // bar.
    auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, w);
        b->setObjectName(name);
        // An auto-default button in a dialog answers the Enter key, so Enter in the page box could
        // press one of these.
        b->setAutoDefault(false);
        bar->addWidget(b);
    };
    button(cmdFirst, "cmdFirst", "|<");
    button(cmdPrevious, "cmdPrevious", "<");
    txtPage = new QSpinBox(w);
    txtPage->setObjectName("txtPage");
    txtPage->setMinimum(1);
    bar->addWidget(txtPage);
    lblPageCount = new QLabel(w);
    lblPageCount->setObjectName("lblPageCount");
    bar->addWidget(lblPageCount);
    button(cmdNext, "cmdNext", ">");
    button(cmdLast, "cmdLast", ">|");
    bar->addSpacing(16);
    button(cmdZoomOut, "cmdZoomOut", "Zoom Out");
    button(cmdZoomIn, "cmdZoomIn", "Zoom In");
    bar->addSpacing(16);
    button(cmdPrint, "cmdPrint", "Print");
    bar->addStretch(1);
    // Its own Close: a desktop without a window manager draws no close box.
    button(cmdClose, "cmdClose", "Close");
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    escape->setContext(Qt::WindowShortcut);

    auto* split = new QSplitter(Qt::Horizontal, w);
    tvwGroups = new QTreeWidget(split);
    tvwGroups->setObjectName("tvwGroups");
    tvwGroups->setHeaderHidden(true);
    crViewer1 = new QPdfView(split);
    crViewer1->setObjectName("crViewer1");
    crViewer1->setPageMode(QPdfView::PageMode::MultiPage);
    m_pdf = new QPdfDocument(w);
    split->addWidget(tvwGroups);
    split->addWidget(crViewer1);
    // Index 1 is the page view: it takes the extra width when the window grows, and the tree keeps
    // its own.
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    ui::fitToWorkspace(w);

    ui::on(cmdFirst, &QPushButton::clicked, this, &frmReportViewer::cmdFirst_Click);
    ui::on(cmdPrevious, &QPushButton::clicked, this, &frmReportViewer::cmdPrevious_Click);
    ui::on(cmdNext, &QPushButton::clicked, this, &frmReportViewer::cmdNext_Click);
    ui::on(cmdLast, &QPushButton::clicked, this, &frmReportViewer::cmdLast_Click);
    ui::on(cmdZoomIn, &QPushButton::clicked, this, &frmReportViewer::cmdZoomIn_Click);
    ui::on(cmdZoomOut, &QPushButton::clicked, this, &frmReportViewer::cmdZoomOut_Click);
    ui::on(cmdPrint, &QPushButton::clicked, this, &frmReportViewer::cmdPrint_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmReportViewer::cmdClose_Click);
    ui::on(escape, &QShortcut::activated, this, &frmReportViewer::cmdClose_Click);
    ui::on(txtPage, &QSpinBox::valueChanged, this, &frmReportViewer::txtPage_Change);
    ui::on(tvwGroups, &QTreeWidget::itemClicked, this, &frmReportViewer::tvwGroups_Click);
    // Scrolling changes the current page too. Unblocked, setValue would run txtPage_Change, and
    // goToPage would pull the view to the top of the page the user is scrolling through.
    ui::on(crViewer1->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
        const QSignalBlocker quiet(txtPage);
        txtPage->setValue(page + 1);
    });
}

void frmReportViewer::Form_Load()
{
    report::Report* r = shown();
    if (!r)
        throw report::Error("No report has been opened.");
    // Each viewer gets its own folder, since Qt replaces the X's with a unique suffix, so the
    // fixed name report.pdf cannot clash between viewers.
    m_dir = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath("quarnelle-report-XXXXXX"));
    const QString pdf = m_dir->filePath("report.pdf");
    {
        // The inner scope destroys the writer before the file is loaded below, so that the PDF is
        // complete on disk by then.
        QPdfWriter writer(pdf);
        writer.setTitle(r->title().isEmpty() ? r->fileName() : r->title());
        writer.setCreator("Quarnelle");
        // Comes before render, which takes the page width and height from the device when it
        // starts.
        report::applyPageSetup(writer);
        r->render(writer);
    }
    if (m_pdf->load(pdf) != QPdfDocument::Error::None)
        throw report::Error(QString("Report %1: the viewer cannot read the pages it painted").arg(r->fileName()));
    crViewer1->setDocument(m_pdf);
    crViewer1->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // A document with no pages still leaves the box a valid range, 1 to 1.
    txtPage->setMaximum(std::max(1, m_pdf->pageCount()));
    lblPageCount->setText(QString("of %1").arg(m_pdf->pageCount()));

    // The group tree: each group under the group it belongs to.
    std::vector<QTreeWidgetItem*> parents;
    // parents holds the latest item of each level above the current one. Levels 0, 1, 1, 0 give: a
    // top item; its child; a second child, as resize(1) drops the first; then resize(0) empties
    // the list and a new top item starts. A skipped level leaves a null entry, and the item goes
    // to the top.
    for (const report::GroupEntry& g : r->groupIndex()) {
        parents.resize(size_t(g.level));
        QTreeWidgetItem* item = parents.empty() || !parents.back() ? new QTreeWidgetItem(tvwGroups) : new QTreeWidgetItem(parents.back());
        item->setText(0, g.key);
        // Counted from 1, so tvwGroups_Click subtracts 1.
        item->setData(0, Qt::UserRole, g.page);
        parents.push_back(item);
    }
    tvwGroups->setVisible(ShowGroupTree);
    tvwGroups->setEnabled(ShowGroupTree);
    cmdPrint->setEnabled(EnabledPrintButton);

    if (DirectPrint)
        ui::runGuarded([this] { printDirect(); });
}

void frmReportViewer::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The view lets go of the document before it closes, and the document closes before its folder
    // goes, because some systems refuse to delete an open file. The null checks cover a form whose
    // widgets were never built.
    if (crViewer1)
        crViewer1->setDocument(nullptr);
    if (m_pdf)
        m_pdf->close();
    m_dir.reset();
    // Empties the caller's own pointer, so the report is gone for the rest of the program too.
    if (ReportSource)
        ReportSource->reset();
}

void frmReportViewer::printDirect()
{
    // Not checked for null: Form_Load, the one caller, has already thrown in that case.
    report::Report* r = shown();
    QPrinter* target = directPrinter();
    std::unique_ptr<QPrinter> own;
    if (!target) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            // Once a run: a preview follows every direct print all the same.
            bool& said = session::instance<NoPrinterSaid>().said;
            if (!said)
                MsgBox("No printer is installed.", vbExclamation, "Message");
            said = true;
            return;
        }
        // own keeps this printer alive until render returns; a printer from setDirectPrinter is
        // only borrowed.
        own = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        target = own.get();
    }
    report::applyPageSetup(*target);
    r->render(*target);
}

void frmReportViewer::cmdPrint_Click()
{
    report::Report* r = shown();
    if (!r)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so the report's page setup is the starting point and what the
    // user changes there still holds for render.
    report::applyPageSetup(printer);
    printer.setDocName(documentName(*r));
    // Print to file, the one choice without a printer: the report's name in the documents folder.
    if (QPrinterInfo::defaultPrinter().isNull())
        printer.setOutputFileName(printToFileDefault(*r));
    QPrintDialog dialog(&printer, window());
    dialog.setWindowTitle("Print");
    if (dialog.exec() == QDialog::Accepted)
        r->render(printer);
}

void frmReportViewer::cmdClose_Click() { Unload(); }

QString frmReportViewer::documentName(const report::Report& r)
{
    // Without a title, the file name loses its folder and last extension: "x/stock.v2.rpt" gives
    // "stock.v2".
    QString name = r.title().isEmpty() ? QFileInfo(r.fileName()).completeBaseName() : r.title();
    // A name for a file: no folder separators or characters a file name cannot hold.
    name.replace(QRegularExpression(R"([/\\:*?"<>|\x00-\x1f])"), " ");
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("report") : name;
}

QString frmReportViewer::printToFileDefault(const report::Report& r)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(documentName(r) + ".pdf");
}

void frmReportViewer::goToPage(int page)
{
    // Without pages the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (m_pdf->pageCount() == 0)
        return;
    // Callers rely on this at the ends: Previous on the first page asks for -1 and stays on 0.
    page = std::clamp(page, 0, m_pdf->pageCount() - 1);
    crViewer1->pageNavigator()->jump(page, QPointF(), crViewer1->zoomFactor());
}

void frmReportViewer::cmdFirst_Click() { goToPage(0); }
void frmReportViewer::cmdPrevious_Click() { goToPage(crViewer1->pageNavigator()->currentPage() - 1); }
void frmReportViewer::cmdNext_Click() { goToPage(crViewer1->pageNavigator()->currentPage() + 1); }
void frmReportViewer::cmdLast_Click() { goToPage(m_pdf->pageCount() - 1); }
void frmReportViewer::txtPage_Change(int page) { goToPage(page - 1); }

void frmReportViewer::tvwGroups_Click(QTreeWidgetItem* item)
{
    if (item && ShowGroupTree)
        goToPage(item->data(0, Qt::UserRole).toInt() - 1);
}

// From page width the zoom starts at the scale page width had.
void frmReportViewer::zoomBy(double factor)
{
    qreal current = crViewer1->zoomFactor();
    if (crViewer1->zoomMode() != QPdfView::ZoomMode::Custom && m_pdf->pageCount() > 0) {
        const QMargins m = crViewer1->documentMargins();
        // Page sizes are in points, 72 to the inch: a page 612 points wide on a 96 dpi screen is
        // 816 pixels at zoom 1. With 1020 pixels free between the margins the current scale is
        // 1.25, and Zoom In makes it 1.5625.
        const qreal pageWidth = m_pdf->pagePointSize(0).width() * crViewer1->logicalDpiX() / 72.0;
        if (pageWidth > 0)
            current = (crViewer1->viewport()->width() - m.left() - m.right()) / pageWidth;
    }
    crViewer1->setZoomMode(QPdfView::ZoomMode::Custom);
    crViewer1->setZoomFactor(std::clamp(current * factor, 0.1, 8.0));
}

// The two factors cancel out, 1.25 * 0.8 = 1, except at the limits: from 7.0 Zoom In stops at 8.0,
// and Zoom Out then gives 6.4.
void frmReportViewer::cmdZoomIn_Click() { zoomBy(1.25); }
void frmReportViewer::cmdZoomOut_Click() { zoomBy(0.8); }
