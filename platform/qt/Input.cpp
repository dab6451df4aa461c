// platform/qt/Input.cpp -- the operator's keys, clicks and focus, taken in an
// application-wide filter before Qt's shortcuts and sent to ui::User; where a widget's own
// navigation left its caret or current item, read back into the model.
#include "platform/qt/Impl.h"

#include "platform/qt/DateEdit.h"
#include "platform/qt/GridView.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/User.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

namespace qt {

VbKey VbKeyOf(int key, int modifiers, const QString& text) {
    VbKey k;
    if (modifiers & Qt::ShiftModifier) k.Shift |= ui::vbShiftMask;
    if (modifiers & Qt::ControlModifier) k.Shift |= ui::vbCtrlMask;
    if (modifiers & Qt::AltModifier) k.Shift |= ui::vbAltMask;
    bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) k.KeyCode = key;
    else if (key >= Qt::Key_0 && key <= Qt::Key_9) k.KeyCode = keypad ? 96 + (key - Qt::Key_0) : key;
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F24) k.KeyCode = ui::vbKeyF1 + (key - Qt::Key_F1);
    else {
        switch (key) {
        case Qt::Key_Return: case Qt::Key_Enter: k.KeyCode = ui::vbKeyReturn; break;
        case Qt::Key_Escape: k.KeyCode = ui::vbKeyEscape; break;
        case Qt::Key_Tab: k.KeyCode = ui::vbKeyTab; break;
        case Qt::Key_Backtab: k.KeyCode = ui::vbKeyTab; k.Shift |= ui::vbShiftMask; break;
        case Qt::Key_Backspace: k.KeyCode = ui::vbKeyBack; break;
        case Qt::Key_Space: k.KeyCode = ui::vbKeySpace; break;
        case Qt::Key_PageUp: k.KeyCode = ui::vbKeyPageUp; break;
        case Qt::Key_PageDown: k.KeyCode = ui::vbKeyPageDown; break;
        case Qt::Key_End: k.KeyCode = ui::vbKeyEnd; break;
        case Qt::Key_Home: k.KeyCode = ui::vbKeyHome; break;
        case Qt::Key_Left: k.KeyCode = ui::vbKeyLeft; break;
        case Qt::Key_Up: k.KeyCode = ui::vbKeyUp; break;
        case Qt::Key_Right: k.KeyCode = ui::vbKeyRight; break;
        case Qt::Key_Down: k.KeyCode = ui::vbKeyDown; break;
        case Qt::Key_Insert: k.KeyCode = ui::vbKeyInsert; break;
        case Qt::Key_Delete: k.KeyCode = ui::vbKeyDelete; break;
        case Qt::Key_Shift: k.KeyCode = ui::vbKeyShift; break;
        case Qt::Key_Control: k.KeyCode = ui::vbKeyControl; break;
        case Qt::Key_Alt: k.KeyCode = ui::vbKeyMenu; break;
        case Qt::Key_Asterisk: k.KeyCode = keypad ? 106 : 56; break;
        case Qt::Key_Plus: k.KeyCode = keypad ? 107 : 187; break;
        case Qt::Key_Minus: case Qt::Key_Underscore: k.KeyCode = keypad ? 109 : 189; break;
        case Qt::Key_Period: case Qt::Key_Greater: k.KeyCode = keypad ? 110 : 190; break;
        case Qt::Key_Slash: case Qt::Key_Question: k.KeyCode = keypad ? 111 : 191; break;
        case Qt::Key_Semicolon: case Qt::Key_Colon: k.KeyCode = 186; break;
        case Qt::Key_Equal: k.KeyCode = 187; break;
        case Qt::Key_Comma: case Qt::Key_Less: k.KeyCode = 188; break;
        case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: k.KeyCode = 192; break;
        case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: k.KeyCode = 219; break;
        case Qt::Key_Backslash: case Qt::Key_Bar: k.KeyCode = 220; break;
        case Qt::Key_BracketRight: case Qt::Key_BraceRight: k.KeyCode = 221; break;
        case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: k.KeyCode = 222; break;
        default: {
            // Shifted digits and other printing keys: the code of the character's key.
            static const char* shifted = ")!@#$%^&*(";
            for (int i = 0; i < 10; ++i)
                if (key == shifted[i]) k.KeyCode = '0' + i;
            if (!k.KeyCode && key > 0 && key < 0x100) k.KeyCode = key;
            break;
        }
        }
    }
    // The character only for plain typing; with Ctrl the model makes the control codes.
    if (!(k.Shift & (ui::vbCtrlMask | ui::vbAltMask)) && text.size() == 1) {
        int b = Cp1252Byte(text[0].unicode());
        if (b >= 32 || b == '\b' || b == '\r' || b == 27) k.Ascii = b;
    }
    // A character from a key of no code of its own (a dead key, an input method) comes as
    // Windows' VK_PACKET.
    if (!k.KeyCode && k.Ascii >= 32) k.KeyCode = 231;
    return k;
}


// Keys some widgets must handle themselves: typing a date, moving in a calendar.
bool QtBackend::Impl::NativeKey(const ControlView* cv, const QKeyEvent* e) const {
    if (!cv) return false;
    if (cv->kind != ui::Kind::DatePicker && cv->kind != ui::Kind::MonthView) return false;
    int k = e->key();
    bool alt = e->modifiers() & Qt::AltModifier;
    bool fkey = k >= Qt::Key_F1 && k <= Qt::Key_F24;
    return !(alt || fkey || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return ||
             k == Qt::Key_Enter || k == Qt::Key_Escape);
}

bool QtBackend::Impl::MenuAccessKey(FormView& fv, int keyCode) {
    if (!fv.window->menuBar) return false;
    for (ui::Menu* m : fv.form->MenuBar()) {
        const std::string& cap = m->Caption;
        size_t amp = cap.find('&');
        if (amp == std::string::npos || amp + 1 >= cap.size() || !m->Visible || !m->Enabled) continue;
        char ch = cap[amp + 1];
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        if (ch != keyCode) continue;
        auto it = fv.byControl.find(m);
        if (it == fv.byControl.end() || !it->second->action) continue;
        // A menu drops down; a command of its own on the menu bar runs at once, as on Windows.
        if (m->Items().empty()) it->second->action->trigger();
        else fv.window->menuBar->setActiveAction(it->second->action);
        return true;
    }
    return false;
}

// Copy, cut and paste in a text box, on the model's text and selection.
void QtBackend::Impl::Clipboard(ControlView& cv, const QKeyEvent* e) {
    if (cv.kind != ui::Kind::TextBox && cv.kind != ui::Kind::RichTextBox && cv.kind != ui::Kind::ComboBox) return;
    bool copy = e->matches(QKeySequence::Copy), cut = e->matches(QKeySequence::Cut), paste = e->matches(QKeySequence::Paste);
    if (!copy && !cut && !paste) return;
    auto apply = [&](auto& box, bool locked, int maxLength) {
        if (copy || cut) {
            if (box.SelLength() > 0) self.SetClipboardText(box.SelText());
            if (cut && !locked && box.SelLength() > 0) box.SetSelText("");
            return;
        }
        if (locked) return;
        std::string add = self.ClipboardText();
        if (cv.kind == ui::Kind::ComboBox || (cv.kind == ui::Kind::TextBox && !static_cast<ui::TextBox&>(*cv.c).MultiLine)) {
            size_t nl = add.find_first_of("\r\n");
            if (nl != std::string::npos) add.resize(nl);
        }
        if (cv.kind == ui::Kind::TextBox) add = ui::TakenText(static_cast<ui::TextBox&>(*cv.c), add);
        if (maxLength > 0) {
            int room = maxLength - (static_cast<int>(box.Text().size()) - box.SelLength());
            if (room < static_cast<int>(add.size())) add.resize(static_cast<size_t>(std::max(0, room)));
        }
        box.SetSelText(add);
    };
    if (cv.kind == ui::Kind::TextBox) {
        auto& t = static_cast<ui::TextBox&>(*cv.c);
        apply(t, t.Locked, t.MaxLength);
    } else if (cv.kind == ui::Kind::RichTextBox) {
        auto& t = static_cast<ui::RichTextBox&>(*cv.c);
        apply(t, t.Locked, 0);
    } else {
        auto& b = static_cast<ui::ComboBox&>(*cv.c);
        if (b.Style != 2) apply(b, b.Locked, b.MaxLength);
    }
}

// A window behind a modal one takes no keys: they belong to the modal window, even when
// the focus was left on the window behind (no window manager moved it, or one forced it).
static bool BlockedByModal(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && w->window() != modal && !modal->isAncestorOf(w);
}

bool QtBackend::Impl::KeyEvent(QWidget* w, QKeyEvent* e, bool press) {
    FormView* fv = FormOf(w);
    if (!fv || syncing) return false;
    if (BlockedByModal(w)) return true;
    ControlView* cv = ControlOf(w);
    if (NativeKey(cv, e)) return false;
    if (!press) return true; // KeyUp comes with the press, as the model raises it
    // Enter may press OK on the picker's date: a short year typed last counts first.
    if (cv && cv->kind == ui::Kind::DatePicker) static_cast<DateEdit*>(cv->dateEdit)->SettleShortYear();
    // A key the widget left alone is offered to its parents in turn; take it once.
    if (e == lastKey && lastKeyWidget && w != lastKeyWidget && w->isAncestorOf(lastKeyWidget)) return false;
    lastKey = e;
    lastKeyWidget = w;
    VbKey k = VbKeyOf(e->key(), static_cast<int>(e->modifiers()), e->text());
    if (!k.KeyCode) return true;
    ui::Form* form = fv->form;
    int key = e->key();
    bool nav = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
               key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // Navigation the model does not do itself is left to the widget and read back after.
    bool native = false;
    if (nav && cv) {
        switch (cv->kind) {
        case ui::Kind::ListBox: case ui::Kind::ComboBox: native = false; break;
        case ui::Kind::TextBox:
            native = static_cast<ui::TextBox*>(cv->c)->MultiLine || (k.Shift & ui::vbShiftMask);
            break;
        default: native = true; break;
        }
    }
    bool menuKey = (k.Shift & ui::vbAltMask) && !(k.Shift & ui::vbCtrlMask) && MenuAccessKey(*fv, k.KeyCode);
    if (menuKey) return true;
    ++depth;
    try {
        if (cv && cv->c->Focusable() && form->ActiveControl() != cv->c && !ui::User::Focus(*cv->c)) {
            --depth;
            SyncAll();
            return true;
        }
        if (cv) PullSelection(*cv);
        ui::User::Key(*form, k.KeyCode, k.Shift, k.Ascii);
        if (cv && !cv->dead && !fv->dead && form->ActiveControl() == cv->c) Clipboard(*cv, e);
    } catch (const std::exception& ex) {
        Report(ex.what());
    }
    --depth;
    if (native && cv && !cv->dead) {
        // Let the widget move, then take its new place into the model.
        QTimer::singleShot(0, this, [this, cv] { if (!cv->dead) Run([this, cv] { ReadBack(*cv); }); });
        return false;
    }
    SyncAll();
    if (depth == 0 && (cleanupPending || !graveyard.empty() || !removed.empty())) PostCleanup();
    return true;
}

bool QtBackend::Impl::eventFilter(QObject* obj, QEvent* e) {
    if (!obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Keys in our windows go to the model before any Qt shortcut sees them.
        if (FormOf(w) && (BlockedByModal(w) || !NativeKey(ControlOf(w), static_cast<QKeyEvent*>(e)))) {
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: return KeyEvent(w, static_cast<QKeyEvent*>(e), true);
    case QEvent::KeyRelease: return KeyEvent(w, static_cast<QKeyEvent*>(e), false);
    case QEvent::FocusIn: {
        if (syncing) return false;
        ControlView* cv = ControlOf(w);
        if (cv) cv->pressSelStart = -1;   // kept only for the click that brings the focus now
        if (!cv || !cv->c->Focusable() || cv->c->Parent().ActiveControl() == cv->c) return false;
        ui::Control* c = cv->c;
        Run([c] { ui::User::Focus(*c); }); // a Validate that cancels puts the focus back
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) KeepSelectionThroughClick(*cv);
        return false;
    }
    case QEvent::ContextMenu:
        return ControlOf(w) != nullptr; // pop-up menus are the programs' own (MouseUp)
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick: {
        if (syncing) return false;
        ControlView* cv = ControlOf(w);
        if (!cv) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        ui::Control* c = cv->c;
        QPoint at = cv->w->mapFromGlobal(me->globalPosition().toPoint());
        float x = static_cast<float>(PixelsToTwips(at.x())), y = static_cast<float>(PixelsToTwips(at.y()));
        int shift = VbKeyOf(0, static_cast<int>(me->modifiers()), QString()).Shift;
        if (e->type() == QEvent::MouseButtonRelease && cv->pressSelStart >= 0) RestoreSelectionAfterClick(*cv);
        if (me->button() == Qt::RightButton) {
            if (e->type() == QEvent::MouseButtonPress) Run([=] { c->MouseDown(ui::vbRightButton, shift, x, y); });
            else if (e->type() == QEvent::MouseButtonRelease) Run([=] { c->MouseUp(ui::vbRightButton, shift, x, y); });
            return true;
        }
        if (cv->kind == ui::Kind::DataGrid && me->button() == Qt::LeftButton &&
            w == static_cast<QTableView*>(cv->w)->viewport()) {
            // A row click with the keys held, as the model chooses rows; Qt's own selection
            // never sees it.
            auto* g = static_cast<ui::DataGrid*>(c);
            if (e->type() == QEvent::MouseButtonPress) {
                auto* view = static_cast<GridView*>(cv->w);
                QModelIndex i = view->indexAt(me->position().toPoint());
                if (i.isValid() && view->GridRow(i.row()) < g->RowCount()) {
                    int row = view->GridRow(i.row()), col = i.column();
                    Run([=] {
                        ui::User::ClickRow(*g, row, shift);
                        if (col < g->ColumnCount() && col != g->Col()) g->SetCol(col);
                    });
                }
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                Run([g] { g->DblClick(); });
            }
            return true;
        }
        bool passive = cv->kind == ui::Kind::Label || cv->kind == ui::Kind::Image || cv->kind == ui::Kind::PictureBox ||
                       cv->kind == ui::Kind::Frame;
        if (passive && me->button() == Qt::LeftButton) {
            if (e->type() == QEvent::MouseButtonRelease) Run([c] { ui::User::Click(*c); });
            else if (e->type() == QEvent::MouseButtonDblClick) Run([c] { c->DblClick(); });
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// ---- Widgets to the model ----------------------------------------------------------------------

void QtBackend::Impl::KeepSelectionThroughClick(ControlView& cv) {
    cv.pressSelStart = -1;
    if (cv.dead || cv.kind != ui::Kind::TextBox || !qobject_cast<QLineEdit*>(cv.w)) return;
    auto& t = static_cast<ui::TextBox&>(*cv.c);
    if (t.Parent().ActiveControl() != &t || t.SelLength() == 0) return;
    cv.pressSelStart = t.SelStart();
    cv.pressSelLength = t.SelLength();
}

void QtBackend::Impl::RestoreSelectionAfterClick(ControlView& cv) {
    const int start = cv.pressSelStart, length = cv.pressSelLength;
    cv.pressSelStart = -1;
    auto* le = qobject_cast<QLineEdit*>(cv.w);
    // A drag chose its own selection.
    if (cv.dead || !le || le->hasSelectedText()) return;
    auto* t = static_cast<ui::TextBox*>(cv.c);
    Run([t, start, length] {
        t->SetSelStart(start);
        t->SetSelLength(length);
    });
}

// The caret and selection the operator set in a text widget, into the model.
void QtBackend::Impl::PullSelection(ControlView& cv) {
    auto set = [](auto& box, int start, int length) {
        if (box.SelStart() == start && box.SelLength() == length) return;
        box.SetSelStart(start);
        box.SetSelLength(length);
    };
    if (cv.kind == ui::Kind::TextBox) {
        auto& t = static_cast<ui::TextBox&>(*cv.c);
        if (auto* le = qobject_cast<QLineEdit*>(cv.w)) {
            if (le->hasSelectedText()) set(t, le->selectionStart(), le->selectionLength());
            else set(t, le->cursorPosition(), 0);
        } else {
            QTextCursor cur = static_cast<QPlainTextEdit*>(cv.w)->textCursor();
            int a = ToModelPos(t.Text(), cur.selectionStart()), b = ToModelPos(t.Text(), cur.selectionEnd());
            set(t, a, b - a);
        }
    } else if (cv.kind == ui::Kind::RichTextBox) {
        auto& t = static_cast<ui::RichTextBox&>(*cv.c);
        QTextCursor cur = static_cast<QTextEdit*>(cv.w)->textCursor();
        int a = ToModelPos(t.Text(), cur.selectionStart()), b = ToModelPos(t.Text(), cur.selectionEnd());
        set(t, a, b - a);
    } else if (cv.kind == ui::Kind::ComboBox) {
        auto& b = static_cast<ui::ComboBox&>(*cv.c);
        if (QLineEdit* le = static_cast<QComboBox*>(cv.w)->lineEdit()) {
            if (le->hasSelectedText()) set(b, le->selectionStart(), le->selectionLength());
            else set(b, le->cursorPosition(), 0);
        }
    }
}

// Where keyboard navigation inside a native widget left its current item, into the model.
void QtBackend::Impl::ReadBack(ControlView& cv) {
    if (cv.dead || !cv.w) return;
    switch (cv.kind) {
    case ui::Kind::TextBox: case ui::Kind::RichTextBox: case ui::Kind::ComboBox:
        PullSelection(cv);
        break;
    case ui::Kind::ListView: {
        auto& lv = static_cast<ui::ListView&>(*cv.c);
        int row = static_cast<QTreeView*>(cv.w)->currentIndex().row();
        if (row >= 0 && row < lv.ItemCount() && lv.IndexOf(lv.SelectedItem()) != row + 1) {
            ui::ListItem& item = lv.Items(row + 1);
            lv.SetSelectedItem(&item);
            lv.ItemClick(item);
        }
        break;
    }
    case ui::Kind::DataGrid: {
        auto& g = static_cast<ui::DataGrid&>(*cv.c);
        auto* view = static_cast<GridView*>(cv.w);
        QModelIndex i = view->currentIndex();
        if (!i.isValid() || !g.IsBound()) break;
        const int row = view->GridRow(i.row());
        if (row >= g.RowCount()) break;
        bool rowMoved = g.CurrentRecord() != row + 1;
        if (rowMoved) g.SetCurrentRecord(row + 1);
        if (i.column() != g.Col()) g.SetCol(i.column()); // raises RowColChange
        else if (rowMoved) g.RowColChange();
        break;
    }
    case ui::Kind::FlexGrid: {
        auto& g = static_cast<ui::FlexGrid&>(*cv.c);
        QModelIndex i = static_cast<QTableView*>(cv.w)->currentIndex();
        if (!i.isValid()) break;
        if (i.row() != g.Row()) g.SetRow(i.row());
        if (i.column() != g.Col()) g.SetCol(i.column());
        break;
    }
    default:
        break;
    }
}


} // namespace qt
