// platform/qt/Menus.cpp -- a form's menu bar built from its Menu controls and kept up to date,
// and the pop-up menus the programs open themselves.
#include "platform/qt/Impl.h"

#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"

#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <unordered_map>

namespace qt {

namespace {

int QtKeyOf(int vbKey) {
    if ((vbKey >= 'A' && vbKey <= 'Z') || (vbKey >= '0' && vbKey <= '9')) return vbKey;
    if (vbKey >= ui::vbKeyF1 && vbKey <= ui::vbKeyF1 + 23) return Qt::Key_F1 + (vbKey - ui::vbKeyF1);
    switch (vbKey) {
    case ui::vbKeyDelete: return Qt::Key_Delete;
    case ui::vbKeyInsert: return Qt::Key_Insert;
    case ui::vbKeyReturn: return Qt::Key_Return;
    case ui::vbKeyEscape: return Qt::Key_Escape;
    case ui::vbKeyBack: return Qt::Key_Backspace;
    case ui::vbKeyHome: return Qt::Key_Home;
    case ui::vbKeyEnd: return Qt::Key_End;
    default: return 0;
    }
}

} // namespace

QString ShortcutText(const ui::Menu& m) {
    int key = QtKeyOf(m.ShortcutKey);
    if (!key) return {};
    int mods = 0;
    if (m.ShortcutShift & ui::vbShiftMask) mods |= Qt::ShiftModifier;
    if (m.ShortcutShift & ui::vbCtrlMask) mods |= Qt::ControlModifier;
    if (m.ShortcutShift & ui::vbAltMask) mods |= Qt::AltModifier;
    return QKeySequence(key | mods).toString(QKeySequence::NativeText);
}

namespace {
bool MenuReachable(const ui::Menu& m) {
    for (const ui::Control* p = &m; p; p = p->Container)
        if (!p->Visible || !p->Enabled) return false;
    return true;
}
} // namespace

void QtBackend::Impl::RebuildMenus(FormView& fv) {
    std::vector<std::pair<const ui::Control*, const ui::Control*>> shape;
    for (ui::Control* c : fv.form->Controls())
        if (c->kind() == ui::Kind::Menu) shape.emplace_back(c, c->Container);
    if (shape == fv.menuShape && (fv.window->menuBar || shape.empty())) return;
    fv.menuShape = shape;
    if (!fv.window->menuBar) {
        fv.window->menuBar = new QMenuBar(fv.window);
        // Menus are drawn in the window font's face at 8 points, as the menus of the
        // original desktop were.
        fv.window->menuBar->setFont(WindowFont(ui::Font{}));
    }
    QMenuBar* bar = fv.window->menuBar;
    for (auto& cv : fv.controls)
        if (cv->kind == ui::Kind::Menu) {
            for (auto& c : cv->conns) QObject::disconnect(c);
            cv->conns.clear();
            cv->action = nullptr;
            cv->menu = nullptr;
        }
    bar->clear();
    for (QObject* child : bar->children())
        if (auto* m = qobject_cast<QMenu*>(child)) m->deleteLater();
    for (ui::Menu* top : fv.form->MenuBar()) {
        ControlView* cv = fv.byControl[top];
        if (!cv) continue;
        if (!top->Items().empty()) {
            cv->menu = new QMenu(bar);
            cv->action = bar->addMenu(cv->menu);
            PopulateMenu(fv, cv->menu, *top);
        } else {
            cv->action = bar->addAction(QString());
            ui::Menu* item = top;
            cv->conns.push_back(QObject::connect(cv->action, &QAction::triggered, this, [this, item] {
                if (!syncing) Run([item] { if (MenuReachable(*item)) item->Click(); });
            }));
        }
    }
    bar->setVisible(!shape.empty());
}

void QtBackend::Impl::PopulateMenu(FormView& fv, QMenu* qm, ui::Menu& menu) {
    ControlView* owner = fv.byControl[&menu];
    ui::Menu* dropping = &menu;
    // A menu that drops down runs its own Click first, so it can set up its items.
    owner->conns.push_back(QObject::connect(qm, &QMenu::aboutToShow, this, [this, dropping, &fv] {
        if (syncing) return;
        Run([dropping] { dropping->Click(); });
        if (!fv.dead)
            for (ui::Menu* item : dropping->Items()) UpdateMenu(fv, *item);
    }));
    for (ui::Menu* item : menu.Items()) {
        ControlView* cv = fv.byControl[item];
        if (!cv) continue;
        if (item->IsSeparator()) {
            cv->action = qm->addSeparator();
        } else if (!item->Items().empty()) {
            cv->menu = qm->addMenu(QString());
            cv->action = cv->menu->menuAction();
            PopulateMenu(fv, cv->menu, *item);
        } else {
            cv->action = qm->addAction(QString());
            cv->conns.push_back(QObject::connect(cv->action, &QAction::triggered, this, [this, item] {
                if (!syncing) Run([item] { if (MenuReachable(*item)) item->Click(); });
            }));
        }
    }
}

void QtBackend::Impl::UpdateMenu(FormView& fv, ui::Menu& m) {
    auto it = fv.byControl.find(&m);
    if (it == fv.byControl.end() || !it->second->action) return;
    QAction* a = it->second->action;
    if (!m.IsSeparator()) {
        QString text = FromCp1252(m.Caption);
        QString keys = ShortcutText(m);
        // The shortcut is shown, not registered: keys reach the model, which runs it.
        if (!keys.isEmpty()) text += QLatin1Char('\t') + keys;
        if (a->text() != text) a->setText(text);
        if (m.Checked && !a->isCheckable()) a->setCheckable(true);
        if (a->isCheckable() && a->isChecked() != m.Checked) a->setChecked(m.Checked);
    }
    if (a->isVisible() != m.Visible) a->setVisible(m.Visible);
    if (a->isEnabled() != m.Enabled) a->setEnabled(m.Enabled);
}

// ---- Model to widgets ---------------------------------------------------------------------------
ui::Menu* QtBackend::PopupMenu(ui::Form& form, ui::Menu& menu, float x, float y) {
    impl_->SyncAll();
    QMenu popup;
    std::unordered_map<QAction*, ui::Menu*> chosen;
    std::function<void(QMenu*, ui::Menu&)> fill = [&](QMenu* qm, ui::Menu& m) {
        for (ui::Menu* item : m.Items()) {
            if (!item->Visible) continue;
            if (item->IsSeparator()) { qm->addSeparator(); continue; }
            QString text = FromCp1252(item->Caption);
            QString keys = ShortcutText(*item);
            if (!keys.isEmpty()) text += QLatin1Char('\t') + keys;
            if (!item->Items().empty()) {
                QMenu* sub = qm->addMenu(text);
                sub->setEnabled(item->Enabled);
                ui::Menu* dropping = item;
                QObject::connect(sub, &QMenu::aboutToShow, [this, dropping] { impl_->Run([dropping] { dropping->Click(); }); });
                fill(sub, *item);
                continue;
            }
            QAction* a = qm->addAction(text);
            a->setEnabled(item->Enabled);
            if (item->Checked) { a->setCheckable(true); a->setChecked(true); }
            chosen[a] = item;
        }
    };
    fill(&popup, menu);
    QPoint at = QCursor::pos();
    FormView* fv = impl_->ViewOf(form);
    if (fv && x >= 0 && y >= 0)
        at = fv->window->client->mapToGlobal(QPoint(TwipsToPixels(static_cast<int>(x)), TwipsToPixels(static_cast<int>(y))));
    ++impl_->depth;
    QAction* picked = popup.exec(at);
    --impl_->depth;
    auto it = chosen.find(picked);
    return it == chosen.end() ? nullptr : it->second;
}

} // namespace qt
