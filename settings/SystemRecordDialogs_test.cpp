// Tests of the company information and document-number dialogs through the scripted
// operator, and of the system record as those dialogs store it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "settings/SettingsInput.h"
#include "settings/SettingsTestFixture.h"
#include "settings/frmCompanyInfo.h"
#include "settings/frmOtherSystemParams.h"
#include "settings/frmSystemParameters.h"
#include "common/QuorlixIni.h"

namespace settings::test {
namespace {

using ui::User;

// Every field of the record set to a value of its own, texts in both fills.
TEST(SysRecFieldsTest, EveryFieldRoundTripsAt1038Bytes) {
    std::string b(common::SysRecSize, '\0');
    // The pattern runs from '!' (33) to 'z' (122) and repeats after 90 bytes, so neighbouring
    // bytes differ and no byte starts out as NUL or blank; a field read at a shifted offset then
    // gives another value.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>('!' + i % 90);
    // Texts: one in the dialogs' fill, one filling its field, one NUL-filled by older data.
    basic::PutText(b, 44, 32, std::string("Joe's Garage\0", 13), ' ');
    // Fills all 33 bytes and leaves no room for a NUL, so the decoder has to stop at the field's
    // width.
    basic::PutText(b, 76, 33, std::string(33, 'A'));
    basic::PutText(b, 109, 21, "Dover");
    for (size_t off : {523u, 891u, 892u, 903u, 904u, 984u, 989u, 1033u, 1034u, 1035u}) b[off] = 'Y';
    const common::SysRecord r = common::DecodeSysRec(b);
    EXPECT_EQ(r.company_name, "Joe's Garage");
    EXPECT_EQ(r.company_address, std::string(33, 'A'));
    EXPECT_EQ(r.company_city, "Dover");
    EXPECT_EQ(r.next_workorder_number, basic::GetI32(b, 0));
    EXPECT_EQ(r.default_wo_copies, basic::GetI16(b, 1036));

    std::string out = common::EncodeSysRec(r);
    ASSERT_EQ(out.size(), 1038u);
    // Written back every byte stays, except the texts, which take the writer's fill.
    const struct {
        size_t off, len;
    } texts[] = {{44, 32},  {76, 33},  {109, 21}, {130, 3},  {133, 11}, {144, 15}, {159, 15},
                 {174, 21}, {195, 21}, {216, 21}, {253, 79}, {332, 79}, {707, 79}, {786, 79},
                 {865, 21}, {886, 5},  {893, 5},  {898, 5},  {905, 79}, {990, 41}};
    std::string expected = b;
    for (const auto& t : texts) {
        // Each text is reread and put back with one NUL and then blanks. For the 33 A's the value
        // with its NUL is 34 bytes long, so the NUL falls outside the field and the text stays as
        // it was.
        const std::string value = basic::GetText(b, t.off, t.len);
        basic::PutText(expected, t.off, t.len, value + '\0', ' ');
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.substr(44, 32), std::string("Joe's Garage\0", 13) + std::string(19, ' '));
    EXPECT_EQ(out.substr(109, 21), std::string("Dover\0", 6) + std::string(15, ' '));
    // One write settles the fill: encoding the decoded output again must not change a byte.
    EXPECT_EQ(common::EncodeSysRec(common::DecodeSysRec(out)), out);
}

TEST(TypedNumberTest, LeadingNumberScaledAndRoundedHalfToEven) {
    // Ties go to the even neighbour (12.5 to 12, 13.5 to 14). The range is tested after scaling:
    // 214748.3648 times 10000 is 2147483648, one too many, whereas the same number below zero is
    // exactly INT32_MIN and still fits.
    const struct {
        const char* text;
        double factor;
        std::optional<int32_t> value;
    } cases[] = {
        {"12.5", 1, 12},          {"13.5", 1, 14},          {"", 1, 0},
        {"abc", 1, 0},            {" 42x", 1, 42},          {"45.5", 100, 4550},
        {"45", 100, 4500},        {"5.0000", 10000, 50000}, {"1.23", 10000, 12300},
        {"2147483647", 1, 2147483647},                      {"2147483648", 1, std::nullopt},
        {"214748.3648", 10000, std::nullopt},               {"-214748.3648", 10000, INT32_MIN},
        {"1E400", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TypedLong(c.text, c.factor), c.value);
    }
    EXPECT_EQ(TypedCents("1,234.50"), 123450);
    EXPECT_EQ(TypedInteger("32767"), 32767);
    EXPECT_EQ(TypedInteger("32768"), std::nullopt);
}

class CompanyInfoTest : public SettingsTest {};

TEST_F(CompanyInfoTest, OkStoresTrimmedTextsWithTheRecordsFillAndKeepsOtherFields) {
    common::SysRecord r;
    r.company_name = "Old Name";
    r.company_state = "NH";
    r.next_workorder_number = 100;
    PutRecord(r);
    // The work-order number 100 is loaded here, before the record on disk moves on to 101, so the
    // dialog opens over a copy that is about to be out of date.
    common::GetSysRec(false);
    // Meanwhile another workstation takes a work-order number.
    r.next_workorder_number = 101;
    Run<frmCompanyInfo>("frmCompanyInfo", [&](frmCompanyInfo& f) {
        EXPECT_EQ(f.company_name.Text(), "Old Name");
        EXPECT_EQ(f.company_state.Text(), "NH");
        EXPECT_TRUE(f.company_state.UpperCase);
        // Written while the dialog is open, hence after the fields were filled. If OK wrote back
        // the whole copy loaded earlier, 101 would fall back to 100, which the check on
        // next_workorder_number below would show.
        PutRecord(r);
        User::Retype(f.company_name, "  Granite State Auto Repair & Tire Co  "); // 35 characters
        User::Retype(f.company_address, std::string(40, 'B'));
        User::Retype(f.company_state, "me");
        User::Retype(f.company_phone1, "(603) 555-0100");
        User::Click(f.OKButton);
    });
    const std::string bytes = ReadBytes("ZRSYSTEM.DAT");
    ASSERT_EQ(bytes.size(), 1038u);
    // The trimmed name has 35 characters; the first 31 are kept and the last of the 32 bytes stays
    // a NUL. The address differs: it may fill its 33 bytes with no NUL, so 40 B's are cut to 33.
    EXPECT_EQ(bytes.substr(44, 32), "Granite State Auto Repair & Tir" + std::string(1, '\0'));
    EXPECT_EQ(bytes.substr(76, 33), std::string(33, 'B'));
    // This text and the phone number are one byte shorter than their fields, so a single NUL
    // completes them and no blanks follow: 2 plus 1 for the state, 14 plus 1 for the phone.
    EXPECT_EQ(bytes.substr(130, 3), std::string("ME\0", 3));
    EXPECT_EQ(bytes.substr(144, 15), std::string("(603) 555-0100\0", 15));
    EXPECT_EQ(OnFile().next_workorder_number, 101);
    EXPECT_EQ(common::SysRec.company_name, "Granite State Auto Repair & Tir");
}

TEST_F(CompanyInfoTest, CancelAndTheCloseBoxStoreNothing) {
    const std::string before = ReadBytes("ZRSYSTEM.DAT");
    Run<frmCompanyInfo>("frmCompanyInfo", [](frmCompanyInfo& f) {
        User::Retype(f.company_name, "Changed");
        User::Click(f.CancelButton);
    });
    Run<frmCompanyInfo>("frmCompanyInfo", [](frmCompanyInfo& f) {
        User::Retype(f.company_name, "Changed");
        User::Key(f, ui::vbKeyEscape); // Esc is not this dialog's key
        User::Key(f, ui::vbKeyF10);    // nor is F10
        EXPECT_TRUE(f.Visible());
        User::CloseBox(f);
    });
    EXPECT_EQ(ReadBytes("ZRSYSTEM.DAT"), before);
}

class OtherParamsTest : public SettingsTest {
protected:
    void SetUp() override {
        // The base SetUp stores a blank record, so it has to come first; run later it would
        // overwrite the numbers set here. GetSysRec(false) at the end loads them into
        // common::SysRec.
        SettingsTest::SetUp();
        common::SysRecord r;
        r.next_workorder_number = 500;
        r.next_estimate_number = 70;
        r.next_purchaseorder_number = 30;
        r.next_customer_number = 1200;
        r.next_employee_number = 9;
        r.prompt_timeout = 60;
        PutRecord(r);
        common::GetSysRec(false);
    }
};

TEST_F(OtherParamsTest, TypedNumbersRoundHalfToEvenAndAnEmptyBoxStoresZero) {
    Run<frmOtherSystemParams>("frmOtherSystemParams", [](frmOtherSystemParams& f) {
        EXPECT_EQ(f.next_workorder_number.Text(), "500");
        EXPECT_EQ(f.prompt_timeout.Text(), "60");
        User::Retype(f.next_estimate_number, "12.5");
        User::Retype(f.next_purchaseorder_number, "13.5");
        // Stored as 0, since a text without a number reads as 0; "30 secs" below gives 30 because
        // reading stops at the first character that is not part of the number.
        User::Retype(f.next_employee_number, "");
        User::Retype(f.prompt_timeout, "30 secs");
        User::Key(f, ui::vbKeyF10);
    });
    const common::SysRecord r = OnFile();
    EXPECT_EQ(r.next_estimate_number, 12);
    EXPECT_EQ(r.next_purchaseorder_number, 14);
    EXPECT_EQ(r.next_employee_number, 0);
    EXPECT_EQ(r.prompt_timeout, 30);
    EXPECT_EQ(r.next_workorder_number, 500);
    EXPECT_EQ(r.next_customer_number, 1200);
}

// Another workstation takes work order 500 while the dialog is open: OK changes the
// customer number only and hands out 501 next, not 500 again.
TEST_F(OtherParamsTest, ANumberTakenMeanwhileIsNotReissued) {
    Run<frmOtherSystemParams>("frmOtherSystemParams", [&](frmOtherSystemParams& f) {
        User::Retype(f.next_customer_number, "1300");
        common::SysRecord other = OnFile();
        other.next_workorder_number = 501;
        PutRecord(other);
        User::Click(f.OKButton);
    });
    EXPECT_EQ(OnFile().next_workorder_number, 501);
    EXPECT_EQ(OnFile().next_customer_number, 1300);
}

// The same with a real second process taking the number under the record's hold.
TEST_F(OtherParamsTest, ANumberTakenByAnotherProcessIsNotReissued) {
    Run<frmOtherSystemParams>("frmOtherSystemParams", [&](frmOtherSystemParams& f) {
        User::Retype(f.next_estimate_number, "75");
        // The child gets a copy of the test's memory, so its change to common::SysRec does not
        // reach this process; only what it writes to disk is seen here.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                // GetSysRec(true) returns the value that PutSysRec takes, and the number is raised
                // between the two calls on the freshly read record.
                const int fp = common::GetSysRec(true);
                ++common::SysRec.next_workorder_number;
                common::PutSysRec(fp);
            } catch (...) {
                // _exit ends the child at once, without the exit handlers inherited from the
                // parent; the catch-all keeps an exception from unwinding into the test framework
                // and running further tests in the child.
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        // Waiting puts the child's write before the F10 below, and the exit status tells whether
        // it succeeded.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(f.next_workorder_number.Text(), "500");
        User::Key(f, ui::vbKeyF10);
    });
    EXPECT_EQ(OnFile().next_workorder_number, 501);
    EXPECT_EQ(OnFile().next_estimate_number, 75);
    // After OK the parent's copy holds the child's 501 as well, so it was read from disk again
    // before storing.
    EXPECT_EQ(common::SysRec.next_workorder_number, 501);
}

TEST_F(OtherParamsTest, ANumberBeyondTheFieldIsRefusedAndTheDialogStays) {
    const std::string before = ReadBytes("ZRSYSTEM.DAT");
    // The answer is queued before the dialog runs, because the message box comes up inside the
    // script's click on OK.
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmOtherSystemParams>("frmOtherSystemParams", [&](frmOtherSystemParams& f) {
        User::Retype(f.next_workorder_number, "3000000000");
        User::Click(f.OKButton);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(ReadBytes("ZRSYSTEM.DAT"), before);
        User::Key(f, ui::vbKeyEscape);
    });
    EXPECT_EQ(ui_.Messages().at(0).Title, "Other System Parameters");
    EXPECT_NE(ui_.Messages().at(0).Prompt.find("Next Workorder Number"), std::string::npos);
    EXPECT_EQ(ReadBytes("ZRSYSTEM.DAT"), before);
}

class SystemParametersTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        common::SysRecord r;
        // The rate is in cents, so 6500 is 65.00. Percentages are in ten-thousandths: 50000 is
        // 5.0000 %. A negative surcharge is a dollar amount on the same scale, so -12345 stands
        // for $1.2345.
        r.shop_rate = 6500;
        r.labor_surcharge_percent = 50000;
        r.parts_surcharge_percent = -12345;
        r.markups = {123456, 200000, 300000, 400000};
        r.tax_rate = {65000, 0, 0, 10000};
        r.surcharge_is_sublet = 'Y';
        r.hand_msg1 = "Thank you!";
        PutRecord(r);
        common::GetSysRec(false);
        common::SaveBackupCmd("backup-shop --all");
    }
};

// The Part's worked cases: 5.0000 % switched to $ shows 5.00 and stores -50000; -12345 shows
// 1.23 with $ and stores -12300; 45.5 stores 4550; the Cost markup stays.
TEST_F(SystemParametersTest, SurchargesShopRateAndMarkupsAsTheDialogShowsAndStoresThem) {
    Run<frmSystemParameters>("frmSystemParameters", [](frmSystemParameters& f) {
        EXPECT_EQ(f.shop_rate.Text(), "65.00");
        EXPECT_EQ(f.labor_surcharge_percent.Text(), "5.0000");
        EXPECT_TRUE(f.optLaborSurcharge[0].Value());
        EXPECT_EQ(f.parts_surcharge_percent.Text(), "1.23");
        EXPECT_TRUE(f.optPartsSurcharge[1].Value());
        EXPECT_EQ(f.tax_rate[0].Text(), "6.5000");
        // The boxes start at the record's second markup: box 0 shows markups[1], 200000, while
        // markups[0], 123456, has to survive OK unchanged.
        EXPECT_EQ(f.markups[0].Text(), "20.0000");
        EXPECT_EQ(f.surcharge_is_sublet.Text(), "Yes");
        EXPECT_EQ(f.txtBackupCmd.Text(), "backup-shop --all");
        User::Click(f.optLaborSurcharge[1]);
        EXPECT_EQ(f.labor_surcharge_percent.Text(), "5.00");
        User::Retype(f.shop_rate, "45.5");
        User::Retype(f.txtBackupCmd, "");
        User::Pick(f.surcharge_is_sublet, 1);
        EXPECT_EQ(f.cbBackupCmdWait.Value(), ui::vbChecked); // waiting is the default
        User::Click(f.cbBackupCmdWait);
        User::Key(f, ui::vbKeyF10);
    });
    const common::SysRecord r = OnFile();
    EXPECT_EQ(r.labor_surcharge_percent, -50000);
    // Nothing was typed into this box, yet the last two digits go: it shows 1.23, and OK stores
    // what the box shows, 1.23 times 10000 with the sign for dollars.
    EXPECT_EQ(r.parts_surcharge_percent, -12300);
    EXPECT_EQ(r.shop_rate, 4550);
    EXPECT_EQ(r.markups[0], 123456);
    EXPECT_EQ(r.markups[1], 200000);
    EXPECT_EQ(r.tax_rate[0], 65000);
    EXPECT_EQ(r.surcharge_is_sublet, 'N');
    EXPECT_EQ(r.hand_msg1, "Thank you!");
    EXPECT_EQ(common::GetBackupCmd(), "backup-shop --all"); // an emptied box keeps the command
    EXPECT_FALSE(common::GetBackupCmdWait());

    Run<frmSystemParameters>("frmSystemParameters", [](frmSystemParameters& f) {
        EXPECT_EQ(f.shop_rate.Text(), "45.50");
        User::Retype(f.shop_rate, "1,234.50");
        User::Click(f.optPartsSurcharge[0]);
        User::Click(f.OKButton);
    });
    EXPECT_EQ(OnFile().shop_rate, 123450);
    EXPECT_EQ(OnFile().parts_surcharge_percent, 12300); // 1.23 read as percent now
}

TEST_F(SystemParametersTest, CancelEscAndARefusedNumberStoreNothing) {
    const std::string record = ReadBytes("ZRSYSTEM.DAT");
    // The backup command is kept in this file, apart from the record, so both must be compared.
    const std::string ini = ReadBytes("Quorlix.ini");
    Run<frmSystemParameters>("frmSystemParameters", [](frmSystemParameters& f) {
        User::Retype(f.shop_rate, "99");
        User::Retype(f.txtBackupCmd, "other");
        User::Key(f, ui::vbKeyEscape);
    });
    Run<frmSystemParameters>("frmSystemParameters", [](frmSystemParameters& f) {
        User::Retype(f.txtBackupCmd, "other");
        User::Click(f.CancelButton);
    });
    ui_.ExpectMsgBox(ui::vbOK);
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmSystemParameters>("frmSystemParameters", [](frmSystemParameters& f) {
        User::Retype(f.txtBackupCmd, "other");
        User::Retype(f.tax_rate[2], "300000");          // 3,000,000,000 once stored
        User::Click(f.OKButton);
        EXPECT_TRUE(f.Visible());
        // Focus goes to the box that was refused. The 3 typed next lets the second OK get past the
        // tax rate and reach the surcharge.
        EXPECT_EQ(f.ActiveControl(), &f.tax_rate[2]);
        User::Retype(f.tax_rate[2], "3");
        User::Click(f.optLaborSurcharge[1]);
        User::Retype(f.labor_surcharge_percent, "300000"); // dollars
        User::Click(f.OKButton);
        User::Click(f.CancelButton);
    });
    EXPECT_NE(ui_.Messages().at(0).Prompt.find("Sublet Tax Rate (%)"), std::string::npos);
    EXPECT_NE(ui_.Messages().at(1).Prompt.find("Labor Surcharge"), std::string::npos);
    EXPECT_EQ(ui_.Messages().at(1).Title, "System Parameters");
    EXPECT_EQ(ReadBytes("ZRSYSTEM.DAT"), record);
    // The backup command had been retyped before both refused OKs, so an unchanged file shows that
    // it is not saved ahead of a refused number.
    EXPECT_EQ(ReadBytes("Quorlix.ini"), ini);
}

} // namespace
} // namespace settings::test
