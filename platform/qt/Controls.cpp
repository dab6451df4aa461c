// platform/qt/Controls.cpp -- a form's controls as widgets: made, connected to the model,
// brought up to date by kind, and taken down.
#include "platform/qt/Impl.h"

#include "platform/qt/DateEdit.h"
#include "platform/qt/GridView.h"
#include "platform/qt/Models.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/User.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

namespace qt {

// Brings the form's views into line with its control list. Controls are matched by address, so a
// control that stays keeps its view and widget. With {A, B, C} known and {A, C, D} now, B's view
// is taken down, D gets a new one, and A and C are left as they are. A mere change of order passes
// through here too, and only the sort has an effect.
void QtBackend::Impl::Reconcile(FormView& fv) {
    const std::vector<ui::Control*>& now = fv.form->Controls();
    // The sizes must be compared first: std::equal reads as many elements from known as now holds,
    // and would run past the end of a shorter known.
    bool same = now.size() == fv.known.size() && std::equal(now.begin(), now.end(), fv.known.begin());
    if (same) return;
    // An address in known may belong to a control that is already destroyed, so it is compared and
    // looked up here but never followed.
    for (const ui::Control* old : fv.known)
        if (std::find(now.begin(), now.end(), old) == now.end()) RemoveControl(fv, old);
    // New views are appended at the end of fv.controls whatever their place in the form, which is
    // why the sort below is needed.
    for (ui::Control* c : now)
        if (!fv.byControl.count(c)) CreateControl(fv, c);
    fv.known.assign(now.begin(), now.end());
    // Keep the views in the form's order, so containers come before what they hold.
    std::stable_sort(fv.controls.begin(), fv.controls.end(), [&](const auto& a, const auto& b) {
        // Sorting moves the owning pointers, not the views themselves, so the raw ControlView
        // pointers in byControl, byWidget and the signal handlers stay valid.
        return std::find(now.begin(), now.end(), a->c) < std::find(now.begin(), now.end(), b->c);
    });
}

// Takes a view out of service without freeing it. The dead flag goes up first, so that a handler
// built on Live does nothing even if a later step here raises a signal.
void QtBackend::Impl::Kill(ControlView& cv) {
    cv.dead = true;
    for (auto& c : cv.conns) QObject::disconnect(c);
    cv.conns.clear();
    // The control may be destroyed already: nothing may read it from here on.
    if (cv.model) cv.model->Detach();
    // These three callbacks are plain members, not Qt connections, so the disconnecting above does
    // not reach them. Each must be emptied by hand, since the widget lives on until its deferred
    // deletion.
    if (auto* d = dynamic_cast<DrawnWidget*>(cv.w)) d->paint = nullptr;
    if (auto* cb = dynamic_cast<ComboWidget*>(cv.w)) cb->onDropDown = nullptr;
    if (auto* grid = dynamic_cast<GridView*>(cv.w)) grid->scrolled = nullptr;
    // The widget may be the very one whose signal is being handled, so it is hidden now and
    // deleted when control is back in the event loop. It leaves byWidget first, so no lookup by
    // widget can lead to a dead view.
    if (cv.w) {
        byWidget.erase(cv.w);
        cv.w->hide();
        cv.w->deleteLater();
        cv.w = nullptr;
    }
}

// Uses the control's address only as a key, since the control itself may be gone. A control with
// no view is ignored.
void QtBackend::Impl::RemoveControl(FormView& fv, const ui::Control* c) {
    auto it = fv.byControl.find(c);
    if (it == fv.byControl.end()) return;
    ControlView* cv = it->second;
    fv.byControl.erase(it);
    Kill(*cv);
    auto pos = std::find_if(fv.controls.begin(), fv.controls.end(), [&](const auto& p) { return p.get() == cv; });
    if (pos != fv.controls.end()) {
        // The view is parked in removed rather than destroyed: the handlers hold a bare pointer to
        // it and test its dead flag, so it has to outlast a handler that is still running.
        removed.push_back(std::move(*pos));
        fv.controls.erase(pos);
    }
}

// ---- The kinds of control ----------------------------------------------------------------------

namespace {

using Impl = QtBackend::Impl;

// A directory list's rows begin with its path and the folders above it (List(-1), List(-2)
// and up), then the folders inside.
int PathRows(const ui::DirList& d) {
    // List(-1) is counted without a test, so the result is at least 1. If List(-2) and List(-3)
    // have text and List(-4) is empty, k goes 1, 2, 3 and stops at 3. The limit of 64 ends the
    // loop even if no empty entry turns up.
    int k = 1;
    while (k < 64 && !d.List(-k - 1).empty()) ++k;
    return k;
}

// Whether a widget's signal is the operator's: bringing the widgets up to date raises
// signals too, and a control taken down sends none.
auto Live(Impl& impl, ControlView& cv) {
    // The closure holds the addresses, not the values, so both flags are read when a signal
    // arrives and not when it was connected.
    return [&impl, v = &cv] { return !impl.syncing && !v->dead; };
}

// -- made --

QWidget* MakeLabel(ControlView&, QWidget* parent) { return new CutLabel(parent); }

// MultiLine is read once, when the widget is made. ConnectTextBox later tells the two cases apart
// by the widget's class, not by reading the property again.
QWidget* MakeTextBox(ControlView& cv, QWidget* parent) {
    if (static_cast<ui::TextBox*>(cv.c)->MultiLine) return new QPlainTextEdit(parent);
    return new CutLineEdit(parent);
}

QWidget* MakeCommandButton(ControlView&, QWidget* parent) {
    auto* b = new QPushButton(parent);
    // In a dialog Qt makes push buttons auto-default, and Enter would then press one by itself.
    b->setAutoDefault(false);
    return b;
}

QWidget* MakeCheckBox(ControlView&, QWidget* parent) { return new QCheckBox(parent); }

// CreateControl gives all widgets the same parent, and Qt's own exclusivity works per parent, so
// it would treat the options of separate frames as one group and clear the wrong ones.
QWidget* MakeOptionButton(ControlView&, QWidget* parent) {
    auto* r = new QRadioButton(parent);
    r->setAutoExclusive(false); // the model keeps the group
    return r;
}

QWidget* MakeFrame(ControlView&, QWidget* parent) { return new QGroupBox(parent); }

QListView* NewListView(QWidget* parent) {
    auto* v = new MarkedView<QListView>(parent);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row and use that size for the rest, so rows of differing heights
    // must not be given to a view made here.
    v->setUniformItemSizes(true);
    return v;
}

// The view's own model, filled from the control.
template <class View>
void UseModel(ControlView& cv, View* view, ControlModel* m) {
    // The view becomes the model's owner and deletes it along with itself; cv.model is only a
    // borrowed pointer, kept so that Kill can detach the model.
    m->setParent(view);
    // The model is primed before the view sees it, so the view starts with the rows in place. A
    // model's callbacks, such as Count and Text, must therefore be set before UseModel is called.
    m->Prime();
    view->setModel(m);
    cv.model = m;
}

// The model keeps no link to the view record: its callbacks read the control directly through l.
// That is why Kill has to detach it once the control may be gone.
QWidget* MakeListBox(ControlView& cv, QWidget* parent) {
    auto* v = NewListView(parent);
    auto* l = static_cast<ui::ListBox*>(cv.c);
    auto* m = new TextListModel();
    m->Count = [l] { return l->ListCount(); };
    m->Text = [l](int i) { return l->List(i); };
    // Style 1 is the list with check boxes. For other styles the answer is -1, which is neither
    // Qt::Unchecked (0) nor Qt::Checked (2).
    m->Check = [l](int i) { return l->Style == 1 ? (l->Selected(i) ? Qt::Checked : Qt::Unchecked) : -1; };
    m->RowSize = [l, v] {
        QFontMetrics fm(v->font());
        // Rows are at least as wide as the viewport, and wider if the control asks for it: with a
        // viewport of 200 and a HorizontalExtent of 350, rows are 350 pixels wide and the list can
        // scroll sideways.
        return QSize(std::max(v->viewport()->width(), l->HorizontalExtent), fm.height() + 2);
    };
    UseModel(cv, v, m);
    return v;
}

QWidget* MakeDirList(ControlView& cv, QWidget* parent) {
    auto* v = NewListView(parent);
    auto* d = static_cast<ui::DirList*>(cv.c);
    auto* m = new TextListModel();
    // One list shows two runs of rows: the path rows from PathRows, then the folders inside. The
    // click handlers in ConnectDirList must split the rows in the same way.
    m->Count = [d] { return PathRows(*d) + d->ListCount(); };
    m->Text = [d](int r) {
        int u = PathRows(*d);
        // The path rows run from the outermost folder down to the path itself. With u = 3, row 0
        // is List(-3), row 2 is List(-1), and row 3 is the first folder inside, List(0).
        if (r < u) return d->List(-(u - r));
        std::string full = d->List(r - u);
        size_t slash = full.find_last_of('/');
        // Only the last part of a folder's path is shown, "docs" for "/home/docs"; an entry
        // without a slash is shown whole.
        return slash == std::string::npos ? full : full.substr(slash + 1);
    };
    UseModel(cv, v, m);
    return v;
}

QWidget* MakeComboBox(ControlView& cv, QWidget* parent) {
    auto* cb = new ComboWidget(parent);
    auto* box = static_cast<ui::ComboBox*>(cv.c);
    auto* m = new TextListModel();
    m->Count = [box] { return box->ListCount(); };
    m->Text = [box](int i) { return box->List(i); };
    // Style 2 is the list without typing. This must come before the test below, because a combo
    // box has a line edit only while it is editable.
    cb->setEditable(box->Style != 2);
    // Otherwise Qt would add typed text to the list on Enter, although the rows belong to the
    // control.
    if (cb->lineEdit()) cb->setInsertPolicy(QComboBox::NoInsert);
    UseModel(cv, cb, m);
    return cb;
}

QWidget* MakeDriveList(ControlView& cv, QWidget* parent) {
    auto* cb = new ComboWidget(parent);
    auto* d = static_cast<ui::DriveList*>(cv.c);
    auto* m = new TextListModel();
    m->Count = [d] { return d->ListCount(); };
    m->Text = [d](int i) { return d->List(i); };
    UseModel(cv, cb, m);
    return cb;
}

// Lines and shapes let clicks through to what lies under them.
QWidget* MakeDrawnShape(ControlView&, QWidget* parent) {
    auto* d = new DrawnWidget(parent);
    d->setAttribute(Qt::WA_TransparentForMouseEvents);
    return d;
}

// Unlike the lines and shapes, pictures keep their mouse events.
QWidget* MakeDrawnPicture(ControlView&, QWidget* parent) { return new DrawnWidget(parent); }

// A tree view used as a flat table with columns: no root decoration, nothing to expand, and all
// rows of one height, so that long lists need not be measured row by row.
QWidget* MakeListView(ControlView& cv, QWidget* parent) {
    auto* v = new MarkedView<QTreeView>(parent);
    v->setRootIsDecorated(false);
    v->setUniformRowHeights(true);
    v->setItemsExpandable(false);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setItemDelegate(NewWholeTipDelegate(v));
    UseModel(cv, v, new ListViewModel(*static_cast<ui::ListView*>(cv.c)));
    v->header()->setSectionsClickable(true);
    // Keeps the last column at its own width instead of stretching it to the edge of the view.
    v->header()->setStretchLastSection(false);
    return v;
}

QWidget* MakeStatusBar(ControlView&, QWidget* parent) {
    // A status bar keeps the desktop's colours whatever its form's background is.
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::NoFrame);
    // A palette set explicitly is not overridden by the one inherited from the form, and the
    // automatic fill is needed because a plain frame does not paint its background.
    f->setPalette(QApplication::palette());
    f->setAutoFillBackground(true);
    return f;
}

QWidget* MakeProgressBar(ControlView&, QWidget* parent) {
    auto* p = new QProgressBar(parent);
    // A fixed scale on which a half-full bar is 5000. Its ends always differ, as Qt shows a bar
    // whose minimum and maximum are both 0 as a busy indicator.
    p->setRange(0, 10000);
    p->setTextVisible(false);
    return p;
}

QWidget* MakeMonthView(ControlView&, QWidget* parent) {
    // A month view is laid out at its small design size: three-letter day names would
    // be cut to an ellipsis there. Its weeks run Sunday to Saturday, as the programs'
    // own weeks do, whatever the locale says.
    auto* cal = new QCalendarWidget(parent);
    cal->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    cal->setFirstDayOfWeek(Qt::Sunday);
    return cal;
}

// The widget of this view is a bare box around a check box and a date edit, so cv.w is not the
// editor; code that needs the parts goes through cv.dateCheck and cv.dateEdit. Both are children
// of the box and are deleted with it. The focus proxy passes focus given to the box on to the
// editor.
QWidget* MakeDatePicker(ControlView& cv, QWidget* parent) {
    auto* box = new QWidget(parent);
    cv.dateCheck = new QCheckBox(box);
    cv.dateEdit = new DateEdit(box);
    cv.dateEdit->setCalendarPopup(true);
    box->setFocusProxy(cv.dateEdit);
    return box;
}

// Built like the date picker: cv.w is the box, cv.tabBar the part that takes the input and the
// focus.
QWidget* MakeTabControl(ControlView& cv, QWidget* parent) {
    auto* box = new QWidget(parent);
    cv.tabBar = new QTabBar(box);
    cv.tabBar->setFocusPolicy(Qt::StrongFocus);
    box->setFocusProxy(cv.tabBar);
    return box;
}

// What both kinds of grid share: read only, one cell chosen, rows of a fixed height.
void SetUpGrid(QTableView* t) {
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Scrolling by item makes the vertical scroll bar's value a row number, and ConnectFlexGrid
    // relies on that when it passes the value on as the top row.
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The header is replaced first, so that the settings below land on the new header and not on
    // the one being discarded.
    t->setVerticalHeader(NewHiddenRowHeader(t));
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Below the font's own minimum a row height would be raised again by Qt, and each
    // refresh would set it anew, resizing every row of a large grid.
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->hide();
    t->setWordWrap(false);
}

void UseGridModel(ControlView& cv, QTableView* t, ControlModel* m) {
    // Must come before the loop: setting the model is what makes the connections that the loop
    // then cuts.
    UseModel(cv, t, m);
    // A header's size follows its captions, never the cells; the stock header takes every
    // change of cells (each refresh of a grid with rows) for one that may resize it, and
    // measures its captions again at the next layout.
    for (QHeaderView* h : {t->horizontalHeader(), t->verticalHeader()})
        QObject::disconnect(m, &QAbstractItemModel::dataChanged, h, nullptr);
}

QWidget* MakeDataGrid(ControlView& cv, QWidget* parent) {
    auto* g = static_cast<ui::DataGrid*>(cv.c);
    auto* t = new MarkedView<GridView>(parent);
    SetUpGrid(t);
    auto* m = new RecordsetModel(*g);
    t->setItemDelegate(NewGridCellDelegate(t));
    // A row height that comes to nothing in pixels is raised to 1, the same minimum that SetUpGrid
    // sets on the header.
    t->verticalHeader()->setDefaultSectionSize(std::max(1, TwipsToPixels(g->RowHeight)));
    UseGridModel(cv, t, m);
    return t;
}

QWidget* MakeFlexGrid(ControlView& cv, QWidget* parent) {
    auto* t = new MarkedView<QTableView>(parent);
    SetUpGrid(t);
    t->setItemDelegate(NewWholeTipDelegate(t));
    auto* m = new FlexGridModel(*static_cast<ui::FlexGrid*>(cv.c));
    t->horizontalHeader()->hide();
    // 240 twips are a sixth of an inch, at 1440 twips to the inch.
    t->verticalHeader()->setDefaultSectionSize(TwipsToPixels(240));
    UseGridModel(cv, t, m);
    return t;
}

QWidget* MakeRichTextBox(ControlView&, QWidget* parent) {
    auto* t = new QTextEdit(parent);
    // Text the operator pastes comes in plain; formatting set by the program is not affected.
    t->setAcceptRichText(false);
    return t;
}

// -- connected: the widgets' signals, the operator's picks and clicks, sent to the model --

void ConnectButton(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    ui::Control* c = cv.c;
    // Serves push buttons, check boxes and option buttons through their common base class. Qt
    // raises clicked for a real press but not for setChecked, so a change of state made in code is
    // not taken for a click. The connection is kept in cv.conns, as in the other Connect
    // functions, so that Kill can cut it.
    cv.conns.push_back(QObject::connect(static_cast<QAbstractButton*>(cv.w), &QAbstractButton::clicked, &impl, [=, &impl] {
        if (live()) impl.Run([c] { ui::User::Click(*c); });
    }));
}

void ConnectListBox(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* view = static_cast<QListView*>(cv.w);
    auto* l = static_cast<ui::ListBox*>(cv.c);
    cv.conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, &impl, [=, &impl](const QModelIndex& i) {
        if (!live()) return;
        // In a list with check boxes a click goes to the row's check; in other lists it picks the
        // row.
        impl.Run([l, i] { if (l->Style == 1) ui::User::Check(*l, i.row()); else ui::User::Pick(*l, i.row()); });
    }));
    cv.conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, &impl, [=, &impl] {
        if (live()) impl.Run([l] { l->DblClick(); });
    }));
}

void ConnectDirList(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* view = static_cast<QListView*>(cv.w);
    auto* d = static_cast<ui::DirList*>(cv.c);
    cv.conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, &impl, [=, &impl](const QModelIndex& i) {
        if (!live()) return;
        impl.Run([=] {
            // If the control does not get the focus, the click is dropped: no selection, no Click.
            if (!ui::User::Focus(*d)) return;
            int u = PathRows(*d);
            // A click on a path row leaves the list index alone but still raises Click. With u =
            // 3, row 5 selects index 2.
            if (i.row() >= u) d->SetListIndex(i.row() - u);
            d->Click();
        });
    }));
    cv.conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, &impl, [=, &impl](const QModelIndex& i) {
        if (!live()) return;
        impl.Run([=] {
            int u = PathRows(*d);
            // Opens the row's full path, not the short name on display. With u = 3, row 1 is
            // List(-2), the parent of the current path, and row 4 is List(1). The row is resolved
            // before SetPath changes what the list holds.
            d->SetPath(i.row() < u ? d->List(-(u - i.row())) : d->List(i.row() - u));
            d->DblClick();
        });
    }));
}

void ConnectComboBox(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* cb = static_cast<ComboWidget*>(cv.w);
    auto* box = static_cast<ui::ComboBox*>(cv.c);
    // A callback member rather than a signal, so it is not in cv.conns and Kill clears it
    // separately.
    cb->onDropDown = [=, &impl] { if (live()) impl.Run([box] { if (ui::User::Focus(*box)) box->DropDown(); }); };
    cv.conns.push_back(QObject::connect(cb, &QComboBox::activated, &impl, [=, &impl](int i) {
        // The index is checked after Focus has run, so it is measured against the list as it
        // stands then and not as it was when the row was picked.
        if (live()) impl.Run([box, i] { if (ui::User::Focus(*box) && i >= 0 && i < box->ListCount()) box->SetListIndex(i); });
    }));
    if (!cb->lineEdit()) return;
    // Edits that bypass the keys (pasting from the context menu, input methods).
    cv.conns.push_back(QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, &impl, [=, &impl](const QString& t) {
        if (!live()) return;
        std::string now = ToCp1252(t);
        impl.Run([box, now] {
            // If the model has this text already, as after a key it handled itself, nothing is
            // sent. Otherwise the whole old text is selected and replaced, so the change goes in
            // as an edit of the selection. The length in bytes serves as a length in characters
            // because the code page has one byte per character.
            if (box->Text() == now) return;
            box->SetSelStart(0);
            box->SetSelLength(static_cast<int>(box->Text().size()));
            box->SetSelText(now);
        });
    }));
}

void ConnectDriveList(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* d = static_cast<ui::DriveList*>(cv.c);
    cv.conns.push_back(QObject::connect(static_cast<QComboBox*>(cv.w), &QComboBox::activated, &impl, [=, &impl](int i) {
        if (live()) impl.Run([d, i] { if (ui::User::Focus(*d) && i >= 0 && i < d->ListCount()) d->SetListIndex(i); });
    }));
}

void ConnectTextBox(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    ControlView* v = &cv;
    // Shared by the signals below to copy the widget's caret and selection to the model, unless
    // the widget is being synced or is dead.
    auto pull = [=, &impl] { if (live()) impl.PullSelection(*v); };
    auto* le = qobject_cast<QLineEdit*>(cv.w);
    // The multi-line editor reports only its caret here; the handler for edited text below is for
    // the single-line one.
    if (!le) {
        cv.conns.push_back(QObject::connect(static_cast<QPlainTextEdit*>(cv.w), &QPlainTextEdit::cursorPositionChanged, &impl, pull));
        return;
    }
    auto* t = static_cast<ui::TextBox*>(cv.c);
    cv.conns.push_back(QObject::connect(le, &QLineEdit::textEdited, &impl, [=, &impl](const QString& s) {
        if (!live()) return;
        std::string now = ToCp1252(s);
        // TakenText is applied while the closure is being made, before Run starts, so the
        // comparison inside is with the text the control would take and not with the raw input. A
        // locked box keeps its text.
        impl.Run([t, now = ui::TakenText(*t, now)] {
            if (t->Text() == now || t->Locked) return;
            t->SetSelStart(0);
            t->SetSelLength(static_cast<int>(t->Text().size()));
            t->SetSelText(now);
        });
    }));
    // Both signals are needed: a caret that moves with nothing selected does not change the
    // selection.
    cv.conns.push_back(QObject::connect(le, &QLineEdit::selectionChanged, &impl, pull));
    cv.conns.push_back(QObject::connect(le, &QLineEdit::cursorPositionChanged, &impl, pull));
}

void ConnectRichTextBox(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    ControlView* v = &cv;
    cv.conns.push_back(QObject::connect(static_cast<QTextEdit*>(cv.w), &QTextEdit::cursorPositionChanged, &impl, [=, &impl] {
        if (live()) impl.PullSelection(*v);
    }));
}

void ConnectListView(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* view = static_cast<QTreeView*>(cv.w);
    auto* lv = static_cast<ui::ListView*>(cv.c);
    cv.conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, &impl, [=, &impl](const QModelIndex& i) {
        // The view counts rows from 0 and the model counts items from 1, so row 0 is sent as item
        // 1. A row beyond the current items is ignored. The column headers below follow the same
        // rule.
        if (live()) impl.Run([lv, i] { if (i.row() < lv->ItemCount()) ui::User::ClickItem(*lv, i.row() + 1); });
    }));
    cv.conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, &impl, [=, &impl] {
        if (live()) impl.Run([lv] { lv->DblClick(); });
    }));
    cv.conns.push_back(QObject::connect(view->header(), &QHeaderView::sectionClicked, &impl, [=, &impl](int col) {
        if (live()) impl.Run([lv, col] { if (col < lv->ColumnCount()) ui::User::ClickColumn(*lv, col + 1); });
    }));
}

void ConnectStatusBar(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    ControlView* v = &cv;
    auto* bar = static_cast<ui::StatusBar*>(cv.c);
    // Date and time panels keep themselves current.
    auto* tick = new QTimer(cv.w);
    tick->start(1000);
    cv.conns.push_back(QObject::connect(tick, &QTimer::timeout, &impl, [=] {
        // Refreshes this one view directly, and only if it shows a clock; no operator input is
        // involved, so nothing goes through Run.
        if (live() && bar->ShowsClock()) SyncStatusBar(*v);
    }));
}

void ConnectDataGrid(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* view = static_cast<GridView*>(cv.w);
    auto* g = static_cast<ui::DataGrid*>(cv.c);
    // Clicks on rows go through the event filter, which sees Ctrl and Shift.
    cv.conns.push_back(QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, &impl, [=, &impl](int col) {
        if (live()) impl.Run([g, col] { ui::User::ClickHead(*g, col); });
    }));
    // Carries the grid's new top row to the model. It is a member, not a signal, so Kill empties
    // it.
    view->scrolled = [=, &impl](int top) {
        if (live()) impl.Run([g, top] { g->SetFirstRow(top); });
    };
}

void ConnectFlexGrid(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* view = static_cast<QTableView*>(cv.w);
    auto* g = static_cast<ui::FlexGrid*>(cv.c);
    cv.conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, &impl, [=, &impl](const QModelIndex& i) {
        if (live()) impl.Run([=] { if (ui::User::Focus(*g)) g->ClickedCell(i.row(), i.column()); g->Click(); });
    }));
    cv.conns.push_back(QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, &impl, [=, &impl](int top) {
        // The value is a row number because the grid scrolls by item. It is held within the rows:
        // with 10 rows, 12 becomes 9. An empty grid is skipped, since clamp must not be given an
        // upper bound of -1 below its lower bound of 0.
        if (live()) impl.Run([g, top] { if (g->Rows() > 0) g->SetTopRow(std::clamp(top, 0, g->Rows() - 1)); });
    }));
}

void ConnectMonthView(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* cal = static_cast<QCalendarWidget*>(cv.w);
    auto* m = static_cast<ui::MonthView*>(cv.c);
    // Takes the date at midnight, so the serial is a whole day with no time of day in it.
    auto serialOf = [](QDate d) { return DateTimeToSerial(QDateTime(d, QTime(0, 0))); };
    // The selection can change by keys as well as by mouse, so the value is set here, while the
    // handler below reports the click itself.
    cv.conns.push_back(QObject::connect(cal, &QCalendarWidget::selectionChanged, &impl, [=, &impl] {
        if (!live()) return;
        double serial = serialOf(cal->selectedDate());
        impl.Run([m, serial] { m->SetValue(serial); });
    }));
    cv.conns.push_back(QObject::connect(cal, &QCalendarWidget::clicked, &impl, [=, &impl](QDate d) {
        if (!live()) return;
        double serial = serialOf(d);
        impl.Run([m, serial] { ui::User::ClickDate(*m, serial); });
    }));
    // The calendar's activation is the double-click (Enter goes to the model's keys).
    cv.conns.push_back(QObject::connect(cal, &QCalendarWidget::activated, &impl, [=, &impl](QDate d) {
        if (!live()) return;
        double serial = serialOf(d);
        impl.Run([m, serial] {
            m->DateDblClick(serial);
            m->DblClick();
        });
    }));
}

void ConnectDatePicker(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    ControlView* v = &cv;
    auto* p = static_cast<ui::DatePicker*>(cv.c);
    cv.conns.push_back(QObject::connect(cv.dateEdit, &QDateTimeEdit::dateTimeChanged, &impl, [=, &impl](const QDateTime& dt) {
        if (!live()) return;
        double serial = DateTimeToSerial(dt);
        // The time of day is the fraction of the serial, so the upper bound lies a day later: with
        // a MaxDate of 45000, 45000.75, six in the evening of that day, is still accepted. Outside
        // the range the model keeps its value.
        impl.Run([p, serial] { if (serial >= p->MinDate && serial <= p->MaxDate + 1) p->SetValue(serial); });
    }));
    cv.conns.push_back(QObject::connect(cv.dateCheck, &QCheckBox::clicked, &impl, [=, &impl](bool on) {
        if (!live()) return;
        // Ticking the box gives the model the date the editor is showing; clearing it sets the
        // value to null.
        double serial = DateTimeToSerial(v->dateEdit->dateTime());
        impl.Run([p, on, serial] {
            if (!on) p->SetNull();
            else p->SetValue(serial);
        });
    }));
}

void ConnectTabControl(Impl& impl, ControlView& cv) {
    auto live = Live(impl, cv);
    auto* tabs = static_cast<ui::TabControl*>(cv.c);
    // Raised even when the tab clicked is already the current one, which currentChanged would not
    // report. The index is -1 for a click beside the tabs.
    cv.conns.push_back(QObject::connect(cv.tabBar, &QTabBar::tabBarClicked, &impl, [=, &impl](int i) {
        if (live() && i >= 0) impl.Run([tabs, i] { ui::User::ClickTab(*tabs, i); });
    }));
    cv.conns.push_back(QObject::connect(cv.tabBar, &QTabBar::currentChanged, &impl, [=, &impl](int i) {
        // Catches changes made without a click, such as by the arrow keys. After a click that has
        // already moved the model to this tab, the comparison with Tab() keeps it from being sent
        // twice.
        if (live() && i >= 0 && i != tabs->Tab()) impl.Run([tabs, i] { ui::User::ClickTab(*tabs, i); });
    }));
}

// One row per kind of control, in the order of ui::Kind: the widget it is shown as, the
// signals that carry the operator's input to the model, and the step that brings the
// widget up to date from the model (Sync*.cpp). A kind without a widget has none of them.
struct KindRow {
    // Read only by the check below the table; RowOf finds a row by its position.
    ui::Kind kind;
    // The maker returns the view's outer widget and may fill in other fields of cv, such as model,
    // dateEdit or tabBar. It needs cv.c to be set.
    QWidget* (*make)(ControlView& cv, QWidget* parent);
    // Null for kinds whose widgets send no input through signals connected here.
    void (*connect)(Impl& impl, ControlView& cv);
    void (*sync)(ControlView& cv);
};

using K = ui::Kind;
constexpr KindRow kKinds[] = {
    {K::Label,         MakeLabel,         nullptr,            SyncLabel},
    {K::TextBox,       MakeTextBox,       ConnectTextBox,     SyncTextBox},
    {K::CommandButton, MakeCommandButton, ConnectButton,      SyncCommandButton},
    {K::CheckBox,      MakeCheckBox,      ConnectButton,      SyncCheckBox},
    {K::OptionButton,  MakeOptionButton,  ConnectButton,      SyncOptionButton},
    {K::Frame,         MakeFrame,         nullptr,            SyncFrame},
    {K::ListBox,       MakeListBox,       ConnectListBox,     SyncListBox},
    {K::ComboBox,      MakeComboBox,      ConnectComboBox,    SyncComboBox},
    {K::Timer,         nullptr,           nullptr,            nullptr}, // no widget
    {K::Line,          MakeDrawnShape,    nullptr,            SyncLine},
    {K::Shape,         MakeDrawnShape,    nullptr,            SyncShape},
    {K::Image,         MakeDrawnPicture,  nullptr,            SyncPicture},
    {K::PictureBox,    MakeDrawnPicture,  nullptr,            SyncPicture},
    {K::Menu,          nullptr,           nullptr,            nullptr}, // in the menu bar (Menus.cpp)
    {K::DriveList,     MakeDriveList,     ConnectDriveList,   SyncDriveList},
    {K::DirList,       MakeDirList,       ConnectDirList,     SyncDirList},
    {K::ListView,      MakeListView,      ConnectListView,    SyncListView},
    {K::StatusBar,     MakeStatusBar,     ConnectStatusBar,   SyncStatusBar},
    {K::ProgressBar,   MakeProgressBar,   nullptr,            SyncProgressBar},
    {K::MonthView,     MakeMonthView,     ConnectMonthView,   SyncMonthView},
    {K::DatePicker,    MakeDatePicker,    ConnectDatePicker,  SyncDatePicker},
    {K::TabControl,    MakeTabControl,    ConnectTabControl,  SyncTabControl},
    {K::DataGrid,      MakeDataGrid,      ConnectDataGrid,    SyncDataGrid},
    {K::FlexGrid,      MakeFlexGrid,      ConnectFlexGrid,    SyncFlexGrid},
    {K::RichTextBox,   MakeRichTextBox,   ConnectRichTextBox, SyncRichTextBox},
    {K::CommonDialog,  nullptr,           nullptr,            nullptr}, // no widget
};

// Compares each row's kind with its position at compile time, so two swapped rows stop the build
// instead of giving controls the wrong widget. The final count catches rows missing at the end,
// and takes CommonDialog to be the last kind.
constexpr bool EveryKindInItsPlace() {
    int i = 0;
    for (const KindRow& row : kKinds)
        if (static_cast<int>(row.kind) != i++) return false;
    return i == static_cast<int>(K::CommonDialog) + 1;
}
static_assert(EveryKindInItsPlace(), "kKinds holds one row per ui::Kind, in its order");

// Indexes without a range check, relying on the assertion above.
const KindRow& RowOf(ui::Kind kind) { return kKinds[static_cast<size_t>(kind)]; }

} // namespace

void QtBackend::Impl::CreateControl(FormView& fv, ui::Control* c) {
    auto cv = std::make_unique<ControlView>();
    // The control and its kind go in before the maker runs, because the makers read cv.c.
    cv->c = c;
    cv->kind = c->kind();
    const KindRow& row = RowOf(cv->kind);
    if (row.make) cv->w = row.make(*cv, fv.window->client);
    ControlView* raw = cv.get();
    if (cv->w) {
        // A member of a control array is named with its index, such as "Name(3)"; a negative index
        // means the control stands alone and has just its name.
        cv->w->setObjectName(QString::fromStdString(c->Index >= 0 ? c->Name + "(" + std::to_string(c->Index) + ")" : c->Name));
        byWidget[cv->w] = raw;
        if (!c->Focusable()) cv->w->setFocusPolicy(Qt::NoFocus);
        // An explicit hide keeps the widget from appearing along with its window; without it Qt
        // would show the child when the parent is shown.
        cv->w->hide();
    }
    // Kinds without a widget are recorded too, with w left null. Otherwise Reconcile would take
    // them for new each time the list changed.
    fv.byControl[c] = raw;
    fv.controls.push_back(std::move(cv));
    // Connected last, when the widget is complete and registered, so signals raised while it was
    // being set up reach no handler.
    Connect(*raw);
}

void QtBackend::Impl::Connect(ControlView& cv) {
    const KindRow& row = RowOf(cv.kind);
    if (row.connect) row.connect(*this, cv);
}

// Brings one widget up to date through its kind's row; kinds without a sync step, such as timers
// and menus, are passed over.
void QtBackend::Impl::SyncKind(ControlView& cv) {
    const KindRow& row = RowOf(cv.kind);
    if (row.sync) row.sync(cv);
}

} // namespace qt
