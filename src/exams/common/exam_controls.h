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
class QLabel;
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
    Masked,  // a date typed into a "##/##/####" box, stored as the box's whole text
    Check,   // a check box stored "0" or "1", ticked by any whole number but 0
    State,   // a check box stored as its state: "0", "1", or "2" greyed as loaded
    Panel,   // a sub-panel of a grid of its own, framed under its caption (none: unframed);
             // the rows naming it in `panel` stand in its grid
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
    Centered = 1u << 8,    // a caption centred in its cell; another control stands in its middle
    Bold = 1u << 9,        // a caption in bold: a heading over boxes, or the caption before a box
    NoWrap = 1u << 10,     // a several-line box whose lines do not wrap, its horizontal scroll bar always shown
    DateOnly = 1u << 11,   // a date picker of the date alone, blank until set
    Moved = 1u << 12,      // the header's box of that name (with its label) moved into this cell
    Left = 1u << 13,       // put at the left of its cell
    Right = 1u << 14,      // put at the right of its cell
    Plain = 1u << 15,      // of a panel page: an area without a frame or title
    EnterTab = 1u << 16,   // Enter moves on as a Tab does: as EnterNext, its tab brought up, a box's text chosen
    // Open only while the tick row before it is ticked, and saved only then (else ""); a stored
    // text shows only under a ticked tick, or ticks a tick that is saved nowhere itself.
    WhileTicked = 1u << 17,
};

// Where a row goes: the row of boxes over the tabs (in the order of their columns), the header's
// untitled frame (fraOther, at the row's row and column), or a page (0 on: a tab, or a panel
// standing in one).
constexpr int kNumberRow = -1;
constexpr int kHeaderFrame = -2;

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
    int height = 0;     // twips; 0 leaves it to the layout
    QString panel;      // the Panel row it stands in; "" the page's grid
    int look = 0;       // how the window draws its caption (the window's own numbers); 0 as made
    bool has(ControlFlag f) const { return (flags & f) != 0; }
};

struct ExamPage {
    QString name;  // the page widget's objectName
    QString caption;
    int stretchColumn = -1;  // the grid column that takes the spare width
    // A panel: a box titled caption in the grid of page `in` (a page or another panel), at its
    // cell, holding the rows that name it as their page; its rows stand at its top unless one
    // stretches. -1: a page of the tabs.
    int in = -1;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    unsigned flags = 0;  // Hidden, Stretch, Plain
    int stretchRow = -1;  // the grid row that takes the spare height
    // Of a panel: a page of the tab control of this name (made in page `in` at the cell of its
    // first panel) instead of a box; "" a box.
    QString tabs = {};
    bool has(ControlFlag f) const { return (flags & f) != 0; }
};

// A page of the tabs with the grid column and row that take its spare room.
inline ExamPage page(const QString& name, const QString& caption, int stretchColumn, int stretchRow)
{
    ExamPage p{name, caption, stretchColumn};
    p.stretchRow = stretchRow;
    return p;
}

struct ExamLayout {
    QString tabsName = "SSTab1";
    int tabsMinHeight = 0;  // twips; of the frame for a framed page
    std::vector<ExamPage> pages;
    std::vector<ControlRow> rows;  // in creation order: the window's tab order
    QStringList notShown;          // record fields no control shows
    // A window of one page shows it in a frame of this name instead of tabs; a window of several
    // shows its tabs in a frame of this name.
    QString frameName = {};
    // The rows, the header's rows among them, are the window's whole tab order (hidden rows passed
    // over), and Enter in an EnterNext row is a Tab to the next of them that is open, its tab
    // brought up.
    bool wholeTabOrder = false;
    // The pages' rows close together, each box of the height of the form's boxes.
    bool compact = false;
    // In a frame: the pages after the first stand in tabs of tabsName inside it, never shown;
    // their boxes load and save like the others.
    bool hiddenTabs = false;
    int firstTab = 0;  // the tab the window opens on
};

// A run of numbered controls: name_0 … name_(count-1) for fields field1 … fieldN (or field0 …
// with firstField 0), one grid row each from row on, or one column each from column on.
std::vector<ControlRow> numbered(const ControlRow& first, int count, bool down, int firstField = 1);

struct Binding;
struct KeyRule;

// The controls made from a layout, by name (null once their window closed).
struct MadeControls {
    std::map<QString, QPointer<QWidget>> byName;
    std::map<QString, QPointer<QLabel>> captions;  // the caption put before a row's control, by its name
    QTabWidget* tabs = nullptr;
    std::vector<QGridLayout*> grids;  // one per page or panel, in the layout's order
};

// Makes the rows' controls in body (the number row over the tabs, a grid per page); header rows
// are looked up in window.
MadeControls makeControls(const ExamLayout& layout, QWidget* body, QWidget* window);
// The binding of every row with a field, and the Enter and apostrophe rule of every row that has one.
std::vector<Binding> bindingsOf(const ExamLayout& layout, const MadeControls& made);
std::vector<KeyRule> keysOf(const ExamLayout& layout, const MadeControls& made);

}  // namespace exams
