#pragma once
// The treadmill window on the demo hospital, opened under a protocol as the protocol dialog
// opens it for a first result and the results inquiry for a saved one.
#include <QCheckBox>
#include <QTabWidget>

#include "exams/exam_test.h"
#include "exams/treadmill/frmExamTreadmill.h"
#include "exams/treadmill/treadmill_records.h"
#include "platform/widgets/gridentry.h"

namespace treadmilltest {

using examstest::Script;

class TreadmillFixture : public examstest::ExamFixture {
protected:
    // A treadmill exercise test (item 4) charged at the section for an out-patient, requested by Dr. 1004.
    examstest::Charged chargeTreadmill() { return charge("100301", "O2400512", "O", "1004", {}, "4"); }

    // The launcher the tests use until the result lists open the window: a new window with
    // Options set before the rest, shown modally; handler drives it (the window is closed after).
    static void openTreadmill(Script& script, int options, const results::ResultOpening& o,
                              const std::function<void(frmExamTreadmill&)>& handler)
    {
        script.onModal<frmExamTreadmill>([handler](frmExamTreadmill& f) {
            picktest::showActive(f);
            handler(f);
            if (f.isLoaded())
                f.Unload();
        });
        results::ResultOpening with = o;
        with.Options = options;
        results::openResultWindow<frmExamTreadmill>(with);
    }

    static widgets::GridEntry* grid(ui::Form& f, const char* name) { return box<widgets::GridEntry>(f, name); }

    // The visible tabs' captions, left to right.
    static QStringList visibleTabs(QTabWidget* tabs)
    {
        QStringList out;
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->isTabVisible(t))
                out << tabs->tabText(t);
        return out;
    }

    // The user brings up the tab a control stands on.
    static void showTabOf(ui::Form& f, QWidget* w)
    {
        auto* tabs = f.window()->findChild<QTabWidget*>("SSTab1");
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(w))
                tabs->setCurrentIndex(t);
    }

    // Typed into a grid's cell: a click on it, the text, Enter.
    static void typeCell(widgets::GridEntry* g, int row, int col, const QString& text)
    {
        g->scrollTo(g->model()->index(row, col));
        const QRect cell = g->visualRect(g->model()->index(row, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClicks(static_cast<QWidget*>(nullptr), text);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    }

    static void typeIn(ui::Form& f, const QString& name, const QString& text)
    {
        QWidget* w = f.window()->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        showTabOf(f, w);
        type(f, name.toUtf8().constData(), text);
    }

    static void tick(ui::Form& f, const QString& name)
    {
        auto* c = f.window()->findChild<QCheckBox*>(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        showTabOf(f, c);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }

    // The stored row of the protocol, field by field; empty when there is none.
    static std::map<QString, QString> stored(int options, const QString& request)
    {
        // A record of its own: the program-wide one stays as the window left it.
        exams::TreadmillRecord r{hospitaldb::TreadmillProtocol(options)};
        std::map<QString, QString> out;
        if (!r.SearchTreadmill(request))
            return out;
        for (int i = 0; i < r.count(); ++i)
            out[r.name(i)] = r.value(i);
        return out;
    }
};

}  // namespace treadmilltest
