#pragma once
// The part the duplex result windows share (lower and upper arterial, fistula, venous), on the
// result window base. A duplex window's layout() starts from the rows the part makes:
//
//   class frmExamX : public exams::frmExamDuplex {
//   public:
//       frmExamX() : frmExamDuplex(exams::ExamForm::of("X")) {}
//   protected:
//       exams::ExamRecord& record() override { return gX(); }
//       exams::ExamLayout layout() const override;  // duplexRows(...) and its own tabs, in tab order
//   };
//
// The part hides the header's "Refferal" row (its txtCardioFellow still holds ReferralSource),
// "House / Street" and "Phone #", frames the tabs, draws each caption by its row's look (on the
// coloured windows the pages blue and their captions boxed) and sets the window's tab order: the
// header's part (headerOrder()), then every row's control in row order. Enter in a box of a row
// marked EnterNext moves to the next control of that order that can take the focus (hidden boxes
// cannot), round to the top after the last, and brings up its tab.
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "exams/common/frmExamBase.h"

class QTabWidget;

namespace exams {

// The previous scan's date box dtIndicDate: a masked box "##/##/####" (its whole text), or a date
// picker of the date alone, blank until set ("MM/dd/yyyy", "" while blank).
enum class IndicationDateBox { Masked, Picker };

// How a duplex window draws a caption (a row's look): on a plain page a heading is bold; on a
// coloured page every caption is boxed on its ground, a row name where the row says nothing.
enum DuplexLook : int {
    kPlainLook = 0,
    kHeadingLook,       // a heading over boxes: bold; olive
    kCaptionLook,       // a caption olive as the headings, plain on a plain page
    kLeftCaptionLook,   // the same, left-aligned
    kRowNameLook,       // a row's name: peach
    kLeftRowNameLook,   // the same, left-aligned
    kBandHeadingLook,   // the findings band's heading: bold; brown, its text green
    kBandLook,          // a findings row's name in the band's colours
    kSideLook,          // a side's heading: bold; peach, larger, bold
    kSideCaptionLook,   // a side's caption, plain on a plain page
    kConclusionLook,    // the conclusion's heading: bold; peach, its text maroon
    kYellowTitleLook,   // a panel's title in the captions' yellow
};

// The "&DETAILS 1" tab of a duplex window.
struct DuplexDetails1 {
    QStringList indications;  // the rows of txtRightIndic / txtLeftIndic, top down
    QStringList riskFactors;  // the captions of chkRiskFactor, each with its txtRiskRemarks
    QStringList pulses;       // the column headings of txtPulsesRight / txtPulsesLeft; "" a box never shown
    bool indicationDate = true;  // dtIndicDate and txtIndicCatNo under the indications, bound to their fields
    bool riskStates = false;     // the risk factor boxes keep their state number, "0", "1" or "2" (greyed)
    IndicationDateBox dateBox = IndicationDateBox::Masked;
    int dateWidth = 1200;            // twips
    int remarksWidth = 3000;         // twips
    bool lastRiskBesideFirst = false;  // the last risk factor and its remark on the top row, beside the first
    int panelLook = kHeadingLook;      // the titles of the risk factor and pulse panels
};

// The rows of a duplex window's header and "&DETAILS 1" tab, in groups a window puts in its own
// tab order.
struct DuplexRows {
    std::vector<ControlRow> header;       // the header's boxes the record names, the file and tape numbers
    std::vector<ControlRow> indications;  // their panel, headings, the right boxes then the left ones
    std::vector<ControlRow> risks;        // the risk factors
    std::vector<ControlRow> remarks;      // their remarks
    std::vector<ControlRow> pulses;       // their panel, headings, the right boxes then the left ones
    std::vector<ControlRow> catNo, date;  // empty without the indication date
};
DuplexRows duplexRows(const ExamForm& form, const DuplexDetails1& details);
// The "&DETAILS 1" page, first of the tabs.
ExamPage details1Page();

// The duplex findings block, a panel on a page: the segments' headings and the four rows'
// captions of each side, and the boxes txtRVelocity … txtLStenosis, one per segment.
struct DuplexFindings {
    QStringList segments;  // the columns
    QStringList rows;      // velocity, reversal, plaque, stenosis
    QString right, left;   // the sides' headings
    bool headingsOnce = false;  // the segments' headings above the right side only
    QStringList fields;    // the record's fields of right velocity … stenosis, then the left side's
    int page = 0, row = 0;
    int sideLook = kSideLook, rowLook = kBandLook;
};
// The block's rows: its panel and captions, then the boxes array by array in order (0 right
// velocity … 7 left stenosis); field n of an array for the box of segment n - 1.
std::vector<ControlRow> findingRows(const DuplexFindings& f, std::initializer_list<int> order = {0, 1, 2, 3, 4, 5, 6, 7});

// The header's reader title, Verify and result date (bound to DateExam) at their place in the
// window's tab order.
ControlRow titleRow();
ControlRow verifyRow();
ControlRow resultDateRow();
// The groups one after another.
std::vector<ControlRow> joined(std::initializer_list<std::vector<ControlRow>> groups);

class frmExamDuplex : public frmExamBase {
    Q_OBJECT
public:
    // colouredPages: the pages blue, their boxes grey and their captions boxed.
    explicit frmExamDuplex(const ExamForm& form, bool colouredPages = false);
    frmExamDuplex(std::initializer_list<QString>, bool = false) = delete;

    // The lower form's "&DETAILS 1", shared by the arterial windows but for their pulses.
    static const QStringList kIndications;
    static const QStringList kRiskFactors;

protected:
    // The header's part of the tab order, up to the blood pressure: the locked patient and
    // hospital boxes, the buttons but Verify, the tabs, then the frame's boxes. The tape and file
    // numbers and the weight follow it.
    virtual std::vector<QWidget*> headerOrder();
    // The window's tab order: the header's part, then every row's control that takes the focus.
    virtual std::vector<QWidget*> tabOrder();
    QTabWidget* tabs() const;

    void buildExam(QWidget* body) override;
    std::vector<KeyRule> keys() override;
    // The box after the zip code in the duplex windows' tab order.
    QWidget* afterZipBrowse() override;

private:
    void drawLooks();

    bool m_coloured;
    std::vector<QWidget*> m_order;  // the window's tab order
};

}  // namespace exams
