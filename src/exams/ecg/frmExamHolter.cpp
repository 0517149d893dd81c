#include "exams/ecg/frmExamHolter.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "exams/common/controls.h"
#include "exams/ecg/clsHolter.h"
#include "platform/ui/keys.h"
#include "platform/widgets/datetimepicker.h"

frmExamHolter::frmExamHolter() : frmExamBase(exams::ExamForm::of("G"))
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtTapeNum = txtFileNumber = txtRefferedBy = txtDuration = txtRoomNumber = nullptr;
        dtHookDate = dtDisconnectDate = nullptr;
        txtInterpretation = txtIndications = txtMedication = nullptr;
        frameDetails = nullptr;
        SSTab1 = nullptr;
    });
}

exams::ExamRecord& frmExamHolter::record() { return modHeartStart::gHolter(); }


void frmExamHolter::buildExam(QWidget* body)
{
    using exams::line;
    using exams::lines;
    const auto dtPicker = [](widgets::DateTimePicker*& p, QWidget* parent, const char* name) {
        p = new widgets::DateTimePicker(parent);
        p->setObjectName(name);
    };

    QHBoxLayout* numbers = exams::numberRow(body, {{"Tape #", &txtTapeNum, "txtTapeNum"}, {"File #", &txtFileNumber, "txtFileNumber"}});
    // The phone box lies below the header's edge: filled at opening, never seen.
    for (const char* name : {"txtPhoneNum", "txtPhoneNum_Label"})
        if (QWidget* c = body->window()->findChild<QWidget*>(name))
            c->setVisible(false);
    // The reader's name takes typing here; what is typed is kept nowhere.
    txtReader->setReadOnly(false);

    // Yellow captions on a blue panel.
    frameDetails = new QFrame(body);
    frameDetails->setObjectName("frameDetails");
    frameDetails->setFrameShape(QFrame::StyledPanel);
    frameDetails->setAutoFillBackground(true);
    QPalette blue = frameDetails->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 128));
    blue.setColor(QPalette::WindowText, QColor(255, 255, 0));
    frameDetails->setPalette(blue);
    auto* dg = new QGridLayout(frameDetails);
    line(txtRefferedBy, frameDetails, "txtRefferedBy", 0);
    dtPicker(dtHookDate, frameDetails, "dtHookDate");
    dtPicker(dtDisconnectDate, frameDetails, "dtDisconnectDate");
    line(txtDuration, frameDetails, "txtDuration", 1500);
    lines(txtInterpretation, frameDetails, "txtInterpretation");
    txtInterpretation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dg->addWidget(new QLabel("Referred By:", frameDetails), 0, 0);
    dg->addWidget(txtRefferedBy, 0, 1, 1, 5);
    dg->addWidget(new QLabel("Hook Up Date/Time:", frameDetails), 1, 0);
    dg->addWidget(dtHookDate, 1, 1);
    dg->addWidget(new QLabel("Disconnect Date/Time:", frameDetails), 1, 2);
    dg->addWidget(dtDisconnectDate, 1, 3);
    dg->addWidget(new QLabel("Duration:", frameDetails), 1, 4);
    dg->addWidget(txtDuration, 1, 5);
    dg->addWidget(new QLabel("Interpretation:", frameDetails), 2, 0, 1, 6);
    dg->addWidget(txtInterpretation, 3, 0, 1, 6);
    dg->setRowStretch(3, 1);

    // Never shown: they carry the stored indications and medication through a save.
    SSTab1 = new QTabWidget(frameDetails);
    SSTab1->setObjectName("SSTab1");
    auto* hidden = new QWidget;
    auto* hg = new QGridLayout(hidden);
    lines(txtIndications, hidden, "txtIndications");
    lines(txtMedication, hidden, "txtMedication");
    ui::limitTyping(txtMedication, 75);
    line(txtRoomNumber, hidden, "txtRoomNumber", 1300);
    txtRoomNumber->setReadOnly(true);
    hg->addWidget(new QLabel("Indications:", hidden), 0, 0);
    hg->addWidget(txtIndications, 0, 1);
    hg->addWidget(new QLabel("Medication:", hidden), 1, 0);
    hg->addWidget(txtMedication, 1, 1);
    hg->addWidget(new QLabel("OP/Rm. No.:", hidden), 2, 0);
    hg->addWidget(txtRoomNumber, 2, 1);
    SSTab1->addTab(hidden, "");
    SSTab1->setVisible(false);

    exams::stackBody(body, numbers, frameDetails);
    frameDetails->setMinimumHeight(ui::twips(3900));
}

std::vector<exams::Binding> frmExamHolter::bindings()
{
    using namespace exams;
    return {picker("DateDisconnect", dtDisconnectDate),
            text("RequestNum", txtRequestNum),
            text("FileNum", txtFileNumber),
            text("TapeNum", txtTapeNum),
            picker("DateExam", txtResultDate),
            picker("DateHookUp", dtHookDate),
            text("RefferedBy", txtRefferedBy),
            // The hook-up time is the hook-up picker's text again; no box shows it.
            custom("TimeHook", [this] { return dtHookDate->Value(); }, [](const QString&) {}),
            multiLine("Indications", txtIndications),
            text("Duration", txtDuration),
            multiLine("Medications", txtMedication),
            multiLine("Interpretation", txtInterpretation)};
}

void frmExamHolter::beforeHeader()
{
    const QDateTime now = QDateTime::currentDateTime();
    dtHookDate->setValue(now);
    dtDisconnectDate->setValue(now);
}

void frmExamHolter::afterHeader(bool found)
{
    (void)found;
    txtRoomNumber->setText(txtRoom->text());
    // The disconnect picker keeps the time of opening unless the saved row holds a date: no
    // Holter row, or an empty stored date, shows and saves that time.
}
