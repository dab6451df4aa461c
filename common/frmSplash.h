// common/frmSplash.h -- the splash window shown while the program starts.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace common {

class frmSplash : public ui::Form {
public:
    ui::Image imgLogo{this, "imgLogo"};
    ui::Label lblProductName{this, "lblProductName"};
    ui::Label lblCompanyProduct{this, "lblCompanyProduct"};
    ui::Label lblVersion{this, "lblVersion"};
    frmSplash();

private:
    void Form_Load() override;      // also sets ProgramVersion
};

} // namespace common
