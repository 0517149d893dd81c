#pragma once
// The part the duplex result windows share (lower and upper arterial, fistula, venous), on the
// result window base. How a duplex window uses it:
//
//   class frmExamX : public exams::frmExamDuplex {
//   public:
//       frmExamX() : frmExamDuplex(exams::ExamForm::of("X"), kDetails1) {}
//   protected:
//       exams::ExamRecord& record() override { return gX(); }
//       void buildTabs(QTabWidget* tabs) override;           // its tabs after "&DETAILS 1"
//       std::vector<exams::Binding> ownBindings() override;  // its own controls' fields
//       std::vector<QWidget*> detailsOrder() override;       // its tab order after the header's
//       std::vector<QWidget*> enterToTab() override;         // the boxes whose Enter moves on
//   };
//
// The part makes the header's "File #" and "Tape #" boxes, hides the "Refferal" row (its
// txtCardioFellow still holds ReferralSource), "House / Street" and "Phone #", offers the reader
// titles, looks the reader up by Enter itself, builds the "&DETAILS 1" tab from its description
// (indications, date and Cat No, risk factors with remarks, pulses), binds the header's and that
// tab's fields, which every duplex record names alike, and builds the duplex findings block
// (velocity, reversal, plaque, stenosis of each segment, both sides) where a window asks for it.
// Enter in a box of enterToTab() moves to the next box of the tab order that can take the focus
// (hidden boxes cannot), and brings up its tab.
#include <QStringList>
#include <vector>

#include "exams/common/frmExamBase.h"

class QCheckBox;
class QGroupBox;
class QTabWidget;
class QTextEdit;
namespace widgets { class MaskedEdit; }

namespace exams {

// The previous scan's date box dtIndicDate: a masked box "##/##/####" (its whole text), or a date
// picker of the date alone, blank until set ("MM/dd/yyyy", "" while blank).
enum class IndicationDateBox { Masked, Picker };

// The "&DETAILS 1" tab of a duplex window.
struct DuplexDetails1 {
    QStringList indications;  // the rows of txtRightIndic / txtLeftIndic, top down
    QStringList riskFactors;  // the captions of chkRiskFactor, each with its txtRiskRemarks
    QStringList pulses;       // the column headings of txtPulsesRight / txtPulsesLeft; "" a box never shown
    bool indicationDate = true;  // dtIndicDate and txtIndicCatNo under the indications, bound to their fields
    bool riskStates = false;     // the risk factor boxes keep their state number, "0", "1" or "2" (greyed)
    IndicationDateBox dateBox = IndicationDateBox::Masked;
};

// The duplex findings block: the segments' headings and the four rows' captions of each side.
struct DuplexFindings {
    QStringList segments;  // the columns
    QStringList rows;      // velocity, reversal, plaque, stenosis
    QString right, left;   // the blocks' headings
    bool headingsOnce = false;  // the segments' headings above the right block only
};

class frmExamDuplex : public frmExamBase {
    Q_OBJECT
public:
    frmExamDuplex(const ExamForm& form, DuplexDetails1 details1);
    frmExamDuplex(std::initializer_list<QString>, DuplexDetails1) = delete;

    // The lower form's "&DETAILS 1", shared by the arterial windows but for their pulses.
    static const QStringList kIndications;
    static const QStringList kRiskFactors;

protected:
    // --- what a duplex window supplies
    virtual void buildTabs(QTabWidget* tabs) = 0;
    virtual std::vector<Binding> ownBindings() = 0;
    virtual std::vector<QWidget*> detailsOrder() = 0;
    virtual std::vector<QWidget*> enterToTab() = 0;
    // The header's part of the tab order: the locked patient and hospital boxes, the buttons but
    // Verify, the tabs, then the frame's boxes.
    virtual std::vector<QWidget*> headerOrder();

    // The findings block onto a page, its boxes txtRVelocity … txtLStenosis, one per segment.
    QWidget* buildFindings(QWidget* page, const DuplexFindings& f);
    // The findings' fields, named as the record names them (right velocity, reversal, plaque,
    // stenosis, then the left side's): field name + n for the box of segment n - 1.
    std::vector<Binding> findingBindings(const QStringList& fields);
    // A rich text box, kept as its plain text.
    static QTextEdit* richBox(QWidget* parent, const QString& name);
    // Every element of the arrays, in order.
    template <class... Arrays>
    static std::vector<QWidget*> all(const Arrays&... arrays)
    {
        std::vector<QWidget*> out;
        (out.insert(out.end(), std::begin(arrays), std::end(arrays)), ...);
        return out;
    }

    // --- the shared controls (null while not loaded)
    QLineEdit *txtFileNum = nullptr, *txtTapeNum = nullptr;
    QGroupBox* frameDetails = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::vector<QLineEdit*> txtRightIndic, txtLeftIndic;
    QWidget* dtIndicDate = nullptr;  // a widgets::MaskedEdit or a widgets::DateTimePicker
    QLineEdit* txtIndicCatNo = nullptr;
    std::vector<QCheckBox*> chkRiskFactor;
    std::vector<QLineEdit*> txtRiskRemarks;
    std::vector<QLineEdit*> txtPulsesRight, txtPulsesLeft;
    std::vector<QLineEdit*> txtRVelocity, txtRReversal, txtRPlaque, txtRStenosis;
    std::vector<QLineEdit*> txtLVelocity, txtLReversal, txtLPlaque, txtLStenosis;

    // --- the base's hooks the part fills
    void buildExam(QWidget* body) final;
    std::vector<Binding> bindings() final;
    std::vector<KeyRule> keys() final;
    // The box after the zip code in the duplex windows' tab order.
    QWidget* afterZipBrowse() override;

private:
    void buildDetails1(QWidget* page);

    DuplexDetails1 m_details1;
    std::vector<QWidget*> m_order;  // the window's tab order
};

}  // namespace exams
