// platform/qt/QtBackend.h -- the windows of the programs: the object model shown through
// Qt 6 Widgets.
//
//     QApplication app(argc, argv);
//     qt::QtBackend windows;           // installed until it goes out of scope
//     qt::PrintBackend printing;       // QtPrint.h
//     frmMain main;
//     main.Show();
//     return app.exec();
//
// Each loaded form is a top-level window and each control a widget at its twips geometry
// (15 twips to the pixel at 96 dots per inch, following the screen's dots per inch). The
// model stays the only holder of state: operator input goes through ui::User, so focus,
// validation and the order of events are the model's, and after every call into the model
// the windows are brought up to date from it. Keys are taken before Qt's own shortcuts,
// so KeyPreview, Default and Cancel buttons, access keys and menu shortcuts work as the
// model defines them.
#pragma once

#include "platform/ui/Backend.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace qt {

class QtBackend : public ui::Backend {
public:
    QtBackend();            // needs a QApplication; installs itself
    ~QtBackend() override;  // puts back the backend it replaced
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // The window of a loaded form and the widget of one of its controls (nullptr when
    // there is none: not loaded, or a control without a widget such as a timer).
    QWidget* WindowOf(const ui::Form& form) const;
    QWidget* WidgetOf(const ui::Control& control) const;

    // Brings every window up to date with the model now (it happens by itself after
    // every event; code that changes the model outside an event may call it).
    void SyncAll();

    // An error that escaped an event procedure, with its text ("Error 5: Invalid
    // procedure call or argument"). Visual Basic shows it and ends the program; that is
    // the default. Tests set their own.
    std::function<void(const std::string&)> UnhandledError;

    void FormLoaded(ui::Form&) override;
    void FormShown(ui::Form&) override;
    void FormReady(ui::Form&) override;
    void FormHidden(ui::Form&) override;
    void FormUnloaded(ui::Form&) override;
    void FormChanged(ui::Form&) override;
    void FocusChanged(ui::Form&, ui::Control*) override;
    void Repaint(ui::Form&) override;
    void Prepare(ui::Form&) override;
    void RunModal(ui::Form& form) override;
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    bool ShowDialog(ui::CommonDialog& dialog, ui::DialogKind kind) override;
    ui::Menu* PopupMenu(ui::Form& form, ui::Menu& menu, float x, float y) override;
    void TimerChanged(ui::Timer&) override;
    void DoEvents() override;
    void Beep() override;
    void MousePointerChanged(int pointer) override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    ui::ScreenInfo Screen() override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    ui::Backend* previous_ = nullptr;
};

// The Qt button set and icon of a message box's `buttons` argument, and the value a
// pressed button returns (exposed for tests).
struct MsgBoxShape {
    int Buttons = 0;        // QMessageBox::StandardButtons
    int DefaultButton = 0;  // QMessageBox::StandardButton
    int EscapeButton = 0;   // 0 when Esc does nothing
    int Icon = 0;           // QMessageBox::Icon
};
MsgBoxShape MsgBoxShapeOf(int buttons);
int MsgBoxResult(int standardButton);

// Visual Basic's key code, shift mask and character of a Qt key event (for tests).
struct VbKey {
    int KeyCode = 0;
    int Shift = 0;
    int Ascii = -1;
};
VbKey VbKeyOf(int qtKey, int qtModifiers, const QString& text);

} // namespace qt
