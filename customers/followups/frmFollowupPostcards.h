// customers/followups/frmFollowupPostcards.h -- the selected follow-ups as reminder
// postcards: side A the addresses, side B the message, on two-up (portrait) or four-up
// (landscape) card stock; printing side B counts the reminder once a day.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/FollowUps.h"

namespace customers {

class frmFollowupPostcards : public ui::Form {
public:
    ui::Frame fraSide{this, "fraSide"};
    ui::OptionButton optSideA{this, "optSideA"};
    ui::OptionButton optSideB{this, "optSideB"};
    ui::Frame fraMessage{this, "fraMessage"};
    ui::Label lblLine1{this, "lblLine1"};
    ui::TextBox SideBMsg1{this, "SideBMsg1"};
    ui::Label lblLine2{this, "lblLine2"};
    ui::TextBox SideBMsg2{this, "SideBMsg2"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label lblPostcardsType{this, "lblPostcardsType"};
    ui::Label lblNotice{this, "lblNotice"};

    // The selection file's selected records, in file order; the reminder update changes them.
    std::vector<FollowUps::FollowUpRec> Selected;
    int32_t CardType = 1;          // 1 two-up portrait, any other four-up landscape
    std::string Message1, Message2;

    frmFollowupPostcards();

    void cmdPrint_Click();
    void cmdCancel_Click();
    // Counts one reminder of a card: in the window's copy, in ZRFOLLOW.DAT and in the
    // selection file.
    void UpdateFollowups(FollowUps::FollowUpRec& rec, int32_t today);

private:
    void Form_Load() override;
    void Form_Activate() override;
    void ShowPostcardsType();
    void LoadSelectedFollowups();
    void PrintAddressSide();
    void PrintMessageSide();
    void PrintAddresses2Up();
    void PrintAddresses4Up();
    void PrintMessages2Up();
    void PrintMessages4Up();
    void StartCards(bool landscape);
    void EndCards(const std::string& jobName);

    using Lines3 = std::array<std::string, 3>;
    Lines3 ReturnAddress() const;
    Lines3 CustomerAddress(const FollowUps::FollowUpRec& rec, bool fourUp);
    // The vehicle's opening lines (3 when it is on file, else 2) and the description lines.
    std::vector<std::string> Opening(const FollowUps::FollowUpRec& rec) const;
    std::vector<std::string> MessageBlock(const FollowUps::FollowUpRec& rec) const;

    bool incomplete_ = false;      // an address of the pass was incomplete
};

// The description lines of a card: Descr cut at its tabs (eight parts at most), each part
// trimmed, up to the first empty one.
std::vector<std::string> PostcardDescrLines(const std::string& descr);

} // namespace customers
