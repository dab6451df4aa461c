// receivables/SalesFixture.h -- a data directory with archive tags and open-index entries
// written byte for byte through the store's codecs, and a fixed clock, for the daily sales
// report's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/User.h"
#include "common/MainWindowLink.h"
#include "common/EnvTestSupport.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "platform/os/Clock.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "stores/WorkOrders.h"
#include "stores/WoRecords.h"
#include "receivables/DailySales.h"

namespace salesfixture {

// The order types and payment methods of the fixture orders, as the work-order file codes them.
namespace codes {
constexpr uint8_t Repair = 0, Sales = 1, Estimate = 2, Warranty = 3, Sales2 = 4, Sales3 = 5;
constexpr uint8_t Visa = 1, Cash = 2, Check = 3, AmerEx = 4, Discover = 5, Nsf = 7, Split = 8, Other2 = 10,
                  Other3 = 11;
} // namespace codes

// The day number of a date in March 2024.
inline int32_t March(int day) { return static_cast<int32_t>(basic::DateSerial(2024, 3, day)) + common::DayNumberBase; }

// The report's options for March `from` to `to` as the window passes them (from 0: no start).
inline receivables::DailySalesOptions MarchRange(int from, int to) {
    receivables::DailySalesOptions o;
    o.RangeFrom = from ? March(from) : 0;
    o.RangeTo = March(to);
    o.StartText = from ? "03/" + std::to_string(from) + "/2024" : "";
    o.EndText = "03/" + std::to_string(to) + "/2024";
    o.CompanyName = "My Shop";
    return o;
}

// A line of hand-given field texts in the cost and price layout (widths and alignment of
// the printed report), followed by its mark; Cust in the customer layout.
inline std::string Std(std::vector<std::string> f, const std::string& mark = "") {
    static const size_t w[] = {10, 6, 1, 10, 10, 10, 10, 10, 10, 10, 9, 10, 10, 10, 10};
    std::string line;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i) line += ' ';
        line += i < 3 ? receivables::LeftIn(f[i], w[i]) : receivables::RightIn(f[i], w[i]);
    }
    return line + mark;
}

inline std::string Cust(std::vector<std::string> f, const std::string& mark = "") {
    static const size_t w[] = {10, 6, 1, 15, 7, 10, 10, 10, 9, 10, 10, 10, 10};
    std::string line;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i) line += ' ';
        line += i < 5 ? receivables::LeftIn(f[i], w[i]) : receivables::RightIn(f[i], w[i]);
    }
    return line + mark;
}

// One tag of either file, built field by field.
struct Order {
    WorkOrders::WoTagRec Tag;
    Order(int32_t number, uint8_t status, uint8_t type) {
        Tag.WorkorderNumber = number;
        Tag.Status = status;
        Tag.Type = type;
        Tag.CustomerName = "Doe,John";
        Tag.FileName = "W" + std::to_string(10000000 + number).substr(1) + ".pvn";
    }
    Order& Customer(const std::string& name) { Tag.CustomerName = name; return *this; }
    Order& Exempt(uint8_t flag = 1) { Tag.TaxExempt = flag; return *this; }
    Order& Parts(int32_t subtotal, int32_t cost) { Tag.Totals.Subtotal[0] = subtotal; Tag.Totals.Cost[0] = cost; return *this; }
    Order& Labor(int32_t subtotal, int32_t cost) { Tag.Totals.Subtotal[1] = subtotal; Tag.Totals.Cost[1] = cost; return *this; }
    Order& Sublet(int32_t subtotal, int32_t cost) { Tag.Totals.Subtotal[2] = subtotal; Tag.Totals.Cost[2] = cost; return *this; }
    Order& Category(int c, int32_t subtotal, int32_t cost) { Tag.Totals.Subtotal[c] = subtotal; Tag.Totals.Cost[c] = cost; return *this; }
    Order& Credit(int32_t amount) { Tag.Totals.Subtotal[6] = amount; return *this; }
    Order& Rate(int c, int32_t millionths) { Tag.Totals.TaxRate[c] = millionths; return *this; }
    Order& Discount(int c, int32_t millionths) { Tag.Totals.Discount[c] = millionths; return *this; }
    Order& Figures(int32_t tax, int32_t total) { Tag.Totals.WorkorderTax = tax; Tag.Totals.WorkorderTotal = total; return *this; }
    Order& Paid(int32_t day, uint8_t method) { Tag.Totals.Date[WorkOrders::DatePaid] = day; Tag.Totals.PaymentMethod = method; return *this; }
    Order& Slot(int k, uint8_t method, int32_t amount, int32_t day) {
        Tag.Totals.SplitType[k] = method;
        Tag.Totals.SplitAmount[k] = amount;
        Tag.Totals.SplitDate[k] = day;
        return *this;
    }
    int32_t ArchiveOffset = -1;
    Order& ArchivedAt(int32_t offset) { ArchiveOffset = offset; return *this; }
    WorkOrders::ArchWoTagRec Arch() const {
        WorkOrders::ArchWoTagRec a;
        a.WorkorderNumber = Tag.WorkorderNumber;
        a.CustomerName = Tag.CustomerName;
        a.Status = Tag.Status;
        a.Type = Tag.Type;
        a.TaxExempt = Tag.TaxExempt;
        a.Totals = Tag.Totals;
        a.ArchiveOffset = ArchiveOffset;
        return a;
    }
};

// The shared environment of the window tests (data directory, settings store, printers)
// with the two tag files, March 2024 on the clock and "Reports" as the workstation's
// Report printer ("Laser" stays the default).
class SalesTest : public common::test::EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        os::SetTestClock(basic::DateSerial(2024, 3, 20) + 0.5);
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                  "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                  "Other 2 ", "Other 3 ", "Other 4 "};
        printers_.Installed = {{"Laser"}, {"Reports"}};
        common::LoadPrinters();
        common::ShopPrinters[common::ReportSlot] = {1, "Reports", false};
        common::SysRec.company_name = "My Shop";
        WriteArchive({});
        WriteIndex({});
    }

    void WriteArchive(const std::vector<Order>& orders, const std::string& tail = "") {
        std::string bytes;
        for (const Order& o : orders) bytes += WorkOrders::EncodeArchWoTag(o.Arch());
        WriteBytes("ZRINCTAG.DAT", bytes + tail);
    }
    void WriteIndex(const std::vector<Order>& orders, const std::string& tail = "") {
        std::string bytes;
        for (const Order& o : orders) bytes += WorkOrders::EncodeWoTag(o.Tag);
        WriteBytes("ZROPENWO.DAT", bytes + tail);
    }
    static void SaveOption(const std::string& key, const std::string& value) {
        settings::SaveSetting("Quorlix", "Settings", key, value);
    }
};

// A stand-in main window with the pop-up menu the report offers over Print.
class MainWithPopup : public ui::Form {
public:
    MainWithPopup() : ui::Form("frmMain") {
        mnuPopup.Visible = false;
        mnuPopupPrinterSetup.Container = &mnuPopup;
        mnuPopupPrinterSetup.Click = [this] { ++printerSetups; };
        common::MainWindowLink link;
        link.PopupMenu = [this](ui::Form& f, float x, float y) { f.PopupMenu(mnuPopup, 0, x, y); };
        common::SetMainWindowLink(std::move(link));
    }
    ~MainWithPopup() override { common::SetMainWindowLink({}); }
    ui::Menu mnuPopup{this, "mnuPopup"};
    ui::Menu mnuPopupPrinterSetup{this, "mnuPopupPrinterSetup"};
    int printerSetups = 0;
};

// A daily sales window's tests: the window shown modally to a script and closed with Esc,
// its list lines, a run over two dates.
template <class Window>
class SalesWindowTest : public SalesTest {
protected:
    void Drive(const std::function<void(Window&)>& script) {
        ui_.ExpectModal<Window>(form_.Name, [&](Window& f) {
            script(f);
            if (f.Visible()) ui::User::Key(f, ui::vbKeyEscape);
        });
        form_.Show(ui::vbModal);
        EXPECT_FALSE(form_.Visible());
    }

    static std::vector<std::string> ListLines(const Window& f) {
        std::vector<std::string> lines;
        for (int i = 0; i < f.List1.ListCount(); ++i) lines.push_back(f.List1.List(i));
        return lines;
    }

    static void Run(Window& f, const std::string& from, const std::string& to) {
        ui::User::Retype(f.txtDateStart, from);
        ui::User::Retype(f.txtDateEnd, to);
        ui::User::Click(f.cmdUpdate);
    }

    void TearDown() override {
        if (form_.Loaded()) form_.Unload();
        SalesTest::TearDown();
    }

    // Both windows lay the list and the bars out by the window's size, never below 640 by
    // 480 pixels.
    void ExpectListAndBarsFollowTheSize() {
        Drive([&](Window& f) {
            ui::User::Resize(f, 15000, 9000);
            EXPECT_EQ(f.List1.Width, 15000 - 360);
            EXPECT_EQ(f.List1.Height, 9000 - 1860);
            EXPECT_EQ(f.ProgressBar1.Top, 9000 - 750);
            EXPECT_EQ(f.ProgressBar1.Width, 15000 / 2 - 240);
            EXPECT_EQ(f.ProgressBar2.Left, 15000 - f.ProgressBar2.Width - 240);
            EXPECT_LT(f.List1.Top + f.List1.Height, f.ProgressBar1.Top);
            ui::User::Resize(f, 3000, 2000);
            EXPECT_GE(f.Width(), 640 * ui::Screen.TwipsPerPixelX());
            EXPECT_GE(f.Height(), 480 * ui::Screen.TwipsPerPixelY());
        });
    }

    // The right mouse button released over Print pops up the main window's menu; the left
    // button does nothing.
    void ExpectPopupOverPrint() {
        MainWithPopup main;
        main.Load();
        Drive([&](Window& f) {
            ui_.ExpectPopup("mnuPopupPrinterSetup");
            f.cmdPrint.MouseUp(ui::vbRightButton, 0, 10, 10);
            f.cmdPrint.MouseUp(1, 0, 10, 10);
        });
        EXPECT_EQ(main.printerSetups, 1);
        main.Unload();
    }

    Window form_;
};

} // namespace salesfixture
