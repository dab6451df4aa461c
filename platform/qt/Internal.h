// platform/qt/Internal.h -- what the backend's files (Impl.h) and the Sync*.cpp files
// share inside this folder only: the widget state of a control, the widgets of our own,
// the text helpers of both sides, and the model-to-widget step of each control kind.
#pragma once

#include "platform/ui/Control.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QHeaderView>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QAction;
class QCheckBox;
class QDateTimeEdit;
class QMenu;
class QTabBar;
class QTableView;

namespace qt {

class ControlModel;

// ---- Widgets of our own -------------------------------------------------------------------

// Windows' focus mark, a dotted rectangle (Style.cpp).
void DrawFocusMark(QPainter& painter, const QRect& r, const QColor& colour);

// Lines, shapes, images and picture boxes draw themselves from the model; a picture box
// that has the focus shows the mark inside its edge.
class DrawnWidget : public QWidget {
public:
    std::function<void(QPainter&)> paint;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (paint) paint(p);
        if (hasFocus()) DrawFocusMark(p, rect().adjusted(2, 2, -3, -3), palette().color(QPalette::WindowText));
    }
};

// A list or grid shows the focus around its current item (the style draws that); one with
// no current item, empty or with nothing chosen, shows it around its first row's place.
template <class View>
class MarkedView : public View {
public:
    using View::View;

protected:
    void paintEvent(QPaintEvent* e) override {
        View::paintEvent(e);
        if (!this->hasFocus() || this->currentIndex().isValid()) return;
        const bool rows = this->model() && this->model()->rowCount() > 0;
        const int height = rows ? this->sizeHintForRow(0) : this->fontMetrics().height() + 2;
        QPainter p(this->viewport());
        DrawFocusMark(p, QRect(0, 0, this->viewport()->width() - 1, height - 1), this->palette().color(QPalette::Text));
    }
};

class ComboWidget : public QComboBox {
public:
    std::function<void()> onDropDown;
    using QComboBox::QComboBox;
    void showPopup() override {
        if (onDropDown) onDropDown();
        QComboBox::showPopup();
    }
};

// A one-line box or a label whose text is wider than its room shows it cut with an ellipsis
// and whole in its tip (unless the control has a tip of its own); a box with the focus
// scrolls as ever, so that the operator edits the text itself (CutText.cpp).
class CutLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool Cut() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    QRect TextRoom() const;
};

class CutLabel : public QLabel {
public:
    using QLabel::QLabel;
    QString plain; // the caption as drawn, access keys taken out
    bool Cut() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    // A line of the caption as the label wraps it: where it stands in `plain`, its top in
    // the room, and whether a word wider than the room stands on it.
    struct Line {
        int start, length, top;
        bool tooWide;
    };
    QRect TextRoom() const;
    std::vector<Line> Lines(int width) const;
    int LinesRoom(const std::vector<Line>& lines) const;
};

// The delegate of a list view's or flex grid's cells: a text the cell cuts shows whole in
// its tip.
QAbstractItemDelegate* NewWholeTipDelegate(QAbstractItemView* view);

// ---- State --------------------------------------------------------------------------------

struct ControlView {
    ui::Control* c = nullptr;
    ui::Kind kind = ui::Kind::Label;
    QWidget* w = nullptr;
    ControlModel* model = nullptr;
    QAction* action = nullptr;       // menus
    QMenu* menu = nullptr;
    QTabBar* tabBar = nullptr;       // tab control
    QCheckBox* dateCheck = nullptr;  // date picker
    QDateTimeEdit* dateEdit = nullptr;
    std::vector<QLabel*> panels;     // status bar
    QString picturePath;
    QImage picture;
    ui::Font font;
    bool fontSet = false;
    ui::Color back = 0, fore = 0;
    bool colorsSet = false;
    std::vector<int> widths;         // column widths applied (px)
    std::vector<int> heights;        // flex-grid row heights applied (px)
    int topApplied = -1;
    // A command button's caption as last wrapped, for that width and font; its icon's path.
    std::string caption;
    int captionWidth = -1;
    QFont captionFont;
    QString iconPath;
    bool iconSet = false;
    // The selection the focus gave a text box that a mouse press focused: the click keeps
    // it, as on Windows, rather than leaving the caret where the press fell.
    int pressSelStart = -1, pressSelLength = 0;
    bool dead = false;
    std::vector<QMetaObject::Connection> conns;
};

// ---- Helpers ------------------------------------------------------------------------------

Qt::Alignment AlignOf(int vbAlignment);

// Multi-line boxes hold CR LF in the model and LF in Qt; positions shift by one per line.
QString ToWidgetLines(const std::string& text);
int ToWidgetPos(const std::string& text, int pos);
int ToModelPos(const std::string& text, int widgetPos);

// The control's picture, read again only when its path changed.
const QImage& PictureOf(ControlView& cv, const std::string& path);

// ---- Model to widgets, one per control kind ------------------------------------------------

// SyncText.cpp
void SyncLabel(ControlView& cv);
void SyncTextBox(ControlView& cv);
void SyncRichTextBox(ControlView& cv);
// SyncButtons.cpp
void SyncCommandButton(ControlView& cv);
void SyncCheckBox(ControlView& cv);
void SyncOptionButton(ControlView& cv);
// SyncLists.cpp
void SyncListBox(ControlView& cv);
void SyncDirList(ControlView& cv);
void SyncComboBox(ControlView& cv);
void SyncDriveList(ControlView& cv);
void SyncListView(ControlView& cv);
// SyncGrids.cpp
void SyncDataGrid(ControlView& cv);
// The hidden row header of a grid view (owned by `view`), and the painter of a data grid's
// cells.
QHeaderView* NewHiddenRowHeader(QWidget* view);
QAbstractItemDelegate* NewGridCellDelegate(QTableView* view);
void SyncFlexGrid(ControlView& cv);
// SyncDrawn.cpp
void SyncLine(ControlView& cv);
void SyncShape(ControlView& cv);
void SyncPicture(ControlView& cv); // image and picture box
// SyncOther.cpp
void SyncFrame(ControlView& cv);
void SyncTabControl(ControlView& cv);
void SyncStatusBar(ControlView& cv);
void SyncProgressBar(ControlView& cv);
void SyncMonthView(ControlView& cv);
void SyncDatePicker(ControlView& cv);

} // namespace qt
