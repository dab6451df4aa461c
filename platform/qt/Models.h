// platform/qt/Models.h -- Qt item models that read the controls' own data on demand.
//
// The views never hold a copy: a row is asked of the list, list view, grid or recordset
// when Qt paints it, so a list of 100,000 rows opens and scrolls as fast as an empty one.
// After the model changed, Refresh tells the view (a reset when the shape changed, else
// one dataChanged over everything, which repaints only what is on screen).
#pragma once

#include <QSize>
#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <string>

namespace ui {
class DataGrid;
class FlexGrid;
class ListView;
}

namespace qt {

// A data grid's cell asked whether its column was narrowed below its widest text
// (ui::GridColumn::Cut): a text that does not fit then ends in an ellipsis.
inline constexpr int CutColumnRole = Qt::UserRole + 1;

class ControlModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    void Refresh();
    // Takes the shape as it is now, before a view is attached (saves the view a reset).
    void Prime() { rows_ = Rows(); cols_ = Cols(); headers_ = HeaderKey(); }
    // The control is going away: from now on the model is empty and reads nothing.
    void Detach();
    bool Detached() const { return detached_; }

protected:
    // The rows change at the end only (a window over the rows moved): `change` makes Rows()
    // give `rows`, and the view hears of the rows that came or went there rather than of a
    // reset, so that its current cell and chosen rows stay; then of every cell's new text.
    void ResizeRows(int rows, const std::function<void()>& change);
    virtual int Rows() const = 0;
    virtual int Cols() const { return 1; }
    // What the column headers show, where the model can tell: Refresh then passes a header
    // change on only when there is one, since each makes the view measure its header again.
    virtual std::optional<std::string> HeaderKey() const { return std::nullopt; }

private:
    int rows_ = -1, cols_ = -1;
    std::optional<std::string> headers_;
    bool detached_ = false;
};

// One column of texts: list boxes, combo boxes, drive and directory lists.
class TextListModel : public ControlModel {
public:
    std::function<int()> Count;
    std::function<std::string(int)> Text;
    std::function<int(int)> Check;  // Qt::CheckState of a row, or -1 for no check box
    // The size of every row: the view measures only the first row (uniform sizes, so that
    // long lists stay fast), which must not cut the longer rows after it.
    std::function<QSize()> RowSize;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    int Rows() const override { return Count ? Count() : 0; }
};

class ListViewModel : public ControlModel {
public:
    explicit ListViewModel(ui::ListView& lv) : lv_(lv) {}
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

protected:
    int Rows() const override;
    int Cols() const override;

private:
    ui::ListView& lv_;
};

// The rows of a data grid's recordset, one column per grid column, seen through a window:
// the `Span` rows from the grid's row `Top`, those on screen. Qt's view keeps a header
// section per row of its model, laid out at every first paint; a window keeps it to the
// few dozen rows shown, however many the recordset holds.
class RecordsetModel : public ControlModel {
public:
    explicit RecordsetModel(ui::DataGrid& grid);
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    int Top() const { return top_; }
    int Span() const { return span_; }
    // The grid's rows, all of them (none once detached).
    int Total() const;
    void MoveWindow(int top, int span);

protected:
    int Rows() const override;
    int Cols() const override;
    std::optional<std::string> HeaderKey() const override;

private:
    ui::DataGrid& grid_;
    int top_ = 0, span_ = 1;
};

class FlexGridModel : public ControlModel {
public:
    explicit FlexGridModel(ui::FlexGrid& grid) : grid_(grid) {}
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    int Rows() const override;
    int Cols() const override;

private:
    ui::FlexGrid& grid_;
};

} // namespace qt
