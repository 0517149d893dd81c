#include "exams/ecg/frmExamOthersJorvel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exams/common/controls.h"
#include "exams/ecg/clsOtherExam.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/vb/vb.h"
#include "exams/common/clsLogBook.h"
#include "platform/ui/look.h"

frmExamOthersJorvel::frmExamOthersJorvel() : frmExamBase(exams::ExamForm::of(""))
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtFileNum = txtTapeNum = nullptr;
        lblExamname = nullptr;
        txtInterpretation = nullptr;
    });
}

exams::ExamRecord& frmExamOthersJorvel::record() { return modHeartStart::gOtherExam(); }

void frmExamOthersJorvel::buildExam(QWidget* body)
{
    auto* numbers = new QHBoxLayout;
    const auto line = [&](QLineEdit*& e, const char* name, const QString& label) {
        numbers->addWidget(new QLabel(label, body));
        numbers->addWidget(exams::line(e, body, name, 1500));
    };
    line(txtFileNum, "txtFileNum", "File #");
    line(txtTapeNum, "txtTapeNum", "Tape #");
    numbers->addStretch(1);

    auto* panel = new QFrame(body);
    panel->setObjectName("fraInterpretation");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel);
    lblExamname = new QLabel("Exam Name", panel);
    lblExamname->setObjectName("lblExamname");
    lblExamname->setAlignment(Qt::AlignCenter);
    QFont big = lblExamname->font();
    ui::setPoints(big, 14);
    big.setBold(true);
    lblExamname->setFont(big);
    auto* title = new QLabel("I N T E R P R E T A T I O N", panel);
    title->setAlignment(Qt::AlignCenter);
    txtInterpretation = new QTextEdit(panel);
    txtInterpretation->setObjectName("txtInterpretation");
    txtInterpretation->setAcceptRichText(true);
    pl->addWidget(lblExamname);
    pl->addWidget(title);
    pl->addWidget(txtInterpretation, 1);
    panel->setMinimumHeight(ui::twips(3900));

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(numbers);
    layout->addWidget(panel, 1);
}

std::vector<exams::Binding> frmExamOthersJorvel::bindings()
{
    using namespace exams;
    return {text("RequestNum", txtRequestNum),
            text("FileNum", txtFileNum),
            text("TapeNum", txtTapeNum),
            picker("DateExam", txtResultDate),
            custom("ExamID", [this] { return strExamCode; }, [](const QString&) {}),
            caption("ExamName", lblExamname),
            multiLine("Interpretation", txtInterpretation)};
}

void frmExamOthersJorvel::beforeHeader()
{
    // Shown and never saved here; the town is the zip code's.
    txtHouseStreet->setVisible(false);
    for (QLabel* l : window()->findChildren<QLabel*>())
        if (l->text() == "House / Street")
            l->setVisible(false);
    txtTown->setReadOnly(true);
}

void frmExamOthersJorvel::afterHeader(bool found)
{
    if (!found)
        return;
    const clsLogBook& lb = modHeartStart::gLogBook();
    QString title = lb.ExamName;
    // A first result of the free-text item: its name and the description the clerk typed.
    if (!ShowRecord) {
        const db::Recordset rs = modHeartStart::gConnection().query("SELECT Description FROM " + statements().master + " WHERE requestnum = ?",
                                                                    {PatRequestNum});
        const QString typed = rs.RecordCount() > 0 ? vb::Trim(rs.text(0, "Description")) : QString();
        if (!typed.isEmpty() && typed != vb::Trim(title))
            title = title.isEmpty() ? typed : title + " - " + typed;
    }
    lblExamname->setText(title);
}

QString frmExamOthersJorvel::viewerCaption() const { return lblExamname ? lblExamname->text() : QString(); }
