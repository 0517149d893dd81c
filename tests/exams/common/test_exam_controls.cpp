// The control rows of every window that has them: each row names a field of its form's record or
// is marked not saved, each field is bound or marked not shown, the names are unique and as the
// windows name them, and what is typed into each bound control is saved and shown again.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "exams/common/exam_form.h"
#include "exams/common/exam_record.h"
#include "exams/common/frmExamBase.h"
#include "exams/exam_test.h"
#include "platform/widgets/maskedit.h"

using examstest::Script;

namespace {

using exams::ControlKind;
using exams::ControlRow;

class ExamControls : public examstest::ExamFixture {
protected:
    static QString letterOf(const exams::ExamForm& f) { return f.formType.isEmpty() ? QString("Z") : f.formType; }

    // Every form's window opened on a saved request: fn sees its rows and record (windows that
    // build their controls themselves have none).
    void eachWindow(const std::function<void(const exams::ExamForm&, exams::frmExamBase&)>& fn)
    {
        for (const exams::ExamForm& f : exams::examForms()) {
            if (f.window.isEmpty())
                continue;
            SCOPED_TRACE(letterOf(f).toStdString());
            // A window of several protocols opens under each.
            for (int protocol = f.protocolReports.isEmpty() ? 0 : 1; protocol <= int(f.protocolReports.size()); ++protocol) {
                SCOPED_TRACE(protocol);
                Script script;
                script.onModal<exams::frmExamBase>([&](exams::frmExamBase& w) {
                    fn(f, w);
                    w.Unload();
                });
                EXPECT_TRUE(results::OpenResult(letterOf(f), {true, "100231", "2400117", "Q24-0101", protocol}));
            }
        }
    }

    // The requests a round trip charges, by letter of a window with rows.
    std::map<QString, std::function<examstest::Charged()>> charges()
    {
        // The duplex scans of the out-patient O2400512 by their items: venous, lower and upper
        // arterial, fistula.
        const auto outPatient = [this](const char* item) { return [this, item] { return charge("100301", "O2400512", "O", "1004", {}, item); }; };
        return {{"A", [this] { return charge("100290", "2400131", "I", "1003", "NR24-0312", "2"); }},
                {"D", [this] { return chargeWardEcg(); }},
                // A dobutamine stress echo of 2400131, charged at the section.
                {"F", [this] { return charge("100290", "2400131", "I", "1005", {}, "5"); }},
                {"G", [this] { return charge("100262", "2400125", "I", "1005", {}, "6"); }},
                {"H", outPatient("7")},
                {"I", outPatient("8")},
                {"J", outPatient("9")},
                {"M", outPatient("12")},
                {"K", [this] { return charge("100290", "2400131", "I", "1005", "NR24-0312", "10"); }},
                {"L", [this] { return charge("100262", "2400125", "I", "1005", {}, "11"); }}};
    }

    // A distinct value for a row, within its length.
    static QString valueFor(const ControlRow& r, int i)
    {
        QString v = QString("%1-%2").arg(r.field.left(6)).arg(i);
        return r.maxLength > 0 ? v.left(r.maxLength) : v;
    }
    static bool typedIn(const ControlRow& r)
    {
        return !r.field.isEmpty() && !r.has(exams::Header) && !r.has(exams::ReadOnly)
               && (r.kind == ControlKind::Line || r.kind == ControlKind::Lines);
    }
};

TEST_F(ExamControls, EveryRowNamesAFieldOfItsRecordAndEveryFieldIsShownOrSaidNotToBe)
{
    int converted = 0;
    eachWindow([&](const exams::ExamForm&, exams::frmExamBase& w) {
        const exams::ExamLayout& layout = w.controlRows();
        if (layout.rows.empty())
            return;
        ++converted;
        QStringList fields;
        for (int i = 0; i < w.examRecord().count(); ++i)
            fields << w.examRecord().name(i);
        std::set<QString> bound;
        for (const ControlRow& r : layout.rows) {
            SCOPED_TRACE(r.name.toStdString());
            if (r.field.isEmpty()) {
                EXPECT_TRUE(r.has(exams::NotSaved) || r.kind == ControlKind::Label || r.kind == ControlKind::Button
                            || r.kind == ControlKind::Panel);
            } else {
                EXPECT_NE(r.kind, ControlKind::Button) << "a button is never bound";
                EXPECT_NE(r.kind, ControlKind::Panel) << "a panel is never bound";
                EXPECT_TRUE(fields.contains(r.field)) << r.field.toStdString();
                EXPECT_FALSE(r.has(exams::NotSaved));
                EXPECT_TRUE(bound.insert(r.field).second) << "bound twice";
            }
        }
        // A widget no row describes (a grid) shows fields of its own, each a field of its record, once.
        for (const exams::Binding& b : w.boundControls())
            if (b.control && std::none_of(layout.rows.begin(), layout.rows.end(), [&](const ControlRow& r) { return r.field == b.field; })) {
                EXPECT_TRUE(fields.contains(b.field)) << b.field.toStdString();
                EXPECT_TRUE(bound.insert(b.field).second) << "bound twice: " << b.field.toStdString();
            }
        for (const QString& field : fields)
            EXPECT_NE(bound.count(field) == 1, layout.notShown.contains(field)) << field.toStdString();
    });
    EXPECT_GE(converted, 1);
}

TEST_F(ExamControls, EveryRowMakesOneControlOfItsNameAndKind)
{
    // A control's name: its prefix and a capital (or a digit: chk2Dimensional), an element of a run
    // ending in _0, _1 …; or the name the design left a control at (Option1), the tabs SSTab1.
    const QRegularExpression named("^((txt|lbl|chk|cmb|cmd|dtp?|grd|fra|rtf)[A-Z0-9][A-Za-z0-9_]*|Option[0-9]+|SSTab[0-9])$");
    eachWindow([&](const exams::ExamForm&, exams::frmExamBase& w) {
        std::set<QString> names;
        const ControlRow* lastTick = nullptr;
        for (const ControlRow& r : w.controlRows().rows) {
            SCOPED_TRACE(r.name.toStdString());
            if (r.kind == ControlKind::Tick)
                lastTick = &r;
            EXPECT_TRUE(names.insert(r.name).second) << "named twice";
            EXPECT_TRUE(named.match(r.name).hasMatch());
            EXPECT_FALSE(r.name.contains('('));
            const QList<QWidget*> found = w.window()->findChildren<QWidget*>(r.name);
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(w.control(r.name), found.front());
            EXPECT_EQ(found.front()->isHidden(), r.has(exams::Hidden));
            if (auto* e = qobject_cast<QLineEdit*>(found.front())) {
                EXPECT_EQ(r.kind, qobject_cast<widgets::MaskedEdit*>(e) ? ControlKind::Masked : ControlKind::Line);
                if (!r.has(exams::Header)) {
                    EXPECT_EQ(e->isReadOnly(), r.has(exams::ReadOnly));
                }
            }
            if (auto* e = qobject_cast<QPlainTextEdit*>(found.front()))
                EXPECT_EQ(e->isReadOnly(), r.has(exams::ReadOnly));
            // Open only under its tick: closed while the tick is clear, open once it is ticked.
            if (r.has(exams::WhileTicked)) {
                ASSERT_NE(lastTick, nullptr);
                auto* opener = w.control<QCheckBox>(lastTick->name);
                for (int click = 0; click < 3; ++click) {
                    EXPECT_EQ(found.front()->isEnabled(), opener->isChecked());
                    if (click < 2)
                        tick(w, lastTick->name);
                }
            }
        }
    });
}

TEST_F(ExamControls, ARunOfNumberedControlsIsNamedAndPlacedOneByOne)
{
    const auto run = exams::numbered({"Wall", ControlKind::Line, "txtWall", "Wall:", 1, 2, 0, 1, 1, 900}, 3, true);
    ASSERT_EQ(run.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run[size_t(i)].name, QString("txtWall_%1").arg(i));
        EXPECT_EQ(run[size_t(i)].field, QString("Wall%1").arg(i + 1));
        EXPECT_EQ(run[size_t(i)].row, 2 + i);
        EXPECT_EQ(run[size_t(i)].column, 0);
    }
    // Across: a captioned control takes its caption's column too.
    const auto across = exams::numbered({"Seg", ControlKind::Line, "txtSeg", "S", 0, 0, 1}, 2, false, 0);
    EXPECT_EQ(across[0].field, "Seg0");
    EXPECT_EQ(across[1].column, 3);
}

TEST_F(ExamControls, WhatIsTypedIntoEachBoundControlIsSavedAndShownAgain)
{
    const auto byLetter = charges();
    int tripped = 0;
    for (const exams::ExamForm& form : exams::examForms()) {
        const auto charge = byLetter.find(form.formType);
        if (charge == byLetter.end())
            continue;
        SCOPED_TRACE(form.formType.toStdString());
        const examstest::Charged r = charge->second();
        std::map<QString, QString> typed;
        Script script;
        open<exams::frmExamBase>(script, form.formType, first(r), [&](exams::frmExamBase& f) {
            int i = 0;
            const ControlRow* lastTick = nullptr;
            for (const ControlRow& row : f.controlRows().rows) {
                if (row.kind == ControlKind::Tick)
                    lastTick = &row;
                if (!typedIn(row))
                    continue;
                // A box open only under its tick is ticked open first, as the technician does.
                if (row.has(exams::WhileTicked) && lastTick && !f.control<QCheckBox>(lastTick->name)->isChecked())
                    tick(f, lastTick->name);
                QWidget* w = f.control(row.name);
                // A box that opens disabled (until another is ticked) takes no typing.
                if (!w->isEnabled())
                    continue;
                const bool hidden = row.has(exams::Hidden);
                // A hidden box brought into sight to be typed in.
                if (hidden)
                    w->setVisible(true);
                showTabOf(f, w);
                typed[row.name] = valueFor(row, ++i);
                type(f, row.name.toUtf8(), typed[row.name]);
                if (hidden)
                    w->setVisible(false);
            }
            examstest::Viewed v;
            if (f.description().saveShowsReport) {
                savePreview(script, f, v);
            } else {
                script.answer(vbOK);
                click(f, "cmdSave");
            }
        });
        ASSERT_FALSE(typed.empty());
        open<exams::frmExamBase>(script, form.formType, saved(r.hospNum, r.idNum, r.request), [&](exams::frmExamBase& f) {
            for (const auto& [name, value] : typed)
                EXPECT_EQ(textOf(f, name.toUtf8()), value) << name.toStdString();
            ++tripped;
        });
    }
    EXPECT_EQ(tripped, int(byLetter.size()));
}

}  // namespace
