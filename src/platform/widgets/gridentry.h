#pragma once
// The fixed-cell grid of the result windows (the in-house GridEntry): a table of text cells that
// the technician types into, read and written through TextMatrix. Rows and columns are VB's:
// 0-based with the fixed ones counted; sizes are twips (15 to a pixel). A new grid has no fixed
// rows or columns; the fixed ones, when set, are label cells in the highlight colour that take
// no typing and stay in place while the other cells scroll; a column closed by ColDisable takes
// no typing either.
//
// Typing in a cell starts its editor with the typed key; the edit is taken into the cell when
// Enter, Tab or an arrow leaves it, or the focus does. Enter and Tab move to the next cell that
// takes typing, row by row; Shift+Tab back; past the last (or before the first) cell Tab gives
// the focus to the next (or previous) control. Arrows move the cursor; Up and Down take an edit
// with them.
#include <QTableWidget>
#include <vector>

#include "platform/widgets/listgridmodel.h"

namespace widgets {

class GridEntry : public QTableWidget {
    Q_OBJECT
public:
    // VB's flexAlignment codes that ColAlignment takes.
    enum AlignmentSettings {
        flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
        flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
        flexAlignGeneral = 9
    };

    // Two rows and two columns, none fixed; Arial 9.
    explicit GridEntry(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    // The titles of row 0 separated by "|", each with an optional alignment mark ('<', '^',
    // '>'): sets Cols, row 0's texts, each column's alignment and its width to fit its title
    // (trailing blanks widen it).
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString& s);
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int code);
    // With true the column takes no typing; code may still write its cells.
    void ColDisable(int col, bool flag);
    bool ColDisabled(int col) const;

    // An empty cell reads as "" (never a null text).
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Whether the user may type into the cell: neither fixed nor in a disabled column.
    bool takesTyping(int row, int col) const;

    void keyboardSearch(const QString&) override {}

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* e) override;
    void updateGeometries() override;

private:
    friend class GridEntryDelegate;
    void check(int row, int col) const;
    bool moveOn(bool forward);
    int fixedWidth() const;
    int fixedHeight() const;
    void relayout();
    void placeLabels();

    // The fixed cells are shown by three label views over the same cells, in the margins the
    // grid leaves them: the fixed rows, the fixed columns and their corner. The grid itself
    // hides its fixed rows and columns, so its own cells scroll under the labels.
    QTableView* m_top = nullptr;
    QTableView* m_left = nullptr;
    QTableView* m_corner = nullptr;
    std::vector<int> m_rowPx;  // by row; 0 for the default height
    std::vector<int> m_colPx;  // by column; 0 for the default width
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QString m_formatString;
    std::vector<int> m_align;     // by column; flexAlignGeneral until set
    std::vector<bool> m_disabled; // by column
};

}  // namespace widgets
