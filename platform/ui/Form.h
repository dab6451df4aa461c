// platform/ui/Form.h -- a window: its properties, life cycle and event procedures.
//
// Each window of the system derives from Form, holds its controls as members and overrides
// the Form_ event procedures it handles (they may be private in the derived class):
//
//     class frmEnterDir : public ui::Form {
//     public:
//         bool OkPressed = false;
//         ui::TextBox TextString{this, "TextString"};
//         ui::CommandButton cmdOK{this, "cmdOK"};
//         frmEnterDir();          // captions, sizes, layout, event wiring
//     private:
//         void Form_Load() override;
//         void cmdOK_Click();
//     };
//
// The caller owns the form object; it outlives Unload, so its public flags can be read
// afterwards, and loading it again runs Form_Load again. Controls keep their values across
// an unload (the object is not rebuilt).
#pragma once

#include "platform/ui/Constants.h"
#include "platform/ui/Control.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace ui {

class CommandButton;
class Menu;
class User;

// Edges a control keeps when its form is resized (Form::Anchor).
enum Anchors {
    AnchorRight = 1,     // the right edge keeps its distance to the form's: it stretches
    AnchorBottom = 2,    // the lower edge keeps its distance: it stretches
    AnchorMoveRight = 4, // moves with the form's right edge, keeping its width
    AnchorMoveDown = 8,  // moves with the form's lower edge, keeping its height
};

// Where the program keeps a window's size and state and its users' font size. The common
// services install these; without them the behaviours that need them do nothing.
struct FormSettingsHooks {
    std::function<void(Form&)> RestoreState; // at Load, after Form_Load
    std::function<void(Form&)> SaveState;    // at Unload, once it is not cancelled
    std::function<void(Form&)> ApplyFontFactor; // at Load, before Form_Load
    // The program's hot keys of every window; true when it took the key.
    std::function<bool(Form&, int& keyCode, int shift)> GlobalKeys;
};
void SetFormSettingsHooks(FormSettingsHooks hooks);

// The standard behaviours that Form::Use switches on together.
enum Behaviours {
    SavedState = 1,        // UseSavedState
    SelectAllOnFocus = 2,  // UseSelectAllOnFocus
    FontFactor = 4,        // UseFontFactor
    GlobalKeys = 8,        // UseGlobalKeys
    // What nearly every window of the system takes. Only the few windows whose font follows
    // the user's size add FontFactor; the others keep the font they were designed in.
    StandardWindow = SavedState | SelectAllOnFocus | GlobalKeys,
};

class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string Name; // the window class's name, e.g. "frmWOEdit"

    // Plain properties (no event when set).
    std::string Caption;
    Color BackColor = vbButtonFace;
    bool KeyPreview = false;
    bool MinButton = true;
    bool MaxButton = true;
    bool ControlBox = true;
    int BorderStyle = 2;         // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4/5 tool window
    std::string Icon;            // file name of the window's icon; empty for the default
    std::string Tag;
    ui::Font Font;
    int MousePointer = vbDefault;

    // Geometry in twips: outer size; ScaleWidth and ScaleHeight are the inner (client) size.
    // Changing the size or the window state of a loaded form raises Form_Resize at once.
    // A minimized or maximized form cannot be moved or sized (error 384).
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void Move(int left, int top, int width = -1, int height = -1);
    int ScaleWidth() const;
    int ScaleHeight() const;
    void SetScaleWidth(int v);  // sets the outer width that gives this inner width
    void SetScaleHeight(int v);
    int WindowState() const { return windowState_; }
    void SetWindowState(int state);

    // Life cycle.
    bool Loaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    bool ShownModal() const { return modal_; }  // true while a modal Show waits for it
    void Load();                 // runs Form_Load when not yet loaded
    // vbModeless returns at once; vbModal returns when the form is hidden or unloaded, then
    // activates again the form that was active before. Showing a modal form while it is
    // already visible is error 400.
    void Show(int modal = vbModeless);
    // A loaded form that is not shown gets its window made ready (controls, menus, fonts,
    // styles) and left hidden, so that a Show after a wait has less to do.
    void PrepareWindow();
    void Hide();
    // Runs Form_QueryUnload with the mode, then Form_Unload; returns false when either
    // cancelled. Unloading a form that is not loaded does nothing and returns true.
    bool Unload(int unloadMode = vbFormCode);
    void Refresh();              // repaints at once (Form_Paint)
    void SetFocus();             // activates the form; error 5 when it is not visible
    // Opens a pop-up menu (of this form or of another); the chosen item's Click runs before
    // this returns. x, y in twips of this form's client area, -1 for the mouse position.
    void PopupMenu(Menu& menu, int flags = 0, float x = -1, float y = -1);

    // Standard behaviours, each switched on by one line in the constructor.
    // Several of the ones below at once (Behaviours): Use(ui::StandardWindow).
    void Use(int behaviours);
    // `ok` answers its own key, the one its role names ("Accept <F10>"; F10 for a button
    // whose role names none), and Esc clicks `cancel` (either may be nullptr). Unlike the
    // other buttons' keys (CommandButton::Key), ok's key stays with it while it cannot be
    // pressed: it is taken before the form's own Form_KeyDown, pressing ok when ok is
    // enabled and visible. KeyPreview is switched on.
    void UseOkCancelKeys(CommandButton* ok, CommandButton* cancel);
    // A normal window is never smaller than this (twips) when Form_Resize runs; 0 stands for
    // 640 (or 480) pixels.
    void UseMinimumSize(int minWidth, int minHeight);
    // Size and state restored at Load and kept at Unload (FormSettingsHooks).
    void UseSavedState();
    // Every text box and combo box selects its whole text when it gets the focus.
    void UseSelectAllOnFocus();
    // The controls' font follows the user's font size at Load (FormSettingsHooks).
    void UseFontFactor();
    // The program's hot keys (FormSettingsHooks) before Form_KeyDown; KeyPreview on.
    void UseGlobalKeys();
    // F1 empties each of these boxes (Control::UseF1Empties).
    void UseF1Empties(std::initializer_list<Control*> boxes);
    // Enter in each control of the chain moves the focus to the one after it; the last one
    // is only a target (Control::UseEnterMovesOn).
    void UseEnterMovesOn(std::initializer_list<Control*> chain);
    // The control follows the form's right and lower edges as `edges` (Anchors) say, from
    // where it stands when the form is loaded.
    void Anchor(Control& control, int edges);
    // The tab order where the window's design names one that its layout does not give:
    // these controls first, in this order, then the others as they stood. Once named, the
    // order is the window's own and no ui::Layout changes it.
    void TabOrder(const std::vector<Control*>& order);
    bool TabOrderNamed() const { return tabOrderNamed_; }
    int MinimumWidth() const { return minWidth_; }
    int MinimumHeight() const { return minHeight_; }

    Control* ActiveControl() const { return activeControl_; }
    const std::vector<Control*>& Controls() const { return controls_; }
    std::vector<Menu*> MenuBar() const; // the top-level menus in creation order

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_Paint() {}
    virtual void Form_QueryUnload(bool& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(bool& Cancel) { (void)Cancel; }
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyUp(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_MouseDown(int Button, int Shift, float X, float Y) { (void)Button; (void)Shift; (void)X; (void)Y; }
    virtual void Form_MouseUp(int Button, int Shift, float X, float Y) { (void)Button; (void)Shift; (void)X; (void)Y; }
    virtual void Form_MouseMove(int Button, int Shift, float X, float Y) { (void)Button; (void)Shift; (void)X; (void)Y; }

private:
    friend class Control;
    friend class User;
    friend struct FormEvents;

    void AddControl(Control* c);
    void RemoveControl(Control* c);
    void RaiseResize();
    void FocusFirst();
    bool MoveFocus(Control* target); // false when Validate cancelled
    void DropFocusIfGone();
    void StandardLoad();
    void StandardResize();
    bool StandardKeyDown(int& keyCode, int shift);
    bool PressKeyButton(int& keyCode, int shift);

    struct AnchorOf {
        Control* control;
        int edges;
        int rightGap = 0, bottomGap = 0; // measured at Load
        bool measured = false;
    };

    int left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    int windowState_ = vbNormal;
    bool loaded_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool shownSinceLoad_ = false;
    Control* activeControl_ = nullptr;
    std::vector<Control*> controls_;
    int nextTabIndex_ = 0;
    bool tabOrderNamed_ = false;

    CommandButton* okButton_ = nullptr;
    int minWidth_ = -1, minHeight_ = -1; // -1: no minimum
    bool savedState_ = false;
    bool selectAll_ = false;
    bool fontFactor_ = false;
    bool globalKeys_ = false;
    std::vector<AnchorOf> anchors_;
};

} // namespace ui
