// common/frmConverting.h -- the notice shown while a database from the Windows program is
// converted, with a way to stop it.
//
//     {
//         common::ConversionNotice notice;   // every conversion in this scope shows it
//         de2().OpenConvertingJet();
//     }
#pragma once

#include <memory>
#include <string>

#include "platform/data/JetConversion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace common {

class frmConverting : public ui::Form {
public:
    ui::Label lblConverting{this, "lblConverting"};
    ui::Label lblWhat{this, "lblWhat"};
    ui::CommandButton cmdStop{this, "cmdStop"};
    bool StopPressed = false;
    frmConverting();
    // The file being converted, as the notice names it.
    void ShowFile(const std::string& jetPath);
};

// While in scope, the reading of every Jet database shows frmConverting at once, modeless,
// taking the program's events while the program waits; its Stop ends the reading, and the
// conversion then fails as any other. The notice goes with the scope; a watch set before
// (data::SetJetConversionWatch) is still called after the notice, and is set again after.
class ConversionNotice {
public:
    ConversionNotice();
    ~ConversionNotice();
    ConversionNotice(const ConversionNotice&) = delete;
    ConversionNotice& operator=(const ConversionNotice&) = delete;

private:
    std::unique_ptr<frmConverting> form_;
    data::JetConversionWatch outer_;
};

} // namespace common
