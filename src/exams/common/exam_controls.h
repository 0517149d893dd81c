#pragma once
// The control rows of a result window: one row per control below the header (its record field,
// kind, name, caption, place and flags). The base creates, places, binds, tab-orders and
// Enter-walks the controls from them; a window gives its rows and only the hooks of its own.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QGridLayout;
class QTabWidget;
class QWidget;

namespace exams {

enum class ControlKind {
    Line,    // a one-line box (QLineEdit)
    Lines,   // a several-line box (QPlainTextEdit)
    Picker,  // a date picker (widgets::DateTimePicker)
    Tick,    // a check box stored "0" or "1", ticked by "1"
    Label,   // a caption (QLabel); bound, it shows its field
    Rich,    // a rich-text box (QTextEdit) stored as its plain text
    Button,  // a push button under its caption; never bound, its click is the window's hook
    TickState,  // a check box stored as its state: "0" clear, "1" ticked, "2" greyed
};

enum ControlFlag : unsigned {
    Hidden = 1u << 0,      // never shown; loads and saves like the others
    ReadOnly = 1u << 1,
    Apostrophe = 1u << 2,  // a typed apostrophe becomes a backquote
    EnterNext = 1u << 3,   // Enter moves on to the next row (a shown box skips hidden rows)
    NotSaved = 1u << 4,    // no record field: shown only
    Header = 1u << 5,      // the header's control of that name, bound here, not made here
    Stretch = 1u << 6,     // its grid row takes the page's spare height
    ScrollBar = 1u << 7,   // a several-line box with its vertical scroll bar always shown
    Centered = 1u << 8,    // a caption centred in its cell
    Band = 1u << 9,        // its caption (or a caption row) a band: bold, in a box, on the band's blue
    Bold = 1u << 10,       // its caption bold
    EnterTab = 1u << 11,   // Enter moves on as a Tab keystroke does (the box reached selects its text)
};

// Where a row goes: the row of boxes over the tabs, or a page of the tabs (0 on).
constexpr int kNumberRow = -1;

struct ControlRow {
    QString field;  // the record field; "" for a row marked NotSaved, a caption or a header box
    ControlKind kind = ControlKind::Line;
    QString name;     // the objectName, txtX_0 for an element of a run
    QString caption;  // put before the control (left of it in a grid); "" none
    int page = kNumberRow;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    int width = 0;  // twips; 0 leaves it to the layout
    unsigned flags = 0;
    int maxLength = 0;  // characters typed at most; 0 no limit
    bool has(ControlFlag f) const { return (flags & f) != 0; }
};

struct ExamPage {
    QString name;  // the page widget's objectName
    QString caption;
    int stretchColumn = -1;  // the grid column that takes the spare width
    // A panel instead of a tab: it stands in page host's grid (made with that page, so its
    // controls keep their place in the tab order) at row, column and spans: a group box titled
    // caption, or, given tabs, a page of the tab control of that name (made at its first panel).
    int host = -1;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    QString tabs = {};
};

struct ExamLayout {
    QString tabsName = "SSTab1";
    int tabsMinHeight = 0;  // twips; of the frame for a framed page
    std::vector<ExamPage> pages;
    std::vector<ControlRow> rows;  // in creation order: the window's tab order
    QStringList notShown;          // record fields no control shows
    // A window of one page shows it in a frame of this name instead of tabs.
    QString frameName = {};
};

// A run of numbered controls: name_0 … name_(count-1) for fields field1 … fieldN (or field0 …
// with firstField 0), one grid row each from row on, or one column each from column on.
std::vector<ControlRow> numbered(const ControlRow& first, int count, bool down, int firstField = 1);

struct Binding;
struct KeyRule;

// The controls made from a layout, by name (null once their window closed).
struct MadeControls {
    std::map<QString, QPointer<QWidget>> byName;
    QTabWidget* tabs = nullptr;
    std::vector<QGridLayout*> grids;  // one per page
};

// Makes the rows' controls in body (the number row over the tabs, a grid per page); header rows
// are looked up in window.
MadeControls makeControls(const ExamLayout& layout, QWidget* body, QWidget* window);
// The binding of every row with a field, and the Enter and apostrophe rule of every row that has one.
std::vector<Binding> bindingsOf(const ExamLayout& layout, const MadeControls& made);
std::vector<KeyRule> keysOf(const ExamLayout& layout, const MadeControls& made);

}  // namespace exams
