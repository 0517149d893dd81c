/*
 * Builds a small fixed-size dialog with four radio buttons and turns the checked one into the
 * protocol number of the shared treadmill window. buildUi creates the controls that Form_Load and
 * cmdSelect_Click then use, so it has to run before either. Select passes the number and the
 * request's values on before it shows the result window, and unloads the dialog only afterwards.
 */
#include "exams/treadmill/frmExamTreadmillOptions.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "exams/common/exam_look.h"
#include "exams/treadmill/frmExamTreadmill.h"
#include "platform/ui/connect.h"
#include "platform/ui/look.h"

namespace {

// The position gives the protocol number less one: "Low Performance" at index 2 becomes Options 3,
// which is kLowPerformance.
const char* const kCaptions[] = {"Bruce", "Modified Bruce", "Low Performance", "For Elderly"};

}  // namespace

frmExamTreadmillOptions::frmExamTreadmillOptions()
{
    setCaption("Treadmill Options");
    // The widgets belong to the window through their Qt parents, so the form drops its pointers at
    // unload; buildUi sets them again.
    connect(this, &ui::Form::unloaded, this, [this] {
        optTreadmill.fill(nullptr);
        cmdSelect = cmdCancel = nullptr;
    });
}

void frmExamTreadmillOptions::buildUi(QWidget* w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    w->setFixedSize(ui::twips(5985), ui::twips(3360));
    exams::look::fill(w, exams::look::kWhite);

    auto* title = new QLabel("Treadmill Exercise", w);
    title->setObjectName("Label1");
    QFont bold = ui::programFont(13.5);
    bold.setBold(true);
    title->setFont(bold);
    title->setFrameShape(QFrame::Box);
    exams::look::fill(title, exams::look::kBand, exams::look::kTitle);
    title->setFixedHeight(ui::twips(405));

    auto* frame = new QFrame(w);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* options = new QVBoxLayout(frame);
    options->setContentsMargins(ui::twips(1185), ui::twips(90), 0, ui::twips(90));
    QFont big = ui::programFont(15.75);
    big.setBold(true);
    big.setUnderline(true);
    // The buttons share the frame as parent, which makes Qt treat them as one exclusive group:
    // checking one clears the others.
    for (size_t i = 0; i < optTreadmill.size(); ++i) {
        auto* o = new QRadioButton(kCaptions[i], frame);
        o->setObjectName(QString("optTreadmill_%1").arg(i));
        o->setFont(big);
        exams::look::paint(o, QPalette::WindowText, exams::look::kChoice);
        o->setFixedHeight(ui::twips(450));
        options->addWidget(o);
        optTreadmill[i] = o;
    }

    cmdSelect = new QPushButton("&Select", w);
    cmdSelect->setObjectName("cmdSelect");
    cmdCancel = new QPushButton("&Cancel", w);
    cmdCancel->setObjectName("cmdCancel");
    for (QPushButton* b : {cmdSelect, cmdCancel}) {
        b->setFixedSize(ui::twips(1590), ui::twips(465));
        // Neither is the window's default or cancel button.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(ui::twips(75), ui::twips(45), ui::twips(75), ui::twips(45));
    layout->addWidget(title);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    ui::on(cmdSelect, &QPushButton::clicked, this, &frmExamTreadmillOptions::cmdSelect_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmExamTreadmillOptions::cmdCancel_Click);
}

void frmExamTreadmillOptions::Form_Load()
{
    // One choice stands from the start, so Select finds a checked button even when the user
    // touches nothing.
    optTreadmill[0]->setChecked(true);
    // Centred on its owner, the window that opens it; on the screen when there is none.
    QWidget* w = window();
    const QWidget* owner = QApplication::activeWindow();
    // The active window may be this dialog itself; that case, like no active window, leaves an
    // invalid rectangle and falls through to the screen.
    QRect around = owner && owner != w ? owner->frameGeometry() : QRect();
    if (!around.isValid())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            around = screen->availableGeometry();
    // A 400 by 200 window has its own centre at (199, 99), so around a centre of (500, 400) it
    // moves to (301, 301).
    w->move(around.center() - w->rect().center());
}

void frmExamTreadmillOptions::cmdSelect_Click()
{
    frmExamTreadmill& f = frmExamTreadmill::Default();
    // Stands only if the loop finds no checked button.
    f.Options = 4;
    for (size_t i = 0; i < optTreadmill.size(); ++i)
        if (optTreadmill[i]->isChecked()) {
            f.Options = int(i) + 1;
            break;
        }
    // The target window is one program-wide instance, so all four values are overwritten each
    // time; otherwise those of an earlier request would remain.
    f.ShowRecord = ShowRecord;
    f.PatHospNum = PatHospNum;
    f.PatIdNum = PatIdNum;
    f.PatRequestNum = PatRequestNum;
    // Out of sight while the result form shows; it closes once that form has closed.
    window()->hide();
    f.ShowModal();
    // Unloading clears optTreadmill, so the buttons must have been read by now.
    Unload();
}

void frmExamTreadmillOptions::cmdCancel_Click() { Unload(); }
