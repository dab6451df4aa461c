// platform/qt/GridView.h -- the Qt view of a data grid: a table over a window of the rows.
//
// The view's model (RecordsetModel) holds only the rows on screen, from the grid's FirstRow;
// the vertical scroll bar stands for all the grid's rows, and moving it moves the window.
// The current cell and the chosen rows are kept as rows of the grid and shown wherever they
// fall in the window, so scrolling neither moves nor loses them. A grid whose rows all fit
// has a window of all its rows from row 0, as a plain table would.
#pragma once

#include "platform/qt/Models.h"

#include <QTableView>

#include <functional>
#include <vector>

namespace qt {

class GridView : public QTableView {
public:
    explicit GridView(QWidget* parent) : QTableView(parent) {}
    RecordsetModel* Window() const { return static_cast<RecordsetModel*>(model()); }
    // The grid's row of a row of the view (what the operator clicked or moved to).
    int GridRow(int viewRow) const { return Window()->Top() + viewRow; }

    // The window's top moved to that grid row by the operator (scroll bar, wheel, keys) or
    // because fewer rows fit below it now.
    std::function<void(int)> scrolled;

    // The program's FirstRow: the window starts there, as far as the rows below fill it.
    void ShowFrom(int firstRow);
    // The grid's chosen rows and current cell (rows of the grid; -1 none). A current row the
    // program moved out of sight is scrolled to, as the stock view does.
    void ShowChosen(std::vector<int> chosen, int currentRow, int col);

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    int RowPixels() const;
    int FullRows() const;   // rows wholly inside the viewport, at least 1
    // The scroll bar and the window made to agree with `wanted_`; tells `scrolled` when the
    // top moved.
    void Fit();
    void BringIntoView(int row);
    // The window's selection and current cell set from chosen_ and current_.
    void Apply();

    int wanted_ = 0;                // the top asked for, by the program or the operator
    std::vector<int> chosen_;       // grid rows
    int current_ = -1, col_ = 0;    // grid row and column of the current cell
    bool barGuard_ = false;         // the bar moved by Qt's own layout, not by the operator
    bool fitting_ = false;
    bool remapping_ = false;        // the window's selection is being set from the grid's
    bool focusing_ = false;
};

} // namespace qt
