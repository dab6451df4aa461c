// customers/frmCustSearch.h -- the customer search: eight search boxes, a sorted result
// list with the customer number at column 40, Select, New, Clear and Close.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/WindowUtilities.h"
#include "platform/os/HugePages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace customers {

class frmCustSearch : public ui::Form {
public:
    bool Selected = false;      // closed by Select (customer in CurrCust) or New
    bool NewCustomer = false;   // closed by New
    std::string SearchLast;     // parts of the most recent name search
    std::string SearchFirst;

    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::Label lblName{this, "lblName"};
    ui::TextBox NameKey{this, "NameKey"};
    ui::Label lblNumber{this, "lblNumber"};
    ui::TextBox Number{this, "Number"};
    ui::Label lblLicense{this, "lblLicense"};
    ui::TextBox License{this, "License"};
    ui::Label lblVIN{this, "lblVIN"};
    ui::TextBox VIN{this, "VIN"};
    ui::Label lblPhone{this, "lblPhone"};
    ui::TextBox Phone{this, "Phone"};
    ui::Label lblSlow{this, "lblSlow"};
    ui::Label lblYearMakeModel{this, "lblYearMakeModel"};
    ui::TextBox Year{this, "Year"};
    ui::TextBox Make{this, "Make"};
    ui::TextBox Model{this, "Model"};
    ui::CommandButton cmdSearch{this, "cmdSearch"};
    ui::ListBox CustList{this, "CustList"};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdClear{this, "cmdClear"};
    ui::CommandButton cmdNew{this, "cmdNew"};
    ui::TextBox Msg{this, "Msg"};

    frmCustSearch();
    ~frmCustSearch() override;

    // The search routines: each adds the lines of the customers it finds and returns how
    // many customers it found.
    int32_t SearchByName();
    int32_t SearchByNumber(int32_t customerNumber);
    int32_t SearchByLicense();
    int32_t SearchByVIN();
    int32_t SearchByPhone();
    int32_t SearchByYearMakeModel();
    // Adds the customer line (and the spouse line) of cached tag `index`.
    void AddCustToList(int32_t index);

    void cmdSearch_Click();
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdClear_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Resize() override;
    void CustList_GotFocus();
    void Box_GotFocus(ui::TextBox& box);
    void ShowMessage(const std::string& text);
    bool EnsureVehiclesLoaded();
    int32_t SearchVehicles(std::string_view licence, std::string_view vin, std::string_view year,
                           std::string_view make, std::string_view model);
    void FlushLines();
    struct FoldedKeys;
    void EnsureNameOrder();
    // Whether nameOrder_ holds the lines of the cache as it is, in the window's fonts.
    bool NameOrderStands();
    std::string NameOrderFonts() const;
    // Makes nameOrder_ again, and `folded` (where given) in the same pass over the cache;
    // false where `folded` was not made so.
    bool MakeNameOrder(FoldedKeys* folded);
    void EnsureFoldedKeys();
    // Whether cached tag `k` matches the name search's parts (upper case) by its folded keys.
    bool NameMatches(size_t k, bool split, std::string_view last, std::string_view first) const;

    // Lines found by the running search; put into the sorted list in one pass at its end,
    // so that a search finding many customers does not insert into the list one by one.
    std::vector<std::string> found_;
    // Bytes written once where they stand, never cleared first: a shop's keys take
    // megabytes, and a cleared string would write them twice. Their room (and that of the
    // other arrays of a shop's size here) may be backed by huge pages: touched for the first
    // time in small pages, tens of megabytes cost more than the work done on them.
    struct Bytes {
        os::HugeVector<char> data;       // room; its first `size` bytes are written
        size_t size = 0;
        std::string_view View() const { return {data.data(), size}; }
    };
    // The name search's lines of every cached customer, in the list's order: found once and
    // again only when the cache no longer holds the keys they were made from, so that a
    // keystroke's search only picks the lines of the customers it matched. The lines are
    // put among those of their first character (a part) at once, and each part in order the
    // first time one of its lines is shown: a search shows the lines its list's height holds.
    struct NameOrder {
        static constexpr size_t Parts = 256;
        Bytes keys;                      // the cached keys and numbers the lines show
        uint64_t changes = 0;            // CustTagCache.Changes() when they were last found so
        std::string fonts;               // the fonts the widths were measured in
        // The lines, each as its tag's index times two, plus one for the spouse's line (a
        // line's text is made from the keys when it is asked for): part after part, each
        // from partAt[c] to partAt[c + 1], in the list's order once the part is sorted (in
        // the lines' order before).
        os::HugeVector<uint32_t> order;
        std::array<uint32_t, Parts + 1> partAt{};
        std::array<bool, Parts> partSorted{};
        uint32_t widestFont = 0, widestOwn = 0;   // the most units of all lines in each font
        size_t LineCount() const { return order.size(); }
        // Line `i`, of a sorted part.
        std::string Line(size_t i) const;
        void SortPart(size_t part);
        // By cached tag, the parts of its line and of its spouse's line (NoPart where it has
        // none), the most units of them in each font of `meter` and where its keys start in
        // keys: a found tag tells which parts hold its lines without a look at the others.
        struct TagLines {
            static constexpr uint16_t NoPart = 0xFFFF;
            uint32_t font = 0, own = 0, keys = 0;
            uint16_t part = 0, spousePart = NoPart;
            void SetUnits(common::ListLineMeter::Units u) {
                font = static_cast<uint32_t>(u.font);
                own = static_cast<uint32_t>(u.own);
            }
        };
        os::HugeVector<TagLines> tags;
        std::shared_ptr<const common::ListLineMeter> meter;   // what the widths were measured with
    } nameOrder_;
    // Every cached tag's name and spouse keys in upper case, each followed by a NUL, made
    // again when the cache has changed: a keystroke's search looks in them as they stand.
    struct FoldedKeys {
        Bytes text;
        // A tag's keys take at most 66 bytes, so 32 bits reach far past any shop's tags.
        os::HugeVector<uint32_t> at;        // where each tag's name key starts; one more at the end
        os::HugeVector<uint32_t> spouseAt;  // where its spouse key starts
        uint64_t changes = 0;            // CustTagCache.Changes() when they were made
        bool made = false;
    } folded_;
    // The room of the arrays above (and of hits_ and shown_ below), kept from a window closed
    // (or an order made again) for the next: at a shop's size they take tens of megabytes,
    // which the first search would otherwise touch fresh in every window.
    struct SpareRoom;
    static SpareRoom& Spare();
    static void KeepRoom(NameOrder& order);
    static void KeepRoom(FoldedKeys& folded);
    std::vector<int32_t> hits_;          // the tags the running name search found, in order
    std::vector<uint64_t> hitBits_;      // by cached tag: found by it
    // The places in nameOrder_ of the lines the list shows, in its order: those of part c
    // from shownAt_[c] on, found the first time one of them is asked for (ShownPlace); none
    // are kept where every line is shown.
    os::HugeVector<uint32_t> shown_;
    std::array<uint32_t, NameOrder::Parts + 1> shownAt_{};
    std::array<bool, NameOrder::Parts> shownFound_{};
    bool everyone_ = false;              // every line shown, each at its own place
    uint32_t ShownPlace(int i);
    double shownTwips_ = -1;             // their widest; -1 when the list holds its own lines
};

// The customer number held at column 40 of a result line; -1 when the line is shorter.
int32_t CustomerNumberOfLine(std::string_view line);


} // namespace customers
