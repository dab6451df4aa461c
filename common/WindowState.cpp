// common/WindowState.cpp -- saved window size and state.
#include "common/WindowState.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "common/WindowUtilities.h"

namespace common {

std::string WindowSettingsApp = "Quorlix";

namespace {

constexpr const char* Section = "Settings";

// The windows whose fonts follow FontFactor. Their saved size belongs to the font it was
// saved at, kept beside it, so that a smaller font gives a smaller window again.
bool SizeFollowsFont(const ui::Form& form) {
    for (const char* name : {"frmWOEdit", "frmWOList", "frmWOTotals", "frmWOHist", "frmPOEdit", "frmPOList",
                             "frmInvList", "frmCustSearch"})
        if (form.Name == name) return true;
    return false;
}

// The factor of the font the window shows, which its size was made for: the Font menu may
// have changed FontFactor since a window that stays loaded was laid out.
int ShownFontFactor(const ui::Form& form) {
    const long factor = std::lround((form.Font.Size - 6) / 2);
    return factor >= 1 && factor <= 9 ? static_cast<int>(factor) : FontFactor;
}

// A stored whole number; nothing for a missing key or a value that is not one.
std::optional<int> StoredNumber(const std::string& key) {
    const std::string text = basic::Trim(settings::GetSetting(WindowSettingsApp, Section, key, ""));
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return value;
}

void Store(const std::string& key, int value) {
    try {
        settings::SaveSetting(WindowSettingsApp, Section, key, std::to_string(value));
    } catch (const basic::RuntimeError&) {
        // A settings file that cannot be written costs only the remembered size.
    }
}

} // namespace

int StoredWindowNumber(const std::string& key, int fallback) { return StoredNumber(key).value_or(fallback); }

void StoreWindowNumber(const std::string& key, int value) { Store(key, value); }

void ResizeForm(ui::Form& form, int& minWidth, int& minHeight) {
    if (minWidth < 1) minWidth = 640 * ui::Screen.TwipsPerPixelX();
    if (minHeight < 1) minHeight = 480 * ui::Screen.TwipsPerPixelY();
    if (form.WindowState() != ui::vbNormal) return;
    if (form.Width() < minWidth) form.SetWidth(minWidth);
    if (form.Height() < minHeight) form.SetHeight(minHeight);
}

void RestoreFormState(ui::Form& form) {
    // A size saved at another font size is not this one's: the window keeps the size its
    // layout gives it at this font, smaller again after a smaller font.
    const auto factor = StoredNumber(form.Name + "FontFactor");
    const bool sizeFits = !SizeFollowsFont(form) || !factor || *factor == FontFactor;
    if (auto w = StoredNumber(form.Name + "Width"); sizeFits && w && *w > 0 && form.WindowState() == ui::vbNormal)
        form.SetWidth(*w);
    if (auto h = StoredNumber(form.Name + "Height"); sizeFits && h && *h > 0 && form.WindowState() == ui::vbNormal)
        form.SetHeight(*h);
    if (auto s = StoredNumber(form.Name + "State"); s && *s >= ui::vbNormal && *s <= ui::vbMaximized)
        form.SetWindowState(*s);
}

void SaveFormState(ui::Form& form) {
    const int state = form.WindowState();
    if (state == ui::vbMinimized) return;
    Store(form.Name + "State", state);
    if (state != ui::vbNormal) return;
    Store(form.Name + "Width", form.Width());
    Store(form.Name + "Height", form.Height());
    if (SizeFollowsFont(form)) Store(form.Name + "FontFactor", ShownFontFactor(form));
}

void SaveReportWindow(ui::Form& form) {
    const int state = form.WindowState();
    if (state == ui::vbMinimized) return;
    Store(form.Caption + " State", state);
    if (state != ui::vbNormal) return;
    Store(form.Caption + " Top", form.Top());
    Store(form.Caption + " Left", form.Left());
    Store(form.Caption + " Width", form.Width());
    Store(form.Caption + " Height", form.Height());
}

void InstallWindowBehaviour() {
    ui::FormSettingsHooks hooks;
    hooks.RestoreState = [](ui::Form& form) { RestoreFormState(form); };
    hooks.SaveState = [](ui::Form& form) { SaveFormState(form); };
    hooks.ApplyFontFactor = [](ui::Form& form) {
        ApplyFontSize(form);
        ScaleWindowToFont(form);
    };
    hooks.GlobalKeys = [](ui::Form& form, int& keyCode, int shift) {
        bool ctrl = false, alt = false, shiftDown = false;
        const int before = keyCode;
        bool handled = HandleGlobalKeys(ctrl, alt, shiftDown, keyCode, shift, form);
        return handled || keyCode != before;
    };
    ui::SetFormSettingsHooks(std::move(hooks));
}

} // namespace common
