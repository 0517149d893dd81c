#include "platform/widgets/datetimepicker.h"

#include <QKeyEvent>
#include <QLocale>

#include "platform/vb/vb.h"

namespace widgets {
namespace {

class TypedSeparators : public QObject {
public:
    explicit TypedSeparators(QDateTimeEdit* box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
            m_afterDigit = false;
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && text[0].isDigit()) {
            m_afterDigit = true;
            m_sectionBefore = m_box->currentSectionIndex();
            return false;
        }
        const bool separator = text.size() == 1 && QString("/:-. ").contains(text[0]);
        // The digit before it filled its section and the box has moved on: the separator is
        // that move.
        const bool moved = separator && m_afterDigit && m_box->currentSectionIndex() != m_sectionBefore;
        m_afterDigit = false;
        return moved;
    }

private:
    QDateTimeEdit* m_box;
    bool m_afterDigit = false;
    int m_sectionBefore = -1;
};

}  // namespace

void takeTypedSeparators(QDateTimeEdit* box)
{
    box->installEventFilter(new TypedSeparators(box));
}

DateTimePicker::DateTimePicker(QWidget* parent) : QDateTimeEdit(parent)
{
    takeTypedSeparators(this);
    // The box shows the fixed form too, in English.
    setLocale(QLocale::c());
    setDisplayFormat("MM/dd/yyyy hh:mm:ss AP");
    setCalendarPopup(true);
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void DateTimePicker::setDateOnly(bool dateOnly)
{
    m_dateOnly = dateOnly;
    setDisplayFormat(dateOnly ? "MM/dd/yyyy" : "MM/dd/yyyy hh:mm:ss AP");
}

QString DateTimePicker::Value() const
{
    if (isBlank())
        return {};
    if (m_dateOnly)
        return vb::Format(date(), "mm/dd/yyyy");
    return vb::Format(dateTime(), "mm/dd/yyyy hh:nn:ss AMPM");
}

bool DateTimePicker::setValue(const QString& text)
{
    if (m_allowBlank && text.trimmed().isEmpty()) {
        setBlank();
        return true;
    }
    const QDateTime d = vb::DateTimeOf(text);
    if (!d.isValid())
        return false;
    setDateTime(d);
    return true;
}

void DateTimePicker::setAllowBlank(bool allow)
{
    m_allowBlank = allow;
    // The earliest date stands for "none": it shows as a blank.
    setSpecialValueText(allow ? QString(" ") : QString());
}

bool DateTimePicker::isBlank() const { return m_allowBlank && dateTime() == minimumDateTime(); }

void DateTimePicker::setBlank()
{
    if (m_allowBlank)
        setDateTime(minimumDateTime());
}

void DateTimePicker::leaveBlank()
{
    if (!isBlank())
        return;
    setDateTime(QDateTime::currentDateTime());
    // Typing goes on from the first section, as in a picker tabbed into.
    setCurrentSectionIndex(0);
    setSelectedSection(sectionAt(0));
}

void DateTimePicker::keyPressEvent(QKeyEvent* e)
{
    // Tab, Shift+Tab and Esc leave the box as it is.
    if (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab && e->key() != Qt::Key_Escape)
        leaveBlank();
    QDateTimeEdit::keyPressEvent(e);
}

void DateTimePicker::mousePressEvent(QMouseEvent* e)
{
    leaveBlank();
    QDateTimeEdit::mousePressEvent(e);
}

}  // namespace widgets
