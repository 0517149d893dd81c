// The date and time picker: its fixed text, and a picker that may hold no date.
#include <QApplication>
#include <QDateEdit>
#include <vector>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/widgets/datetimepicker.h"

using widgets::DateTimePicker;

namespace {

// Each row sets a stored date, then a second text, then may type, and reads the picker back. Rows
// that refuse the second text must still show the stored date.
TEST(DateTimePicker, ABlankPickerGivesNoDateUntilTheUserPicksOne)
{
    struct Case {
        const char* name;
        bool allowBlank;
        QString set;          // the text given to setValue
        QString typed;        // then typed in the box, tabbed into ("\t": Tab alone)
        bool blankAfter;
        QString valueAfter;
    };
    const QString stored = "12/21/2026 08:40:00 AM";
    const std::vector<Case> cases{
        {"a date", true, stored, "", false, stored},
        {"an empty text blanks it", true, "", "", true, ""},
        {"Tab leaves it blank", true, "", "\t", true, ""},
        {"a date typed into a blank one", true, "", "01052027071500PM", false, "01/05/2027 07:15:00 PM"},
        {"without a blank an empty text changes nothing", false, "", "", false, stored},
        {"a text that is no date changes nothing", true, "next week", "", false, stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget top;
        auto* p = new DateTimePicker(&top);
        p->setAllowBlank(c.allowBlank);
        top.show();
        QApplication::setActiveWindow(&top);
        // Gives the "changes nothing" rows a known value to keep. The result of the next setValue
        // is not checked, as some rows pass a text that is refused.
        ASSERT_TRUE(p->setValue(stored));
        p->setValue(c.set);
        if (!c.typed.isEmpty()) {
            // Focus arrives as if by Tab, so the typed digits fill the parts in order: 01 05 2027
            // 07 15 00 PM.
            p->setFocus(Qt::TabFocusReason);
            if (c.typed == "\t")
                QTest::keyClick(p, Qt::Key_Tab);
            else
                QTest::keyClicks(p, c.typed);
        }
        EXPECT_EQ(p->isBlank(), c.blankAfter);
        EXPECT_EQ(p->Value(), c.valueAfter);
        if (c.blankAfter)
            EXPECT_EQ(p->text().trimmed(), "");
    }
}

}  // namespace

// A slash has to end a one-digit month: in "1/5/2025" the 1 could otherwise be the start of 10, 11
// or 12.
TEST(DateTimePicker, ADateTypedAsWrittenOrAsDigitsComesOutTheSame)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    // From 12/27/2026, typing from the month.
    const std::vector<Case> cases = {
        {"12/01/2026", "12/01/2026"},
        {"12012026", "12/01/2026"},
        {"1/5/2025", "01/05/2025"},
        {"01/05/2025", "01/05/2025"},
        {"3/15/2024", "03/15/2024"},
        {"11/3/2026", "11/03/2026"},
    };
    QDateEdit plain;
    plain.setDisplayFormat("MM/dd/yyyy");
    // The plain box gets this handling by an explicit call, while the picker below is tested
    // without one.
    widgets::takeTypedSeparators(&plain);
    widgets::DateTimePicker picker;
    picker.setDateOnly(true);
    for (QDateTimeEdit* box : std::initializer_list<QDateTimeEdit*>{&plain, &picker}) {
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Every case starts from the same date, because the one before leaves its own. The
            // cursor and selection then go to the month, so the first key replaces it.
            box->setDate(QDate(2026, 12, 27));
            box->setFocus();
            box->setCurrentSectionIndex(0);
            box->setSelectedSection(box->sectionAt(0));
            QTest::keyClicks(box, c.typed);
            EXPECT_EQ(box->date().toString("MM/dd/yyyy"), c.expected);
        }
        box->hide();
    }
}
