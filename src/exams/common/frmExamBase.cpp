/*
 * Runs the entry window of one exam result: it builds the controls, fills them, saves them, and
 * lets an employee verify and print. buildUi makes the common header and buttons, has buildExam
 * make the findings, then gathers the bindings and key rules that tie the controls to record() and
 * to the keyboard. Form_Load fills the header from the patient and from the log book or master
 * row; ShowRecord tells which. Save_Heart writes everything in one transaction, and the verify and
 * print buttons build on it. The opener sets PatRequestNum, PatHospNum, PatIdNum and ShowRecord
 * before loading. An empty strVerifyID means not verified.
 */
#include "exams/common/frmExamBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "components/dorvane/clsPatient.h"
#include "components/quiltor/clsPatientSearch.h"
#include "components/sennavic/clscodesearch.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "exams/common/controls.h"
#include "exams/common/exam_record.h"
#include "exams/common/result_steps.h"
#include "platform/db/connection.h"
#include "platform/program_log.h"
#include "platform/settings.h"
#include "platform/ui/connect.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wait_cursor.h"
#include "platform/vb/vb.h"
#include "platform/widgets/datetimepicker.h"
#include "exams/common/clsLogBook.h"
#include "common/frmDeletePassword.h"
#include "common/report_routines.h"
#include "platform/session_state.h"
#include "common/shared_routines.h"
#include "platform/ui/look.h"

namespace exams {

namespace {

// The master row no longer waits for its result: revoked, or resulted on another workstation.
struct RequestTaken : std::runtime_error {
    // Thrown from inside the save's transaction, so that everything written before it is rolled
    // back. This text goes to the log; what the user reads comes from takenReason.
    RequestTaken() : std::runtime_error("the request no longer waits for its result") {}
};

// Qt reports the main Enter key and the one on the number pad as two different keys.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// One search object serves all the boxes: its mode and its last result are shared, so a result is
// read right after the search that made it.
Sennavic::clscodesearch& codeSearch() { return *modHeartStart::state().gCodeSearch; }

// The doctors' names as each box shows them.
QString lastFirstMiddle(const Sennavic::DoctorResult& d) { return "DR. " + d.LastName + "," + d.FirstName + " " + d.MiddleName; }
// The "DR. " in front matters beyond display: Save_Heart cuts exactly that prefix from an outside
// doctor's name.
QString firstLast(const Sennavic::DoctorResult& d) { return "DR. " + d.FirstName + " " + d.LastName; }
QString firstMiddleLast(const Sennavic::DoctorResult& d) { return "DR. " + d.FirstName + " " + d.MiddleName + " " + d.LastName; }

// The doctor of the id box's code through the code search: his name into the name box and his
// code back into the id box. False when the search finds none.
bool lookUpDoctor(QLineEdit* id, QLineEdit* name, QString (*shown)(const Sennavic::DoctorResult&))
{
    // The kind 1 asks for doctors; the zip code box uses the same call with 0 for addresses. When
    // nothing is found both boxes stay as they were, so the typed code can be corrected.
    if (!codeSearch().SearchListing(id->text(), 1))
        return false;
    const Sennavic::DoctorResult& d = codeSearch().DoctorRecord;
    name->setText(shown(d));
    // If the found code differs from the typed one, setting it fires textChanged. For the
    // attending physician that runs txtDoctorId_Change, which locks the name box again.
    id->setText(d.ResultCode);
    return true;
}

// A box that takes no typing looks it: the window's colour behind its text. A box whose window
// gives it a colour of its own (property "ownBackground") keeps that colour.
void showLocked(QLineEdit* e)
{
    if (e->property("ownBackground").toBool())
        return;
    QPalette p = e->palette();
    // The colour is set once and does not follow the read-only state, so showLocked has to be
    // called again after each setReadOnly.
    p.setColor(QPalette::Base, e->isReadOnly() ? e->window()->palette().color(QPalette::Window) : QApplication::palette(e).color(QPalette::Base));
    e->setPalette(p);
}

// The text of a value for a header box: a date as "mm/dd/yyyy".
QString dateText(const QVariant& v)
{
    // Text that Qt cannot read as a date is shown as it came, and a Null as an empty box.
    const QDateTime d = v.toDateTime();
    return d.isValid() ? vb::Format(d, "mm/dd/yyyy") : v.toString();
}

}  // namespace

// --- the window

frmExamBase::frmExamBase(const ExamForm& form) : m_form(form)
{
    setCaption(m_form.caption);
    // This object outlives its controls. On unload the bindings, key rules and control pointers
    // are dropped so that none points at a control that is gone; buildUi sets them anew at the
    // next opening. A control pointer added to the class belongs in this list too.
    connect(this, &ui::Form::unloaded, this, [this] {
        m_bindings.clear();
        m_keys.clear();
        txtLname = txtFname = txtMname = txtBdate = txtAge = txtSex = nullptr;
        txtHospNum = txtIdNum = txtAdmDate = txtRoom = txtRequestNum = txtTransDate = txtOccupation = nullptr;
        txtHeight = txtWeight = txtBP = txtPhoneNum = txtHouseStreet = txtBarangay = txtZipCode = txtTown = nullptr;
        txtDoctorId = txtDoctor = txtReaderId = txtReader = txtCardioFellowID = txtCardioFellow = txtTechnician = nullptr;
        txtResultDate = nullptr;
        cmbCardioTitle = nullptr;
        cmdReader1 = cmdDoctor = cmdReader = cmdCardioFellow = cmdSave = cmdVerify = cmdPrint = cmdCancel = nullptr;
    });
}

frmExamBase::~frmExamBase() = default;

void frmExamBase::txtReaderId_Enter()
{
    if (m_form.readerByEnter)
        lookUpReaderByEnter();
    else
        cmdReader_Click();
}

// The order counts: buildExam runs once the header and the buttons exist, the bindings and key
// rules are gathered once the findings exist, and the event filters go on last, when the list of
// rules is complete.
void frmExamBase::buildUi(QWidget* w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont arial = ui::programFont(8.25);
    w->setFont(arial);

    // line() takes "read-only" as its last value, so editable is turned round here. The pointer
    // comes by reference: the member itself is set.
    const auto box = [](QLineEdit*& edit, QWidget* parent, const char* name, int width, bool editable) {
        line(edit, parent, name, width, !editable);
    };
    // A label and its control take two grid columns, so the next pair in a row starts at col + 2,
    // or further on when span widens the control. The control must have its object name already,
    // as the label's name is derived from it.
    const auto labelled = [](QGridLayout* g, QWidget* parent, const QString& label, QWidget* control, int row, int col, int span = 1) {
        auto* l = new QLabel(label, parent);
        l->setObjectName(control->objectName() + "_Label");
        g->addWidget(l, row, col);
        g->addWidget(control, row, col + 1, 1, span);
    };

    // The two header frames: read-only boxes, labelled, made in tab order.
    struct HeaderBox {
        // box points at the window's member, which frame fills before it lays the boxes out.
        const char* label;
        QLineEdit** box;
        const char* name;
        int width;
        int row;
        int col;
    };
    const auto frame = [&](const char* caption, const char* name, std::initializer_list<HeaderBox> boxes) {
        auto* f = new QGroupBox(caption, w);
        f->setObjectName(name);
        auto* g = new QGridLayout(f);
        for (const HeaderBox& b : boxes)
            box(*b.box, f, b.name, b.width, false);
        for (const HeaderBox& b : boxes)
            labelled(g, f, b.label, *b.box, b.row, b.col);
        return f;
    };
    QGroupBox* patient = frame("Patient's Information", "fraPatient",
                               {{"Family Name ", &txtLname, "txtLname", 3000, 0, 0},
                                {"Given Name  ", &txtFname, "txtFname", 3000, 1, 0},
                                {"Middle Name ", &txtMname, "txtMname", 3000, 2, 0},
                                {"Birth Date", &txtBdate, "txtBdate", 1300, 0, 2},
                                {"Age", &txtAge, "txtAge", 700, 1, 2},
                                {"Sex", &txtSex, "txtSex", 700, 2, 2}});
    QGroupBox* hospital = frame("Hospital Information", "fraHospital",
                                {{"Hospital No.", &txtHospNum, "txtHospNum", 1300, 0, 0},
                                 {"Admission No.", &txtIdNum, "txtIdNum", 1300, 1, 0},
                                 {"Admission Date", &txtAdmDate, "txtAdmDate", 1300, 2, 0},
                                 {"Room No.", &txtRoom, "txtRoom", 1300, 0, 2},
                                 {"Trans. No.", &txtRequestNum, "txtRequestNum", 1300, 1, 2},
                                 {"Trans. Date", &txtTransDate, "txtTransDate", 2100, 2, 2}});

    auto* other = new QGroupBox(w);
    other->setObjectName("fraOther");
    auto* og = new QGridLayout(other);
    // These controls are made in the order Tab is to visit them and placed afterwards, since Qt
    // takes its tab order from creation. The browse button therefore comes between the zip code
    // and the town.
    box(txtOccupation, other, "txtOccupation", 2500, false);
    box(txtHeight, other, "txtHeight", 800, true);
    box(txtWeight, other, "txtWeight", 800, true);
    box(txtBP, other, "txtBP", 1000, true);
    txtResultDate = new widgets::DateTimePicker(other);
    txtResultDate->setObjectName("txtResultDate");
    box(txtPhoneNum, other, "txtPhoneNum", 1800, true);
    box(txtHouseStreet, other, "txtHouseStreet", 3000, true);
    box(txtBarangay, other, "txtBarangay", 2500, true);
    box(txtZipCode, other, "txtZipCode", 800, true);
    exams::button(cmdReader1, other, "cmdReader1", "...", 330);
    box(txtTown, other, "txtTown", 3000, true);
    labelled(og, other, "Occupation", txtOccupation, 0, 0);
    labelled(og, other, "Height", txtHeight, 0, 2);
    labelled(og, other, "Weight", txtWeight, 0, 4);
    labelled(og, other, "BP", txtBP, 0, 6);
    labelled(og, other, resultDateCaption(), txtResultDate, 1, 0);
    labelled(og, other, "Phone #", txtPhoneNum, 1, 2, 3);
    labelled(og, other, "House / Street", txtHouseStreet, 2, 0);
    labelled(og, other, "Barangay", txtBarangay, 2, 2, 3);
    auto* zip = new QHBoxLayout;
    zip->addWidget(txtZipCode);
    zip->addWidget(cmdReader1);
    zip->addWidget(txtTown);
    zip->addStretch(1);
    og->addWidget(new QLabel("Town/Prov.", other), 3, 0);
    og->addLayout(zip, 3, 1, 1, 7);

    auto* people = new QGridLayout;
    // One row per person: the code is typed, the button looks it up, and the name box starts
    // locked because the look-up fills it. The label gets a name of its own so that a whole row
    // can be hidden later.
    const auto lookupRow = [&](int row, const QString& label, QLineEdit*& id, const char* idName, QPushButton*& button,
                               const char* buttonName, QLineEdit*& name, const char* nameName) {
        box(id, w, idName, 900, true);
        exams::button(button, w, buttonName, "...", 330);
        box(name, w, nameName, 4500, false);
        auto* l = new QLabel(label, w);
        l->setObjectName(QString(idName) + "_Label");
        people->addWidget(l, row, 0);
        people->addWidget(id, row, 1);
        people->addWidget(button, row, 2);
        people->addWidget(name, row, 3);
    };
    lookupRow(0, "Attending Physician", txtDoctorId, "txtDoctorId", cmdDoctor, "cmdDoctor", txtDoctor, "txtDoctor");
    lookupRow(1, "Reader", txtReaderId, "txtReaderId", cmdReader, "cmdReader", txtReader, "txtReader");
    lookupRow(2, "Cardio-Fellow", txtCardioFellowID, "txtCardioFellowID", cmdCardioFellow, "cmdCardioFellow", txtCardioFellow,
              "txtCardioFellow");
    if (hasReaderTitle()) {
        // Made for the forms that have the box; for the others the pointer stays null, and each
        // use of it tests for that.
        cmbCardioTitle = new QComboBox(w);
        cmbCardioTitle->setObjectName("cmbCardioTitle");
        cmbCardioTitle->setEditable(true);
        // A title typed by hand is accepted as text but does not join the list.
        cmbCardioTitle->setInsertPolicy(QComboBox::NoInsert);
        cmbCardioTitle->setFixedWidth(ui::twips(2500));
        people->addWidget(new QLabel("Reader Title", w), 1, 4);
        people->addWidget(cmbCardioTitle, 1, 5);
    }
    // Column 6 holds nothing and takes the spare width, so the boxes stay together on the left.
    people->setColumnStretch(6, 1);
    // The row is hidden and not left out: loadHeader still writes into its boxes and a key rule
    // still names one of them, so the pointers must be valid on each form.
    if (!hasCardioFellow())
        for (QWidget* c : {static_cast<QWidget*>(txtCardioFellowID), static_cast<QWidget*>(cmdCardioFellow),
                           static_cast<QWidget*>(txtCardioFellow), w->findChild<QWidget*>("txtCardioFellowID_Label")})
            c->setVisible(false);

    auto* body = new QWidget(w);
    body->setObjectName("fraExam");

    auto* bottom = new QHBoxLayout;
    auto* picture = new QLabel(w);
    picture->setObjectName("picTechnician");
    picture->setToolTip("Technician");
    picture->setPixmap(w->style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));
    txtTechnician = new QLineEdit(w);
    txtTechnician->setObjectName("txtTechnician");
    txtTechnician->setReadOnly(true);
    txtTechnician->setFrame(false);
    QFont bold = txtTechnician->font();
    bold.setBold(true);
    bold.setItalic(true);
    txtTechnician->setFont(bold);
    txtTechnician->setMinimumWidth(ui::twips(5000));
    bottom->addWidget(picture);
    bottom->addWidget(txtTechnician, 1);
    exams::resultButtons(bottom, w, cmdSave, cmdVerify, cmdPrint, cmdCancel, "&Print / Save", saveShowsReport());

    auto* top = new QHBoxLayout;
    top->addWidget(patient, 1);
    top->addWidget(hospital);
    auto* layout = new QVBoxLayout(w);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
    layout->addLayout(top);
    layout->addWidget(other);
    layout->addLayout(people);
    layout->addWidget(body, 1);
    layout->addLayout(bottom);

    m_layout = this->layout();
    // Emptied before buildExam fills it, so no control of an earlier opening is left in it.
    m_made = {};
    buildExam(body);
    // The header's rows close together, so the window with its findings fits a 1024 x 768 screen.
    for (QWidget* frame : {static_cast<QWidget*>(patient), static_cast<QWidget*>(hospital), static_cast<QWidget*>(other)})
        for (QLayout* l : frame->findChildren<QLayout*>()) {
            l->setSpacing(2);
            l->setContentsMargins(6, 2, 6, 2);
        }
    for (QLayout* l : {static_cast<QLayout*>(people), static_cast<QLayout*>(top), static_cast<QLayout*>(layout), static_cast<QLayout*>(bottom)})
        l->setSpacing(2);
    layout->setContentsMargins(6, 4, 6, 4);

    // Connected after all controls are made, so nothing done while building sets off a handler.
    ui::on(cmdSave, &QPushButton::clicked, this, &frmExamBase::cmdSave_Click);
    ui::on(cmdVerify, &QPushButton::clicked, this, &frmExamBase::cmdVerify_Click);
    ui::on(cmdPrint, &QPushButton::clicked, this, &frmExamBase::cmdPrint_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmExamBase::cmdCancel_Click);
    ui::on(cmdDoctor, &QPushButton::clicked, this, &frmExamBase::cmdDoctor_Click);
    ui::on(cmdReader, &QPushButton::clicked, this, &frmExamBase::cmdReader_Click);
    ui::on(cmdCardioFellow, &QPushButton::clicked, this, &frmExamBase::cmdCardioFellow_Click);
    ui::on(cmdReader1, &QPushButton::clicked, this, &frmExamBase::cmdReader1_Click);
    // textChanged fires for texts set by the program as well as typed ones, so filling the header
    // and a look-up also run this handler.
    ui::on(txtDoctorId, &QLineEdit::textChanged, this, &frmExamBase::txtDoctorId_Change);
    txtDoctor->setReadOnly(true);

    // Gathered after buildExam, because a binding names a control that buildExam has made.
    m_bindings = bindings();
    // The phone box, where no binding saves it, cannot be typed into: what is typed there would be
    // lost. Height, weight and blood pressure take typing on every window, saved or not.
    const std::vector<QLineEdit*> ownSaved = headerBoxesSavedByWindow();
    for (QLineEdit* header : {txtPhoneNum}) {
        // A header box counts as saved when the window says it saves the box itself, or when at
        // least one binding points at it.
        bool bound = std::find(ownSaved.begin(), ownSaved.end(), header) != ownSaved.end();
        for (const Binding& b : m_bindings)
            bound = bound || b.control == header;
        header->setReadOnly(!bound);
    }

    // The order is the priority: eventFilter stops at the first rule for a box. A further rule for
    // txtReaderId from keys() or from the layout would never be reached.
    m_keys = {{txtDoctorId, nullptr, false, [this] { cmdDoctor_Click(); }},
              {txtReaderId, nullptr, false, [this] { txtReaderId_Enter(); }},
              {txtCardioFellowID, nullptr, false, [this] { cmdCardioFellow_Click(); }}};
    for (KeyRule& k : keys())
        m_keys.push_back(std::move(k));
    for (KeyRule& k : keysOf(m_layout, m_made))
        m_keys.push_back(std::move(k));
    // A box with two rules gets the filter twice, but Qt keeps one installation per filter object,
    // so a key is still handled once.
    for (const KeyRule& k : m_keys)
        k.box->installEventFilter(this);
    // The zip code box is watched for losing the focus, and the browse button for the press that
    // has to be dropped after a refused code; neither needs a key rule for that.
    txtZipCode->installEventFilter(this);
    cmdReader1->installEventFilter(this);
}

void frmExamBase::buildExam(QWidget* body)
{
    // The grids must have been made before the special widgets can be put into them.
    m_made = makeControls(m_layout, body, body->window());
    addSpecialWidgets(m_made.grids);
}

std::vector<Binding> frmExamBase::bindings() { return bindingsOf(m_layout, m_made); }

// Gives nullptr both for a closed window and for a name the layout does not have, so a caller
// tests the result before using it.
QWidget* frmExamBase::control(const QString& name) const
{
    if (!isLoaded())
        return nullptr;
    const auto it = m_made.byName.find(name);
    return it == m_made.byName.end() ? nullptr : it->second.data();
}

// Same rule as control(), but looked up among the captions: a control without one gives nullptr.
QLabel* frmExamBase::captionOf(const QString& name) const
{
    if (!isLoaded())
        return nullptr;
    const auto it = m_made.captions.find(name);
    return it == m_made.captions.end() ? nullptr : it->second.data();
}

// True means the event ends here, false lets the watched control have it. isLoaded() is asked
// first in each case, because after an unload the control pointers are null.
bool frmExamBase::eventFilter(QObject* watched, QEvent* event)
{
    // The close box, and the program closing its windows, ask as Cancel asks.
    if (isLoaded() && watched == window() && event->type() == QEvent::Close) {
        // A question that fails with an error counts as a no: the window stays open and the typed
        // values are kept.
        bool close = true;
        if (!ui::runGuarded([&] { close = mayClose(); }))
            close = false;
        if (!close) {
            // Both are needed: ignore() tells Qt that the close is refused, and true keeps the
            // event from being handled further.
            event->ignore();
            return true;
        }
        return ui::Form::eventFilter(watched, event);
    }
    // Escape that no box took is Cancel.
    if (isLoaded() && watched == window() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        ui::runGuarded([this] { cmdCancel_Click(); });
        return true;
    }
    if (isLoaded() && watched == txtZipCode && event->type() == QEvent::FocusOut) {
        // ok starts false, so a look-up that throws is treated like a code that was not found.
        bool ok = false;
        ui::runGuarded([&] { ok = txtZipCode_Validate(); });
        if (!ok) {
            // The click on the browse button that left the box is refused with it: one pick
            // list, not a second one for the browse.
            m_browseRefused = isLoaded() && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
                              && QApplication::focusWidget() == cmdReader1;
            // The focus is still on its way to the next control here, so it is fetched back once
            // this event is over. The box is the timer's context: if it is destroyed before then,
            // the call is dropped.
            if (isLoaded())
                QTimer::singleShot(0, txtZipCode, [zip = txtZipCode] { zip->setFocus(); });
        }
        // The box itself still has to see that it lost the focus, whatever the validation said.
        return false;
    }
    // The press that left the box goes: a button never pressed is not clicked by its release.
    if (isLoaded() && watched == cmdReader1 && m_browseRefused
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // Good for one press. A quick second press arrives as a double click, which is why that
        // type is tested too.
        m_browseRefused = false;
        return true;
    }
    if (isLoaded() && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // The first rule for the box settles the key; a key that is neither Enter nor a filtered
        // apostrophe goes to the box unchanged.
        for (const KeyRule& rule : m_keys) {
            if (rule.box != watched)
                continue;
            if (isEnter(k)) {
                // The box still gets its Enter.
                ui::runGuarded([&] {
                    // A rule's own action goes before its next box, and a rule may have neither.
                    if (rule.enter)
                        rule.enter();
                    else if (rule.next)
                        rule.next->setFocus();
                });
                return false;
            }
            // With Ctrl or Alt held the key may be a shortcut, so it is left alone.
            if (rule.apostrophe && k->text() == "'" && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const QChar typed(modHeartStart::Filter_Apostrophe('\''));
                QKeyEvent backquote(QEvent::KeyPress, Qt::Key_QuoteLeft, k->modifiers(), QString(typed), k->isAutoRepeat(), k->count());
                // The replacement is sent through this same filter. It gets past because its text
                // is no longer an apostrophe; if Filter_Apostrophe gave the apostrophe back, this
                // would call itself without end.
                QCoreApplication::sendEvent(watched, &backquote);
                return true;
            }
            return false;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// --- opening

void frmExamBase::Form_Load()
{
    // Every opening starts unverified and unsaved, also that of a program-wide window shown again.
    strExamCode.clear();
    strPatientType.clear();
    strNurseRequestNum.clear();
    strFormType.clear();
    strVerifyID.clear();
    blnBrowseZip = false;
    // m_recordLoaded says that record() holds this request's values, m_statusesSet that this
    // window has already taken the request over, and m_browseRefused that the next press on the
    // browse button is to be dropped.
    m_recordLoaded = m_statusesSet = m_browseRefused = false;
    window()->move(0, 0);
    const auto& user = modHeartStart::state().gCurrentUser;
    // The signed-in employee counts as the technician until loadHeader finds a saved result, whose
    // own technician then replaces this one.
    m_technician = user ? user->EmployeeName : QString();
    txtTechnician->setText(m_technician);
    txtRequestNum->setText(PatRequestNum);
    if (cmbCardioTitle) {
        FillCombo_Title();
        // The box stays empty until a title is picked or typed.
        cmbCardioTitle->setCurrentIndex(-1);
    }
    // The patient's data come before the request's, and beforeHeader ahead of both, for whatever
    // has to be ready by then.
    beforeHeader();
    loadPatient();
    loadHeader();
    // Done after loading, when the read-only states are settled.
    for (QLineEdit* e : window()->findChildren<QLineEdit*>())
        showLocked(e);
    // Taken last, so that the values just loaded do not count as changes and closing an untouched
    // window asks nothing.
    m_savedValues = typedValues();
}

// Tries three sources in turn: a patient in the master file with an admission, the same patient as
// an out-patient, and otherwise the cash patients. Where none knows the number, the boxes stay
// empty and Save_Heart falls back on the opener's PatHospNum and PatIdNum.
void frmExamBase::loadPatient()
{
    auto& s = modHeartStart::state();
    if (s.gPatientMaster && s.gPatientMaster->LoadPatient(PatHospNum)) {
        const Dorvane::clsPatientMaster& p = *s.gPatientMaster;
        txtHospNum->setText(PatHospNum);
        txtLname->setText(p.LastName);
        txtFname->setText(p.FirstName);
        txtMname->setText(p.MiddleName);
        txtBdate->setText(vb::Format(p.BirthDate, "mm/dd/yyyy"));
        txtAge->setText(p.Age);
        txtSex->setText(p.Sex);
        txtHouseStreet->setText(p.Address.HouseStreet);
        txtBarangay->setText(p.Address.Barangay);
        txtTown->setText(p.Address.Town);
        txtZipCode->setText(p.Address.ZipCode);
        txtOccupation->setText(p.Occupation);
        txtPhoneNum->setText(p.TelNumber);
        // An open admission settles the room and the admission date, so the out-patient finder is
        // not asked.
        if (s.gAdmission && s.gAdmission->OpenAdmission(PatIdNum)) {
            txtIdNum->setText(PatIdNum);
            txtRoom->setText(s.gAdmission->Room.text());
            txtAdmDate->setText(vb::Format(s.gAdmission->AdmissionDate, "mm/dd/yyyy"));
            return;
        }
        const db::Recordset rs = modHeartStart::gConnection().proc(statements().outPatientFinder, {PatIdNum});
        if (rs.RecordCount() > 0) {
            txtIdNum->setText(PatIdNum);
            txtRoom->setText("OPD");
            txtAdmDate->setText(dateText(rs.value(0, "AdmDate")));
        }
        // A patient in the master file never reaches the cash-patient finder, even when neither
        // the admission nor the out-patient finder knows PatIdNum.
        return;
    }
    // This finder fills neither the town nor the phone number, so both boxes stay empty for a cash
    // patient.
    const db::Recordset rs = modHeartStart::gConnection().proc(statements().cashPatientFinder, {PatHospNum});
    if (rs.RecordCount() == 0)
        return;
    txtHospNum->setText(PatHospNum);
    txtLname->setText(rs.text(0, "LastName"));
    txtFname->setText(rs.text(0, "FirstName"));
    txtMname->setText(rs.text(0, "MiddleName"));
    const QString born = rs.text(0, "BirthDate");
    // "01/01/1900" is the finder's mark of a birth date not recorded; the finder's age is then
    // the one given at registration.
    const bool known = !born.isEmpty() && born != "01/01/1900";
    txtBdate->setText(known ? born : QString());
    txtAge->setText(known ? QString::number(modHeartStart::Compute_Age(born)) : rs.text(0, "Age"));
    txtSex->setText(rs.text(0, "Sex"));
    txtHouseStreet->setText(rs.text(0, "HouseStreet"));
    txtBarangay->setText(rs.text(0, "Barangay"));
    txtZipCode->setText(rs.text(0, "ZipCode"));
    txtOccupation->setText(rs.text(0, "Occupation"));
    txtIdNum->setText(PatIdNum);
    txtRoom->setText("OPD");
    // A cash patient has no admission to take a date from, so today's date is shown.
    txtAdmDate->setText(vb::Format(QDate::currentDate(), "mm/dd/yyyy"));
}

void frmExamBase::loadHeader()
{
    // The log book object is shared by the program, and a later search overwrites it. What the
    // window needs afterwards is copied into its boxes and its own strings here.
    clsLogBook& lb = modHeartStart::gLogBook();
    bool found = false;
    m_recordLoaded = false;
    if (ShowRecord) {
        found = lb.SearchHeartLogBook(PatRequestNum);
        if (found) {
            txtTransDate->setText(lb.TransDate);
            txtResultDate->setValue(lb.ResultDate);
            strExamCode = lb.ExamCode;
            // The code goes in before the name. Setting it runs txtDoctorId_Change, which locks
            // the name box; that stops typing but not the setText that follows.
            txtDoctorId->setText(lb.DoctorID);
            txtDoctor->setText(lb.Doctor);
            txtReaderId->setText(lb.ReaderID);
            txtReader->setText(lb.Reader);
            txtCardioFellowID->setText(lb.CardioFellowID);
            txtCardioFellow->setText(lb.CardioFellow);
            strVerifyID = lb.VerifyID;
            // The technician who made the result stays on record here, so markVerified can rebuild
            // the caption from this name whoever is signed in.
            m_technician = lb.Technician;
            txtTechnician->setText(strVerifyID.isEmpty() ? lb.Technician : lb.Technician + "/" + lb.VerifyName);
            if (cmbCardioTitle)
                cmbCardioTitle->setCurrentText(lb.ReaderTitle);
            strFormType = lb.FormType;
            strPatientType = lb.PatientType;
            // The hook runs before the findings are shown, so ShowExamRecord can rely on what it
            // sets up.
            afterHeader(true);
            ShowExamRecord();
        } else {
            afterHeader(false);
        }
    } else {
        // A first result has no log book row yet. The master row gives the request's data; reader,
        // fellow and verifier stay empty.
        found = lb.SearchHeartMaster(PatRequestNum);
        if (found) {
            txtTransDate->setText(lb.TransDate);
            txtResultDate->setValue(lb.ResultDate);
            strExamCode = lb.ExamCode;
            txtDoctorId->setText(lb.DoctorID);
            txtDoctor->setText(lb.Doctor);
            strFormType = lb.FormType;
            strPatientType = lb.PatientType;
            // Needed at the first save, where setFirstResultStatuses uses it to find the nurse
            // station's rows.
            strNurseRequestNum = lb.NurseRequestNum;
        }
        afterHeader(found);
    }
    // A first result, or a saved one whose record is not on file, never sends another request's
    // values.
    if (!m_recordLoaded)
        record().clear();
}

void frmExamBase::ShowExamRecord()
{
    // search empties the record before it reads, so when it finds nothing the record is blank and
    // the controls keep the state they were built in.
    m_recordLoaded = record().search(PatRequestNum);
    if (!m_recordLoaded)
        return;
    showRecord(record(), m_bindings);
}

void frmExamBase::FillExamRecord()
{
    // Goes through the bindings, so a record field without one keeps what the search read and is
    // sent back unchanged.
    fillRecord(record(), m_bindings);
}

// --- lookups

void frmExamBase::cmdDoctor_Click()
{
    // Code "0" stands for a doctor outside the list. The button is switched off and the name box
    // opened until the code changes again, which is what txtDoctorId_Change undoes.
    if (txtDoctorId->text() == "0") {
        // An outside doctor: the name is typed.
        cmdDoctor->setEnabled(false);
        txtDoctor->setReadOnly(false);
        showLocked(txtDoctor);
        txtDoctor->selectAll();
        txtDoctor->setFocus();
        if (!m_form.outsideDoctorLookedUp)
            return;
    }
    // Reached with "0" as well when the form says so. If the search then returns another code,
    // writing it back closes the name box again.
    lookUpDoctor(txtDoctorId, txtDoctor, lastFirstMiddle);
}

// Whatever code replaces "0" ends the typing of an outside doctor. The name shown is left as it is
// until a look-up replaces it.
void frmExamBase::txtDoctorId_Change()
{
    cmdDoctor->setEnabled(true);
    txtDoctor->setReadOnly(true);
    showLocked(txtDoctor);
}

void frmExamBase::cmdReader_Click()
{
    lookUpDoctor(txtReaderId, txtReader, lastFirstMiddle);
}

void frmExamBase::lookUpReaderByEnter()
{
    // Set before the search because the mode belongs to the shared search object and is not an
    // argument of the call.
    codeSearch().SearchMode = true;
    if (!lookUpDoctor(txtReaderId, txtReader, firstLast))
        return;
    // Sent after a successful look-up, so a code that is not found leaves the user in the box to
    // correct it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(txtReaderId, &tab);
}

void frmExamBase::FillCombo_Title()
{
    // addItems appends, so a second call for the same box would list each title twice.
    if (cmbCardioTitle)
        cmbCardioTitle->addItems({"Cardiologist", "Vascular Surgeon", "Vascular Specialist", "Consultant"});
}

// Sent as value 14 of the log book call; a form without the box sends an empty title.
QString frmExamBase::logBookReaderTitle() const { return cmbCardioTitle ? vb::Trim(cmbCardioTitle->currentText()) : QString(); }

void frmExamBase::cmdCardioFellow_Click()
{
    lookUpDoctor(txtCardioFellowID, txtCardioFellow, firstMiddleLast);
}

void frmExamBase::cmdReader1_Click()
{
    // The mark must stand before the validation, which uses it up. When the focus then moves on,
    // the zip code box validates once more, this time with the picked code and no browsing.
    blnBrowseZip = true;
    txtZipCode->setFocus();
    // Leaving the box validates it at once, browsing.
    if (txtZipCode_Validate())
        afterZipBrowse()->setFocus();
}

// Where the focus goes after a successful browse.
QWidget* frmExamBase::afterZipBrowse() { return txtTown; }

bool frmExamBase::txtZipCode_Validate()
{
    // Read and reset at once, so each way out, an error included, leaves the next validation an
    // ordinary one.
    const bool browse = blnBrowseZip;
    blnBrowseZip = false;
    // An empty code is accepted and leaves the town as it is; the pick list opens for an empty box
    // when the browse button asked.
    if (txtZipCode->text().isEmpty() && !browse)
        return true;
    if (!codeSearch().SearchListing(browse ? QString() : txtZipCode->text(), 0))
        return false;
    const Sennavic::AddressResult& a = codeSearch().AddressRecord;
    txtZipCode->setText(a.ResultCode);
    // Town and province share one box: the trimmed town, a comma and a blank, then the province.
    txtTown->setText(vb::Trim(a.Town) + ", " + a.Province);
    return true;
}

// --- saving

bool frmExamBase::Save_Heart()
{
    // The log book row, the exam record, the window's own writes and the first result's statuses
    // go through together or not at all. True is returned once the commit is done; on false the
    // user has already been told, so callers just stop.
    db::Connection& c = modHeartStart::gConnection();
    const QString request = vb::Trim(txtRequestNum->text());
    const QString user = modHeartStart::state().gCurrentUser ? modHeartStart::state().gCurrentUser->EmployeeCode : QString();
    // Kept outside the try block so that the messages come up after the rollback. A message box
    // inside it would hold the transaction and its locks open for as long as the user reads.
    std::optional<db::ConnectionLost> lost;
    bool saved = false;
    try {
        ui::WaitCursor wait;
        // Rolls back when it goes out of scope without a commit, which covers each throw below.
        db::TransactionGuard guard(c);
        const ExamStatements& names = statements();
        // Tells the procedure, as its first value, whether the row exists: "1" or "0". It is asked
        // within the transaction, and not taken from ShowRecord, because a first result saved
        // twice from one window has a row the second time.
        const bool logged = c.query("SELECT RequestNum FROM " + names.logBook + " WHERE RequestNum = ?", {request}).RecordCount() > 0;
        // An empty box takes the opener's number: the row is always the patient's.
        const QString hospNum = vb::Trim(txtHospNum->text()).isEmpty() ? vb::Trim(PatHospNum) : vb::Trim(txtHospNum->text());
        const QString idNum = vb::Trim(txtIdNum->text()).isEmpty() ? vb::Trim(PatIdNum) : vb::Trim(txtIdNum->text());
        // The name is sent for code "0" alone; for a listed doctor the code says enough and this
        // value stays empty.
        const bool outside = txtDoctorId->text() == "0";
        QString outsideDoctor = outside ? txtDoctor->text() : QString();
        // The prefix is four characters with its blank, so "DR. X" is sent as "X"; a name typed
        // without it goes as typed.
        if (outsideDoctor.startsWith("DR. "))
            outsideDoctor = outsideDoctor.mid(4);
        // Fifteen values bound by position, so their order is the contract with the procedure: the
        // form's letter is the 11th, the reader's title the 14th, the outside doctor the last.
        c.proc(names.addLogBook,
               {logged ? "1" : "0", hospNum, idNum, request, strExamCode, txtTransDate->text(), txtResultDate->Value(), strPatientType, user,
                txtDoctorId->text(), vb::Trim(logBookFormType()), txtReaderId->text(), logBookTreadmillType(), logBookReaderTitle(),
                outsideDoctor});
        // An earlier save that failed may have left values in the record. Emptying it again keeps
        // those in fields without a binding from being sent.
        if (!m_recordLoaded)
            record().clear();
        FillExamRecord();
        record().save();
        // The place for a window's additional tables: it shares the transaction, so a throw from
        // it undoes the whole save.
        insideSave(c);
        // ShowRecord stays false while a first result's window is open, so m_statusesSet marks the
        // second save. Without it that save would find the status already "W" and fail as if
        // another workstation had taken the request.
        if (!ShowRecord && !m_statusesSet)
            setFirstResultStatuses(c);
        guard.commit();
        // Set after the commit, so a commit that fails still counts as not saved.
        saved = true;
    } catch (const db::ConnectionLost& e) {
        // Rolled back; the next save opens the connection again.
        programlog::failed(metaObject()->className(), e);
        lost = e;
    } catch (const std::exception& e) {
        // The guard has rolled the whole save back; the user is told, the log keeps why.
        programlog::failed(metaObject()->className(), e);
    }
    if (!saved) {
        // A lost connection is its own explanation, so the database is not asked for another one.
        if (lost) {
            ui::tellConnectionLost(*lost);
            MsgBox(kNotSaved, vbOKOnly, "Message");
            return false;
        }
        const QString taken = takenReason();
        MsgBox(taken.isEmpty() ? QString(kNotSaved) : taken, vbOKOnly, "Message");
        return false;
    }
    // Set here and not inside the transaction: after a rollback the request has not been taken
    // over, and the next try has to do it again.
    m_statusesSet = m_statusesSet || !ShowRecord;
    m_recordLoaded = true;  // the record holds what this window saved
    MsgBox(kSaved, vbOKOnly, "Message");
    // Runs after the commit, so a failure in it can no longer undo the save.
    afterCommit();
    // The saved state becomes the new base for the question at closing, including anything
    // afterCommit put into the boxes.
    m_savedValues = typedValues();
    return true;
}

// Asks, after a failed save, whether someone else's action explains it. An empty answer means it
// does not, and the caller shows its general message.
QString frmExamBase::takenReason() const
{
    // Only a first result takes the request over; a failure of this window's own later save is
    // no one else's.
    if (ShowRecord || m_statusesSet)
        return {};
    QString status;
    try {
        const db::Recordset rs = modHeartStart::gConnection().query("SELECT requeststatus FROM " + statements().master + " WHERE requestnum = ?",
                                                                    {vb::Trim(txtRequestNum->text())});
        if (rs.RecordCount() == 0)
            return {};
        status = vb::Trim(rs.text(0, "requeststatus"));
    } catch (const std::exception& e) {
        // This query merely looks for a better message, so its own failure is logged and the user
        // still gets the general one.
        programlog::failed(metaObject()->className(), e);
        return {};
    }
    // "X" is a request still waiting, so the save failed for another cause. "R" gives the message
    // for a revoked request, and a further status, such as the "W" a first save sets, the one for
    // a result saved elsewhere.
    if (status == "X")
        return {};
    return status == "R" ? QString(kRevoked) : QString(kSavedElsewhere);
}

// The status is tested and changed in a single UPDATE. If two workstations save the same request,
// the second changes no row, throws, and its whole save is rolled back.
void frmExamBase::setFirstResultStatuses(db::Connection& c)
{
    const QString request = vb::Trim(txtRequestNum->text());
    const ExamStatements& names = statements();
    // Only a request still waiting for its result: one revoked or resulted elsewhere meanwhile is
    // not taken over.
    if (c.Execute("UPDATE " + names.master + " SET requeststatus = ? WHERE requestnum = ? AND requeststatus = ?", {"W", request, "X"}) == 0)
        throw RequestTaken{};
    const QString exam = vb::Trim(strExamCode);
    // Finding no row is not an error, as a request need not have one at the nurse station; the
    // first row found is the one marked.
    const db::Recordset comm =
        c.proc(names.checkNurseCommunication, {"1", strPatientType, "HS", exam, PatIdNum, strNurseRequestNum});
    if (comm.RecordCount() > 0)
        c.Execute("UPDATE Clinical_area..tbQuarnNurseCommunication SET RecordStatus = ? WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                  {"W", comm.value(0, "RequestNum"), comm.value(0, "RevenueID"), comm.value(0, "ItemID")});
    // An empty box takes the opener's number, as in Save_Heart.
    const QString idNum = vb::Trim(txtIdNum->text()).isEmpty() ? PatIdNum : txtIdNum->text();
    // Takes nearly the same values as the procedure above but in another order: the admission
    // number comes third here and fifth there.
    const db::Recordset log = c.proc(names.checkNurseLogBook, {"1", strPatientType, idNum, "HS", exam, strNurseRequestNum});
    if (log.RecordCount() > 0) {
        const QString user = modHeartStart::state().gCurrentUser ? modHeartStart::state().gCurrentUser->EmployeeCode : QString();
        // The same three keys pick the row as in the communication table; this one also records
        // when the result was made and by whom.
        c.Execute("UPDATE Clinical_area..tbQuarnNurseLogBook SET RecordStatus = ?, ResultDate = ?, resultby = ? "
                  "WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                  {"W", txtResultDate->dateTime(), user, log.value(0, "RequestNum"), log.value(0, "RevenueID"), log.value(0, "ItemID")});
    }
}

// --- the buttons

void frmExamBase::showReport(bool printable)
{
    // The report is asked for by request number, not from the controls, so the callers save before
    // they show it.
    showResultReport(reportFile(), PatRequestNum, viewerCaption(), printable);
}


void frmExamBase::cmdSave_Click()
{
    // Changing a verified result needs a signature; an unverified one is saved without asking.
    if (!strVerifyID.isEmpty() && !askSignature()) {
        MsgBox("You are not allowed to update result.", vbInformation, "Message");
        return;
    }
    if (!Save_Heart())
        return;
    if (!saveShowsReport()) {
        // Return straight after this: the controls are gone and the report below belongs to
        // windows that stay open.
        Unload();
        return;
    }
    // Only a verified result prints.
    showReport(previewPrinting() && !strVerifyID.isEmpty());
}

// Verifying takes one of two courses: a form with verifyWithoutSaving stamps the row already on
// file and leaves unsaved typing unsaved, the others save first and then stamp.
void frmExamBase::cmdVerify_Click()
{
    if (!strVerifyID.isEmpty()) {
        MsgBox("Result is already verified..", vbInformation, "Message");
        return;
    }
    // Unsaved, there is nothing to stamp.
    if (verifyWithoutSaving() && !requireLogBookRow(statements().logBook, txtRequestNum->text()))
        return;
    if (!askSignature()) {
        MsgBox("You are not allowed to verify result.", vbInformation, "Message");
        return;
    }
    const frmDeletePassword& d = frmDeletePassword::Default();
    // Copied before the save, because the dialog is one shared instance and its values last only
    // until it is next used.
    const QString verifier = vb::Trim(d.VerifyID);
    const QString name = d.VerifyName;
    // A save that fails stops here, so no verifier is put on a result that was not stored.
    if (!verifyWithoutSaving() && !Save_Heart())
        return;
    // The database comes first: if the stamp throws, the window does not claim to be verified.
    stampVerifier(statements().verify, txtRequestNum->text(), verifier);
    markVerified(verifier, name);
}

void frmExamBase::markVerified(const QString& id, const QString& name)
{
    strVerifyID = id;
    // Built from the technician's name each time and not from the text shown, so a second verifier
    // replaces the first instead of adding a third name.
    txtTechnician->setText(m_technician + " / " + name);
}

void frmExamBase::cmdPrint_Click()
{
    // An unverified result does not print at all, so the checks run in this order: verified, then
    // signed, then saved.
    if (strVerifyID.isEmpty()) {
        MsgBox("Please verify before printing data...", vbInformation, "Message");
        return;
    }
    if (!askSignature()) {
        MsgBox("You are not allowed to update result.", vbInformation, "Message");
        return;
    }
    // Taken over at once for the same reason as in cmdVerify_Click: the dialog is shared and the
    // save comes in between.
    const QString printer = vb::Trim(frmDeletePassword::Default().VerifyID);
    const QString printerName = frmDeletePassword::Default().VerifyName;
    if (!Save_Heart())
        return;
    if (!printStampsVerifier()) {
        // Shown before the window closes, since Unload takes the controls with it.
        showReport(true);
        Unload();
        return;
    }
    // The employee who prints is recorded as the verifier, and the window shows who that is.
    stampVerifier(statements().verify, txtRequestNum->text(), printer);
    // When the verifier also prints, the caption already shows that name and stays as it is.
    if (printer != strVerifyID)
        markVerified(printer, printerName);
    showReport(true);
}

void frmExamBase::cmdCancel_Click()
{
    if (mayClose())
        Unload();
}

// --- closing

bool frmExamBase::mayClose()
{
    // The question is asked when something has changed since loading or the last save; an answer
    // of No keeps the window open.
    return !changedSinceSave() || MsgBox(kExit, vbYesNo, "Warning") != vbNo;
}

// A closed window has no values to compare, so it counts as unchanged.
bool frmExamBase::changedSinceSave() const { return isLoaded() && typedValues() != m_savedValues; }

QStringList frmExamBase::typedValues() const
{
    // Each entry is the control's name, an equals sign and its value. The list serves to be
    // compared with an earlier one, so a kind of control missing here could be changed without the
    // closing question being asked.
    QStringList out;
    if (!window())
        return out;
    // Every box, tick and cell the user can change (the boxes inside pickers and editable lists
    // too); the locked boxes change only with the box whose lookup fills them.
    for (const QWidget* c : window()->findChildren<QWidget*>()) {
        if (const auto* e = qobject_cast<const QLineEdit*>(c)) {
            if (!e->isReadOnly())
                out << e->objectName() + "=" + e->text();
        } else if (const auto* t = qobject_cast<const QPlainTextEdit*>(c)) {
            out << t->objectName() + "=" + t->toPlainText();
        } else if (const auto* t = qobject_cast<const QTextEdit*>(c)) {
            // Taken as HTML, so a change of formatting alone counts as a change too.
            out << t->objectName() + "=" + t->toHtml();
        } else if (const auto* k = qobject_cast<const QCheckBox*>(c)) {
            // Tested before the general button case, because a check box is a button too and can
            // have a third, partly ticked state that isChecked() does not tell apart.
            out << k->objectName() + "=" + QString::number(int(k->checkState()));
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(c)) {
            // Ordinary push buttons hold no value and are passed over; option buttons are
            // checkable and count.
            if (b->isCheckable())
                out << b->objectName() + "=" + QString::number(int(b->isChecked()));
        } else if (const auto* cb = qobject_cast<const QComboBox*>(c)) {
            out << cb->objectName() + "=" + cb->currentText();
        } else if (const auto* g = qobject_cast<const QTableWidget*>(c)) {
            // Cells without an item are skipped. A cell in row 2, column 1 holding 45 gives
            // "name(2,1)=45", counted from 0, so the same text moved to another cell is a change.
            for (int r = 0; r < g->rowCount(); ++r)
                for (int col = 0; col < g->columnCount(); ++col)
                    if (const QTableWidgetItem* item = g->item(r, col))
                        out << QString("%1(%2,%3)=%4").arg(g->objectName()).arg(r).arg(col).arg(item->text());
        }
    }
    // Bringing a tab up raises its page among the window's children: the values are compared
    // whatever their order, so looking at a tab changes nothing.
    out.sort();
    return out;
}

}  // namespace exams
