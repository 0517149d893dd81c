#pragma once
// The flex grid of the program's list windows: a read-only QTableView over a ListGridModel.
// Members keep VB's names and meaning: rows and columns count from 0 with the fixed ones
// included, sizes are twips (15 to a pixel). The fixed row shows as the horizontal header, the
// fixed column as the vertical header. setRowHeight and setSelectionMode hide QTableView's and
// take VB's units and values. Events are signals named as VB's, emitted for code moves too, as VB
// fires them; a KeyPress handler may set KeyAscii to 0 to eat the key. Connect them directly:
// KeyPress passes its argument by reference.
#include <QTableView>
#include <memory>

#include "platform/db/recordset.h"
#include "platform/widgets/listgridmodel.h"

namespace widgets {

class ListGrid : public QTableView {
    Q_OBJECT
public:
    enum SelectionModeSettings { flexSelectionFree = 0, flexSelectionByRow = 1 };

    // As VB makes a new grid: two rows and two columns, one of each fixed, current cell (1, 1).
    explicit ListGrid(QWidget* parent = nullptr);

    // Shape
    int Rows() const { return m_model->rows(); }
    void setRows(int n);  // Rows = FixedRows empties the grid
    int Cols() const { return m_model->cols(); }
    void setCols(int n);
    int FixedRows() const { return m_model->fixedRows(); }
    void setFixedRows(int n);  // 0 or 1
    int FixedCols() const { return m_model->fixedCols(); }
    void setFixedCols(int n);  // 0 or 1
    // "<Code|^Name|>Amount": one title per column, each with an optional alignment mark; sets
    // Cols, the titles, alignments and each column's width to fit its title. Row titles after ';'
    // are not used.
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString& s);
    int ColWidth(int col) const;               // 0 when hidden
    void setColWidth(int col, int twips);      // 0 hides the column, -1 gives the default width
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);     // 0 hides the row, -1 gives the default height

    // Contents. A bound recordset sets Cols to its fields plus FixedCols and Rows to its records
    // plus FixedRows, with the field names as titles; cells show Recordset::textOf.
    void setDataSource(db::Recordset rs);
    void setDataSource(std::shared_ptr<const db::Recordset> rs);
    // Rows read a page at a time as they are shown (PagedSource); Rows counts them all.
    void setDataSource(PagedSource source);
    QString TextMatrix(int row, int col) const { return m_model->text(row, col); }
    void setTextMatrix(int row, int col, const QString& text) { m_model->setText(row, col, text); }
    void AddItem(const QString& item);  // tab-separated, from column 0; appended as the last row
    void RemoveItem(int row);
    void Clear();                       // every text and cell format; Rows and Cols stay

    // Current cell and selection. One cell, or in flexSelectionByRow its whole row, is selected.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int TopRow() const;
    void setTopRow(int row);
    int RowSel() const { return m_row; }
    int ColSel() const;
    SelectionModeSettings SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionModeSettings m);

    // Formats of the current cell (Row, Col), and of whole rows; a cell's own setting wins.
    QColor CellBackColor() const { return m_model->backColor(m_row, m_col); }
    void setCellBackColor(const QColor& c) { m_model->setCellBackColor(m_row, m_col, c); }
    QColor CellForeColor() const { return m_model->foreColor(m_row, m_col); }
    void setCellForeColor(const QColor& c) { m_model->setCellForeColor(m_row, m_col, c); }
    bool CellFontBold() const { return m_model->bold(m_row, m_col); }
    void setCellFontBold(bool b) { m_model->setCellBold(m_row, m_col, b); }
    void setRowBackColor(int row, const QColor& c) { m_model->setRowBackColor(row, c); }
    void setRowForeColor(int row, const QColor& c) { m_model->setRowForeColor(row, c); }
    void setRowBold(int row, bool b) { m_model->setRowBold(row, b); }

    ListGridModel* gridModel() const { return m_model; }

    // Typing does not move the current row: the windows read the keys themselves.
    void keyboardSearch(const QString&) override {}

signals:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void EnterCell();
    void RowColChange();
    void SelChange();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    template <class F> void reshape(F&& change);
    void afterBind();
    void showCurrent();
    void announceMove();
    void updateHeaders();
    void checkCol(int col) const;
    void checkRow(int row) const;

    ListGridModel* m_model;
    int m_row = 0;
    int m_col = 0;
    int m_announcedRow = 0;
    int m_announcedCol = 0;
    bool m_syncing = false;      // the grid itself is moving the view's current index
    bool m_afterDouble = false;  // the release that ends a double click is no Click
    bool m_titlesHidden = false;
    bool m_fixedColHidden = false;
    SelectionModeSettings m_selectionMode = flexSelectionFree;
    QString m_formatString;
};

}  // namespace widgets
