#pragma once
// The date and time picker of the result windows: a date and time box with a calendar. Its value
// goes out and comes in as fixed text, "MM/dd/yyyy hh:mm:ss AM" (midnight too), whatever the
// workstation's regional settings. A date-only picker (setDateOnly) shows the date alone and its
// value is "MM/dd/yyyy".
//
// A picker that allows a blank (setAllowBlank) can hold no date: it shows nothing and its value
// is "" until the user picks one, and an empty text puts it back to blank.
#include <QDateTimeEdit>
#include <QString>

namespace widgets {

// A date typed as it is written, "12/01/2026": a box moves on by itself when a section is full,
// so the separator typed after it would skip the next section. The box takes that separator as
// the move already made; typed without separators ("12012026") the date comes out the same.
void takeTypedSeparators(QDateTimeEdit* box);

class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DateTimePicker(QWidget* parent = nullptr);

    // "MM/dd/yyyy hh:mm:ss AM"; "" while blank.
    QString Value() const;
    // Takes a text in the fixed forms (vb::DateTimeOf); false, and the picker as it was, for a
    // text that is no date. An empty text blanks a picker that allows it.
    bool setValue(const QString& text);
    void setValue(const QDateTime& value) { setDateTime(value); }

    void setAllowBlank(bool allow);
    bool isBlank() const;
    void setBlank();
    void setDateOnly(bool dateOnly);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // The user starts picking on a blank picker: from the current date and time.
    void leaveBlank();

    bool m_allowBlank = false;
    bool m_dateOnly = false;
};

}  // namespace widgets
