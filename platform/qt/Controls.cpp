// platform/qt/Controls.cpp -- a form's controls as widgets: made, connected to the model,
// brought up to date by kind, and taken down.
#include "platform/qt/Impl.h"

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

void QtBackend::Impl::Reconcile(FormView& fv) {
    const std::vector<ui::Control*>& now = fv.form->Controls();
    bool same = now.size() == fv.known.size() && std::equal(now.begin(), now.end(), fv.known.begin());
    if (same) return;
    for (const ui::Control* old : fv.known)
        if (std::find(now.begin(), now.end(), old) == now.end()) RemoveControl(fv, old);
    for (ui::Control* c : now)
        if (!fv.byControl.count(c)) CreateControl(fv, c);
    fv.known.assign(now.begin(), now.end());
    // Keep the views in the form's order, so containers come before what they hold.
    std::stable_sort(fv.controls.begin(), fv.controls.end(), [&](const auto& a, const auto& b) {
        return std::find(now.begin(), now.end(), a->c) < std::find(now.begin(), now.end(), b->c);
    });
}

void QtBackend::Impl::Kill(ControlView& cv) {
    cv.dead = true;
    for (auto& c : cv.conns) QObject::disconnect(c);
    cv.conns.clear();
    // The control may be destroyed already: nothing may read it from here on.
    if (cv.model) cv.model->Detach();
    if (auto* d = dynamic_cast<DrawnWidget*>(cv.w)) d->paint = nullptr;
    if (auto* cb = dynamic_cast<ComboWidget*>(cv.w)) cb->onDropDown = nullptr;
    if (auto* grid = dynamic_cast<GridView*>(cv.w)) grid->scrolled = nullptr;
    if (cv.w) {
        byWidget.erase(cv.w);
        cv.w->hide();
        cv.w->deleteLater();
        cv.w = nullptr;
    }
}

void QtBackend::Impl::RemoveControl(FormView& fv, const ui::Control* c) {
    auto it = fv.byControl.find(c);
    if (it == fv.byControl.end()) return;
    ControlView* cv = it->second;
    fv.byControl.erase(it);
    Kill(*cv);
    auto pos = std::find_if(fv.controls.begin(), fv.controls.end(), [&](const auto& p) { return p.get() == cv; });
    if (pos != fv.controls.end()) {
        removed.push_back(std::move(*pos));
        fv.controls.erase(pos);
    }
}

void QtBackend::Impl::CreateControl(FormView& fv, ui::Control* c) {
    auto cv = std::make_unique<ControlView>();
    cv->c = c;
    cv->kind = c->kind();
    QWidget* parent = fv.window->client;
    using K = ui::Kind;
    switch (cv->kind) {
    case K::Label: cv->w = new QLabel(parent); break;
    case K::TextBox:
        if (static_cast<ui::TextBox*>(c)->MultiLine) cv->w = new QPlainTextEdit(parent);
        else cv->w = new QLineEdit(parent);
        break;
    case K::CommandButton: {
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        cv->w = b;
        break;
    }
    case K::CheckBox: cv->w = new QCheckBox(parent); break;
    case K::OptionButton: {
        auto* r = new QRadioButton(parent);
        r->setAutoExclusive(false); // the model keeps the group
        cv->w = r;
        break;
    }
    case K::Frame: cv->w = new QGroupBox(parent); break;
    case K::ListBox: case K::DirList: {
        auto* v = new QListView(parent);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setUniformItemSizes(true);
        auto* m = new TextListModel();
        m->setParent(v);
        if (cv->kind == K::ListBox) {
            auto* l = static_cast<ui::ListBox*>(c);
            m->Count = [l] { return l->ListCount(); };
            m->Text = [l](int i) { return l->List(i); };
            m->Check = [l](int i) { return l->Style == 1 ? (l->Selected(i) ? Qt::Checked : Qt::Unchecked) : -1; };
            m->RowSize = [l, v] {
                QFontMetrics fm(v->font());
                return QSize(std::max(v->viewport()->width(), l->HorizontalExtent), fm.height() + 2);
            };
        } else {
            auto* d = static_cast<ui::DirList*>(c);
            auto ups = [d] { int k = 1; while (k < 64 && !d->List(-k - 1).empty()) ++k; return k; };
            m->Count = [d, ups] { return ups() + d->ListCount(); };
            m->Text = [d, ups](int r) {
                int u = ups();
                if (r < u) return d->List(-(u - r));
                std::string full = d->List(r - u);
                size_t slash = full.find_last_of('/');
                return slash == std::string::npos ? full : full.substr(slash + 1);
            };
        }
        m->Prime();
        v->setModel(m);
        cv->model = m;
        cv->w = v;
        break;
    }
    case K::ComboBox: case K::DriveList: {
        auto* cb = new ComboWidget(parent);
        auto* m = new TextListModel();
        m->setParent(cb);
        if (cv->kind == K::ComboBox) {
            auto* box = static_cast<ui::ComboBox*>(c);
            m->Count = [box] { return box->ListCount(); };
            m->Text = [box](int i) { return box->List(i); };
            cb->setEditable(box->Style != 2);
            if (cb->lineEdit()) cb->setInsertPolicy(QComboBox::NoInsert);
        } else {
            auto* d = static_cast<ui::DriveList*>(c);
            m->Count = [d] { return d->ListCount(); };
            m->Text = [d](int i) { return d->List(i); };
        }
        m->Prime();
        cb->setModel(m);
        cv->model = m;
        cv->w = cb;
        break;
    }
    case K::Line: case K::Shape: case K::Image: case K::PictureBox: {
        auto* d = new DrawnWidget(parent);
        if (cv->kind == K::Line || cv->kind == K::Shape) d->setAttribute(Qt::WA_TransparentForMouseEvents);
        cv->w = d;
        break;
    }
    case K::ListView: {
        auto* v = new QTreeView(parent);
        v->setRootIsDecorated(false);
        v->setUniformRowHeights(true);
        v->setItemsExpandable(false);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* m = new ListViewModel(*static_cast<ui::ListView*>(c));
        m->setParent(v);
        m->Prime();
        v->setModel(m);
        v->header()->setSectionsClickable(true);
        v->header()->setStretchLastSection(false);
        cv->model = m;
        cv->w = v;
        break;
    }
    case K::StatusBar: {
        // A status bar keeps the desktop's colours whatever its form's background is.
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::NoFrame);
        f->setPalette(QApplication::palette());
        f->setAutoFillBackground(true);
        cv->w = f;
        break;
    }
    case K::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setRange(0, 10000);
        p->setTextVisible(false);
        cv->w = p;
        break;
    }
    case K::MonthView: {
        // A month view is laid out at its small design size: three-letter day names would
        // be cut to an ellipsis there. Its weeks run Sunday to Saturday, as the programs'
        // own weeks do, whatever the locale says.
        auto* cal = new QCalendarWidget(parent);
        cal->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        cal->setFirstDayOfWeek(Qt::Sunday);
        cv->w = cal;
        break;
    }
    case K::DatePicker: {
        auto* box = new QWidget(parent);
        cv->dateCheck = new QCheckBox(box);
        cv->dateEdit = new QDateTimeEdit(box);
        cv->dateEdit->setCalendarPopup(true);
        box->setFocusProxy(cv->dateEdit);
        cv->w = box;
        break;
    }
    case K::TabControl: {
        auto* box = new QWidget(parent);
        cv->tabBar = new QTabBar(box);
        cv->tabBar->setFocusPolicy(Qt::StrongFocus);
        box->setFocusProxy(cv->tabBar);
        cv->w = box;
        break;
    }
    case K::DataGrid: case K::FlexGrid: {
        auto* t = cv->kind == K::DataGrid ? new GridView(parent) : new QTableView(parent);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        t->setVerticalHeader(NewHiddenRowHeader(t));
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Below the font's own minimum a row height would be raised again by Qt, and each
        // refresh would set it anew, resizing every row of a large grid.
        t->verticalHeader()->setMinimumSectionSize(1);
        t->verticalHeader()->hide();
        t->setWordWrap(false);
        ControlModel* m;
        if (cv->kind == K::DataGrid) {
            m = new RecordsetModel(*static_cast<ui::DataGrid*>(c));
            t->setItemDelegate(NewGridCellDelegate(t));
            t->verticalHeader()->setDefaultSectionSize(std::max(1, TwipsToPixels(static_cast<ui::DataGrid*>(c)->RowHeight)));
        } else {
            m = new FlexGridModel(*static_cast<ui::FlexGrid*>(c));
            t->horizontalHeader()->hide();
            t->verticalHeader()->setDefaultSectionSize(TwipsToPixels(240));
        }
        m->setParent(t);
        m->Prime();
        t->setModel(m);
        // A header's size follows its captions, never the cells; the stock header takes every
        // change of cells (each refresh of a grid with rows) for one that may resize it, and
        // measures its captions again at the next layout.
        for (QHeaderView* h : {t->horizontalHeader(), t->verticalHeader()})
            QObject::disconnect(m, &QAbstractItemModel::dataChanged, h, nullptr);
        cv->model = m;
        cv->w = t;
        break;
    }
    case K::RichTextBox: {
        auto* t = new QTextEdit(parent);
        t->setAcceptRichText(false);
        cv->w = t;
        break;
    }
    case K::Menu: case K::Timer: case K::CommonDialog:
        break; // menus live in the menu bar; timers and dialogs have no widget
    }
    ControlView* raw = cv.get();
    if (cv->w) {
        cv->w->setObjectName(QString::fromStdString(c->Index >= 0 ? c->Name + "(" + std::to_string(c->Index) + ")" : c->Name));
        byWidget[cv->w] = raw;
        if (!c->Focusable()) cv->w->setFocusPolicy(Qt::NoFocus);
        cv->w->hide();
    }
    fv.byControl[c] = raw;
    fv.controls.push_back(std::move(cv));
    Connect(*raw);
}

// The widgets' signals: the operator's picks and clicks, sent to the model.
void QtBackend::Impl::Connect(ControlView& cv) {
    using K = ui::Kind;
    ControlView* v = &cv;
    ui::Control* c = cv.c;
    auto live = [this, v] { return !syncing && !v->dead; };
    auto& conns = cv.conns;
    switch (cv.kind) {
    case K::CommandButton: case K::CheckBox: case K::OptionButton:
        conns.push_back(QObject::connect(static_cast<QAbstractButton*>(cv.w), &QAbstractButton::clicked, this, [=, this] {
            if (live()) Run([c] { ui::User::Click(*c); });
        }));
        break;
    case K::ListBox: {
        auto* view = static_cast<QListView*>(cv.w);
        auto* l = static_cast<ui::ListBox*>(c);
        conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, this, [=, this](const QModelIndex& i) {
            if (!live()) return;
            Run([l, i] { if (l->Style == 1) ui::User::Check(*l, i.row()); else ui::User::Pick(*l, i.row()); });
        }));
        conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, this, [=, this] {
            if (live()) Run([l] { l->DblClick(); });
        }));
        break;
    }
    case K::DirList: {
        auto* view = static_cast<QListView*>(cv.w);
        auto* d = static_cast<ui::DirList*>(c);
        auto ups = [d] { int k = 1; while (k < 64 && !d->List(-k - 1).empty()) ++k; return k; };
        conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, this, [=, this](const QModelIndex& i) {
            if (!live()) return;
            Run([=] {
                if (!ui::User::Focus(*d)) return;
                int u = ups();
                if (i.row() >= u) d->SetListIndex(i.row() - u);
                d->Click();
            });
        }));
        conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, this, [=, this](const QModelIndex& i) {
            if (!live()) return;
            Run([=] {
                int u = ups();
                d->SetPath(i.row() < u ? d->List(-(u - i.row())) : d->List(i.row() - u));
                d->DblClick();
            });
        }));
        break;
    }
    case K::ComboBox: case K::DriveList: {
        auto* cb = static_cast<ComboWidget*>(cv.w);
        if (cv.kind == K::ComboBox) {
            auto* box = static_cast<ui::ComboBox*>(c);
            cb->onDropDown = [=, this] { if (live()) Run([box] { if (ui::User::Focus(*box)) box->DropDown(); }); };
            conns.push_back(QObject::connect(cb, &QComboBox::activated, this, [=, this](int i) {
                if (live()) Run([box, i] { if (ui::User::Focus(*box) && i >= 0 && i < box->ListCount()) box->SetListIndex(i); });
            }));
            if (cb->lineEdit()) {
                // Edits that bypass the keys (pasting from the context menu, input methods).
                conns.push_back(QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, this, [=, this](const QString& t) {
                    if (!live()) return;
                    std::string now = ToCp1252(t);
                    Run([box, now] {
                        if (box->Text() == now) return;
                        box->SetSelStart(0);
                        box->SetSelLength(static_cast<int>(box->Text().size()));
                        box->SetSelText(now);
                    });
                }));
            }
        } else {
            auto* d = static_cast<ui::DriveList*>(c);
            conns.push_back(QObject::connect(cb, &QComboBox::activated, this, [=, this](int i) {
                if (live()) Run([d, i] { if (ui::User::Focus(*d) && i >= 0 && i < d->ListCount()) d->SetListIndex(i); });
            }));
        }
        break;
    }
    case K::TextBox: {
        auto* t = static_cast<ui::TextBox*>(c);
        if (auto* le = qobject_cast<QLineEdit*>(cv.w)) {
            conns.push_back(QObject::connect(le, &QLineEdit::textEdited, this, [=, this](const QString& s) {
                if (!live()) return;
                std::string now = ToCp1252(s);
                Run([t, now] {
                    if (t->Text() == now || t->Locked) return;
                    t->SetSelStart(0);
                    t->SetSelLength(static_cast<int>(t->Text().size()));
                    t->SetSelText(now);
                });
            }));
            conns.push_back(QObject::connect(le, &QLineEdit::selectionChanged, this, [=, this] { if (live()) PullSelection(*v); }));
            conns.push_back(QObject::connect(le, &QLineEdit::cursorPositionChanged, this, [=, this] { if (live()) PullSelection(*v); }));
        } else {
            auto* pe = static_cast<QPlainTextEdit*>(cv.w);
            conns.push_back(QObject::connect(pe, &QPlainTextEdit::cursorPositionChanged, this, [=, this] { if (live()) PullSelection(*v); }));
        }
        break;
    }
    case K::RichTextBox:
        conns.push_back(QObject::connect(static_cast<QTextEdit*>(cv.w), &QTextEdit::cursorPositionChanged, this, [=, this] {
            if (live()) PullSelection(*v);
        }));
        break;
    case K::ListView: {
        auto* view = static_cast<QTreeView*>(cv.w);
        auto* lv = static_cast<ui::ListView*>(c);
        conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, this, [=, this](const QModelIndex& i) {
            if (live()) Run([lv, i] { if (i.row() < lv->ItemCount()) ui::User::ClickItem(*lv, i.row() + 1); });
        }));
        conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, this, [=, this] {
            if (live()) Run([lv] { lv->DblClick(); });
        }));
        conns.push_back(QObject::connect(view->header(), &QHeaderView::sectionClicked, this, [=, this](int col) {
            if (live()) Run([lv, col] { if (col < lv->ColumnCount()) ui::User::ClickColumn(*lv, col + 1); });
        }));
        break;
    }
    case K::StatusBar: {
        // Date and time panels keep themselves current.
        auto* tick = new QTimer(cv.w);
        tick->start(1000);
        conns.push_back(QObject::connect(tick, &QTimer::timeout, this, [=, this] {
            if (live() && static_cast<ui::StatusBar*>(c)->ShowsClock()) SyncStatusBar(*v);
        }));
        break;
    }
    case K::DataGrid: {
        auto* view = static_cast<QTableView*>(cv.w);
        auto* g = static_cast<ui::DataGrid*>(c);
        // Clicks on rows go through the event filter, which sees Ctrl and Shift.
        conns.push_back(QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [=, this](int col) {
            if (live()) Run([g, col] { ui::User::ClickHead(*g, col); });
        }));
        static_cast<GridView*>(view)->scrolled = [=, this](int top) {
            if (live()) Run([g, top] { g->SetFirstRow(top); });
        };
        break;
    }
    case K::FlexGrid: {
        auto* view = static_cast<QTableView*>(cv.w);
        auto* g = static_cast<ui::FlexGrid*>(c);
        conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, this, [=, this](const QModelIndex& i) {
            if (live()) Run([=] { if (ui::User::Focus(*g)) g->ClickedCell(i.row(), i.column()); g->Click(); });
        }));
        conns.push_back(QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [=, this](int top) {
            if (live()) Run([g, top] { if (g->Rows() > 0) g->SetTopRow(std::clamp(top, 0, g->Rows() - 1)); });
        }));
        break;
    }
    case K::MonthView: {
        auto* cal = static_cast<QCalendarWidget*>(cv.w);
        auto* m = static_cast<ui::MonthView*>(c);
        conns.push_back(QObject::connect(cal, &QCalendarWidget::selectionChanged, this, [=, this] {
            if (!live()) return;
            double serial = DateTimeToSerial(QDateTime(cal->selectedDate(), QTime(0, 0)));
            Run([m, serial] { m->SetValue(serial); });
        }));
        conns.push_back(QObject::connect(cal, &QCalendarWidget::clicked, this, [=, this](QDate d) {
            if (!live()) return;
            double serial = DateTimeToSerial(QDateTime(d, QTime(0, 0)));
            Run([m, serial] { ui::User::ClickDate(*m, serial); });
        }));
        // The calendar's activation is the double-click (Enter goes to the model's keys).
        conns.push_back(QObject::connect(cal, &QCalendarWidget::activated, this, [=, this](QDate d) {
            if (!live()) return;
            double serial = DateTimeToSerial(QDateTime(d, QTime(0, 0)));
            Run([m, serial] {
                m->DateDblClick(serial);
                m->DblClick();
            });
        }));
        break;
    }
    case K::DatePicker: {
        auto* p = static_cast<ui::DatePicker*>(c);
        conns.push_back(QObject::connect(cv.dateEdit, &QDateTimeEdit::dateTimeChanged, this, [=, this](const QDateTime& dt) {
            if (!live()) return;
            double serial = DateTimeToSerial(dt);
            Run([p, serial] { if (serial >= p->MinDate && serial <= p->MaxDate + 1) p->SetValue(serial); });
        }));
        conns.push_back(QObject::connect(cv.dateCheck, &QCheckBox::clicked, this, [=, this](bool on) {
            if (!live()) return;
            double serial = DateTimeToSerial(v->dateEdit->dateTime());
            Run([p, on, serial] {
                if (!on) p->SetNull();
                else p->SetValue(serial);
            });
        }));
        break;
    }
    case K::TabControl: {
        auto* tabs = static_cast<ui::TabControl*>(c);
        conns.push_back(QObject::connect(cv.tabBar, &QTabBar::tabBarClicked, this, [=, this](int i) {
            if (live() && i >= 0) Run([tabs, i] { ui::User::ClickTab(*tabs, i); });
        }));
        conns.push_back(QObject::connect(cv.tabBar, &QTabBar::currentChanged, this, [=, this](int i) {
            if (live() && i >= 0 && i != tabs->Tab()) Run([tabs, i] { ui::User::ClickTab(*tabs, i); });
        }));
        break;
    }
    default:
        break;
    }
}

void QtBackend::Impl::SyncKind(ControlView& cv) {
    using K = ui::Kind;
    switch (cv.kind) {
    case K::Label: SyncLabel(cv); break;
    case K::TextBox: SyncTextBox(cv); break;
    case K::RichTextBox: SyncRichTextBox(cv); break;
    case K::CommandButton: SyncCommandButton(cv); break;
    case K::CheckBox: SyncCheckBox(cv); break;
    case K::OptionButton: SyncOptionButton(cv); break;
    case K::Frame: SyncFrame(cv); break;
    case K::ListBox: SyncListBox(cv); break;
    case K::DirList: SyncDirList(cv); break;
    case K::ComboBox: SyncComboBox(cv); break;
    case K::DriveList: SyncDriveList(cv); break;
    case K::Line: SyncLine(cv); break;
    case K::Shape: SyncShape(cv); break;
    case K::Image: case K::PictureBox: SyncPicture(cv); break;
    case K::ListView: SyncListView(cv); break;
    case K::StatusBar: SyncStatusBar(cv); break;
    case K::ProgressBar: SyncProgressBar(cv); break;
    case K::MonthView: SyncMonthView(cv); break;
    case K::DatePicker: SyncDatePicker(cv); break;
    case K::TabControl: SyncTabControl(cv); break;
    case K::DataGrid: SyncDataGrid(cv); break;
    case K::FlexGrid: SyncFlexGrid(cv); break;
    default: break;
    }
}

} // namespace qt
