// shell/ShopMonth_test.cpp -- a small shop's December on a new data directory, through the
// programs' own start-ups and windows with a scripted operator only: the settings, the
// employees, the parts and customers; the scheduler's standard hours, a special day and an
// estimate moved through its day; the main program's orders on account, payments, late
// charges, statements and the receivables reports; payroll on two pay dates with the
// year's wage statements; the reorder report drawn into a purchase order; labels and the
// customer export; the tools program rebuilding the tags and the open-order index. Then
// every file is checked against figures worked out here by hand.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/os/Clock.h"
#include "platform/settings/Settings.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "common/Passwords.h"
#include "common/SystemRecords.h"
#include "common/frmEnterPwd.h"
#include "payroll/frmEmpMaint.h"
#include "payroll/frmEmpNew.h"
#include "payroll/frmEmpPRInfo.h"
#include "payroll/frmMechDetail.h"
#include "payroll/frmPRConstants.h"
#include "payroll/frmRecPayroll.h"
#include "payroll/W2History.h"
#include "payroll/frmW2.h"
#include "payroll/frmW3.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedTestFixture.h"
#include "scheduler/frmEstStatus.h"
#include "scheduler/frmEstSublets.h"
#include "scheduler/frmExceptionDays.h"
#include "scheduler/frmMain.h"
#include "scheduler/frmReschedule.h"
#include "scheduler/frmStdHours.h"
#include "settings/frmCanLabor.h"
#include "tools/frmBldInvPtrs.h"
#include "tools/frmBldInvTag.h"
#include "tools/frmBldPRHist.h"
#include "tools/frmCompareFiles.h"
#include "tools/frmCompareWoTotals.h"
#include "tools/frmMain.h"
#include "tools/frmRebuildActWOTags.h"
#include "common/Fatal.h"
#include "settings/frmCanLaborList.h"
#include "settings/frmCanNoteList.h"
#include "settings/frmCompanyInfo.h"
#include "settings/frmEditChklst.h"
#include "settings/frmPasswords.h"
#include "settings/frmReOpen.h"
#include "settings/frmSystemParameters.h"
#include "settings/frmWODisclaimer.h"
#include "inventory/frmInvReorder.h"
#include "inventory/frmUsageReport.h"
#include "purchasing/frmPOEdit.h"
#include "purchasing/frmPOList.h"
#include "receivables/frmAgeing.h"
#include "receivables/frmApplyPayments.h"
#include "receivables/frmDailySales2.h"
#include "shell/MenuCommands.h"
#include "receivables/frmLate.h"
#include "receivables/frmTransRpt.h"
#include "receivables/frmVavozStatements.h"
#include "reports/frmCustLabels.h"
#include "reports/frmLabelPos.h"
#include "shell/ShopTestFixture.h"
#include "stores/Payroll.h"
#include "stores/WoArchive.h"
#include "stores/WoFigures.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmPayMethod.h"
#include "workorders/dialogs/frmWOPart.h"
#include "workorders/dialogs/frmPaySplit10.h"
#include "workorders/dialogs/frmSubList.h"
#include "workorders/dialogs/frmWOCopies.h"
#include "workorders/dialogs/frmWOExtra.h"
#include "workorders/dialogs/frmWOKit.h"
#include "workorders/dialogs/frmWOPricing.h"
#include "workorders/dialogs/frmWOStatus.h"
#include "workorders/dialogs/frmWOTotals.h"
#include "workorders/dialogs/frmWOType.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/list/frmWOList.h"
#include "workorders/dialogs/frmNotes.h"

namespace shell::test {
namespace {

using namespace common;

constexpr const char* MonthShop = "HARBOR STREET AUTO";
constexpr const char* PayrollPassword = "PAYDAY";

int32_t Day(int month, int day) { return static_cast<int32_t>(basic::DateSerial(2026, month, day)); }
// A day as the data files hold it.
int32_t FileDay(int month, int day) { return Day(month, day) + DayNumberBase; }
std::string DayText(int month, int day) { return basic::Format(Day(month, day), "mm/dd/yyyy"); }

class ShopMonthTest : public ShopTest {
protected:
    inline static const NewCustomer Driver{"DRIVER,DANA", "DRIVER", "4 mill road", "6035550142",
                                           "1FTFW1E50KFA00042", "2019", "HSA 42", "48200"};
    inline static const NewCustomer Lane{"LANE,LOU", "LANE", "9 bay street", "6035550177",
                                         "2HGFC2F59LH500077", "2020", "HSA 77", "31000"};

    void SetUp() override {
        ShopTest::SetUp();
        std::string error;
        ASSERT_TRUE(CreateDataDir(dir_, error)) << error;
        settings::SaveSetting("Quorlix", "Settings", "DataDir", DataDir);
        for (const char* name : {"VISUAL", "EDITOR"}) {
            const char* v = std::getenv(name);
            savedEnv_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
        unsetenv("EDITOR");
        On(12, 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : savedEnv_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        CheckListTable.clear();
        PasswordRec = PasswordRecord{};
        ShopTest::TearDown();
    }

    // The month's days: the clock at half past nine of that day.
    static void On(int month, int day) { os::SetTestClock(Day(month, day) + basic::TimeSerial(9, 30, 0)); }

    // The program is left in the evening and started again on the next working day, as it
    // must be every day.
    frmMain& NextDay(int month, int day) {
        Quit();
        On(month, day);
        return Start();
    }

    // A command of an area with its password: the prompt answered.
    void ExpectPassword(const std::string& password) {
        ui_.ExpectModal<frmEnterPwd>("frmEnterPwd", [password](frmEnterPwd& f) {
            User::Type(f.Pwd, password);
            User::Key(f, ui::vbKeyF10);
        });
    }

    // ---- The settings --------------------------------------------------------------------

    void CompanyAndParameters(frmMain& main) {
        ui_.ExpectModal<settings::frmCompanyInfo>("frmCompanyInfo", [](settings::frmCompanyInfo& f) {
            User::Retype(f.company_name, MonthShop);
            User::Retype(f.company_address, "12 HARBOR STREET");
            User::Retype(f.company_city, "DOVER");
            User::Retype(f.company_state, "nh");
            User::Retype(f.company_zip, "03820");
            User::Retype(f.company_phone1, "(603) 555-0100");
            User::Retype(f.fed_id_number, "02-1234567");
            User::Retype(f.state_id_number, "NH-5544");
            User::Click(f.OKButton);
        });
        main.mnuSystemCompanyInfo.Click();
        // Parts and sublets taxed at 5 %, labor not; 1.5 % a month on late balances.
        ui_.ExpectModal<settings::frmSystemParameters>("frmSystemParameters", [](settings::frmSystemParameters& f) {
            User::Retype(f.shop_rate, "60");
            for (int i : {0, 1, 2, 3}) User::Retype(f.tax_rate[i], i == 1 ? "0" : "5");
            User::Retype(f.vavoz_late_charge_percent, "1.5");
            User::Retype(f.vavoz_terms, "net 20 days");
            User::Key(f, ui::vbKeyF10);
        });
        main.mnuSystemParameters.Click();
    }

    // The disclaimer typed in its editor; the checklist through the user's own editor.
    void DisclaimerAndChecklist(frmMain& main) {
        ui_.ExpectMsgBox("The disclaimer file disclaim.txt is empty.", ui::vbOK);   // a new shop's
        ui_.ExpectModal<settings::frmWODisclaimer>("frmWODisclaimer", [](settings::frmWODisclaimer& f) {
            User::Retype(f.Disclaimer, "ALL PARTS ARE WARRANTED FOR 90 DAYS.");
            User::Key(f, ui::vbKeyF10);
        });
        main.mnuSystemDisclaimer.Click();

        const std::string editor = dir_ + "-config/stand-in-editor";
        std::ofstream(editor) << "#!/bin/sh\nprintf '[Brakes]\\r\\nFront pads\\r\\n[Tires]\\r\\nTread\\r\\n' > \"$1\"\n";
        chmod(editor.c_str(), 0700);
        setenv("VISUAL", editor.c_str(), 1);
        ui_.ExpectMsgBox("Press OK when you have finished editing", ui::vbOK);
        ui_.ExpectModal<settings::frmEditChklst>("frmEditChklst", [](settings::frmEditChklst& f) {
            User::Key(f, ui::vbKeyF10);
            User::Key(f, ui::vbKeyEscape);
        });
        main.mnuSystemChecklist.Click();
    }

    // Canned labor: the pad job with its kit; a canned note.
    void CannedLaborAndNotes(frmMain& main) {
        ui_.ExpectModal<settings::frmCanLaborList>("frmCanLaborList", [this](settings::frmCanLaborList& f) {
            ui_.ExpectModal<settings::frmCanLabor>("frmCanLabor", [](settings::frmCanLabor& d) {
                User::Type(d.Hours, "1.5");
                User::Type(d.txtCode, "brk");
                User::Type(d.Desc[0], "replace front pads");
                ASSERT_EQ(d.Combo1.ListCount(), 2);   // None and the one kit
                User::Pick(d.Combo1, 1);
                User::Key(d, ui::vbKeyF10);
            });
            User::Key(f, ui::vbKeyInsert);
            EXPECT_EQ(f.DataGrid1.RowCount(), 1);
            User::Click(f.cmdClose);
        });
        main.mnuSystemCannedLabor.Click();
        ui_.ExpectModal<settings::frmCanNoteList>("frmCanNoteList", [this](settings::frmCanNoteList& f) {
            ui_.ExpectModal<workorders::frmNotes>("frmNotes", [](workorders::frmNotes& d) {
                User::Type(d.txtDesc, "customer waits");
                User::Key(d, ui::vbKeyF10);
            });
            User::Key(f, ui::vbKeyInsert);
            User::Click(f.cmdClose);
        });
        main.mnuSystemCannedNotes.Click();
    }

    // The payroll area's password; asked from then on by every payroll command.
    void PayrollPasswordSet(frmMain& main) {
        ui_.ExpectModal<settings::frmPasswords>("frmPasswords", [](settings::frmPasswords& f) {
            User::Type(f.Pwd[PwdPayroll], PayrollPassword);
            User::Click(f.cmdOK);
        });
        main.mnuSystemSecurity.Click();
    }

    // ---- Employees -------------------------------------------------------------------------

    struct NewEmployee {
        std::string name, ssn, address, city;
        std::string wage, salary;   // one of them, per week
        int exemptions;
    };

    void AddEmployees(frmMain& main, const std::vector<NewEmployee>& people) {
        ui_.ExpectMsgBox("There are no employees!", ui::vbOK);   // a new shop's window opens empty
        ui_.ExpectModal<payroll::frmEmpMaint>("frmEmpMaint", [this, people](payroll::frmEmpMaint& w) {
            for (const NewEmployee& p : people) {
                ui_.ExpectModal<payroll::frmEmpNew>("frmEmpNew", [p](payroll::frmEmpNew& d) {
                    User::Retype(d.EmpName, p.name);
                    User::Click(d.cmdSave);
                });
                User::Key(w, ui::vbKeyInsert);
                User::Type(w.SocSecNum, p.ssn);
                User::Retype(w.EmpAddr, p.address);
                User::Retype(w.EmpCity, p.city);
                User::Retype(w.EmpState, "nh");
                User::Retype(w.EmpZip, "03820");
                User::Retype(w.NumExemptions, std::to_string(p.exemptions));
                User::Retype(w.DateHired, "01/05/2026");
                User::Key(w, ui::vbKeyF10);
            }
            User::Click(w.cmdCancel);
        });
        main.mnuEmployeeMaintenance.Click();
        ui_.ExpectModal<payroll::frmEmpPRInfo>("frmEmpPRInfo", [people](payroll::frmEmpPRInfo& w) {
            for (const NewEmployee& p : people) {
                for (int k = 0; k < w.EmpList.ListCount(); ++k)
                    if (w.EmpList.List(k).starts_with(basic::UCase(p.name))) User::Pick(w.EmpList, k);
                if (!p.wage.empty()) {
                    User::Retype(w.Wage, p.wage);
                    User::Pick(w.WagePeriod, 1);
                } else {
                    User::Retype(w.Salary, p.salary);
                    User::Pick(w.SalaryPeriod, 1);
                }
                User::Click(w.cmdSave);
            }
            User::Key(w, ui::vbKeyEscape);
        });
        main.mnuEmployeePayrollInformation.Click();
        // FICA and Medicare at their rates; no bracket rows, so nothing withheld beyond them.
        ExpectPassword(PayrollPassword);
        ui_.ExpectModal<payroll::frmPRConstants>("frmPRConstants", [](payroll::frmPRConstants& w) {
            User::Retype(w.fica_percent, "6.2");
            User::Retype(w.medicare_percent, "1.45");
            User::Key(w, ui::vbKeyF10);
        });
        main.mnuPRConstants.Click();
    }

    void Settings(frmMain& main) {
        CompanyAndParameters(main);
        DisclaimerAndChecklist(main);
        AddVendor(main, "granite state parts");
        ExpectAddPart({"PAD-2", "front brake pads", "10", {"20.00", "25.00", "30.00", "40.00"}, nullptr, "4", "12", true});
        ExpectAddPart({"OIL-1", "oil filter", "3", {"4.00", "5.00", "6.00", "8.00"}, nullptr, "5", "10", true});
        ExpectAddKit({"KIT-3", "brake service kit", "PAD-2", "2", "40.00", 3});
        main.mnuInventoryMaintenance.Click();
        CannedLaborAndNotes(main);
        PayrollPasswordSet(main);
        AddEmployees(main, {{"smith, joe", "001-01-0001", "5 elm street", "dover", "20.00", "", 1},
                            {"baker, ann", "002-02-0002", "7 oak street", "rye", "", "800.00", 0}});
        AddCustomerAndVehicle(main, Driver);
        AddCustomerAndVehicle(main, Lane);
    }

    // ---- The scheduler -----------------------------------------------------------------------

    // A program in a process of its own (its own file handles and locks), `run` its main
    // with the scripted operator. True when it ran through clean.
    bool RunProgram(const char* name, const std::function<void()>& run) {
        const pid_t child = ::fork();
        if (child == 0) {
            files::CloseAll();
            int code = 2;
            try {
                run();
                code = ::testing::Test::HasFailure() || !ui_.Failures().empty() || !ui_.Leftover().empty() ? 1 : 0;
                for (const std::string& f : ui_.Failures()) std::fprintf(stderr, "%s: %s\n", name, f.c_str());
                if (!ui_.Leftover().empty()) std::fprintf(stderr, "%s left: %s\n", name, ui_.Leftover().c_str());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", name, e.what());
            } catch (...) {
                std::fprintf(stderr, "%s: ended unexpectedly\n", name);
            }
            std::fflush(nullptr);
            ::_exit(code);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The scheduler started as its own main starts it, left by File Exit.
    bool RunScheduler(const std::function<void(scheduler::frmMain&)>& script) {
        return RunProgram("XVSched", [&] {
            scheduler::SetUpSchedulerProgram();
            auto* w = new scheduler::frmMain;   // lives as long as the process, as in its main
            w->Load();
            ASSERT_FALSE(w->StartFailed);
            w->Show();
            WaitForInventory();
            script(*w);
            EXPECT_THROW(w->mnuFileExit.Click(), ProgramEnded);
        });
    }

    // XVTools on the month's files: the inventory tags and their pointers, the payroll
    // chains and the open-order index rebuilt, each saying what it did; then the rebuilt
    // tags compared with the copy taken before, and the open orders' labour costs with
    // their work files. What it says and lists comes back in `said`.
    bool RunTools(std::vector<std::string>& said) {
        const std::string log = dir_ + "-config/tools-said", copy = dir_ + "-config/ZRINVTAG.DAT";
        std::ofstream(copy, std::ios::binary) << ReadBytes(Inventory::InvTagFileName);   // the recommended backup
        const bool clean = RunProgram("XVTools", [&] {
            ui::App.Title = "XVTools";
            WindowSettingsApp = "XVTools";
            tools::Main();
            tools::frmMain& main = *tools::MainWindow();
            const auto say = [&](const std::string& text) { std::ofstream(log, std::ios::app) << text << "\n--\n"; };
            const auto rebuild = [&](ui::Menu& item, const char* name, auto* kind) {
                User::ChooseMenu(item);
                auto* f = dynamic_cast<std::remove_pointer_t<decltype(kind)>*>(main.KeptWindow(name));
                ASSERT_NE(f, nullptr) << name;
                const size_t before = ui_.Messages().size();
                ui_.ExpectMsgBox(ui::vbOK);
                if (std::string(name) == "frmBldInvPtrs") ui_.ExpectMsgBox(ui::vbOK);   // the placeholder
                User::Click(f->cmdRebuild);
                for (size_t k = before; k < ui_.Messages().size(); ++k) say(ui_.Messages()[k].Prompt);
            };
            rebuild(main.mnuRebuildInvTag, "frmBldInvTag", static_cast<tools::frmBldInvTag*>(nullptr));
            rebuild(main.mnuBldInvPtrs, "frmBldInvPtrs", static_cast<tools::frmBldInvPtrs*>(nullptr));
            rebuild(main.mnuBldPRHist, "frmBldPRHist", static_cast<tools::frmBldPRHist*>(nullptr));
            rebuild(main.mnuRebuildActWOTags, "frmRebuildActWOTags", static_cast<tools::frmRebuildActWOTags*>(nullptr));

            User::ChooseMenu(main.mnuTestCompareInvFiles);
            auto* compare = dynamic_cast<tools::frmCompareFiles*>(main.KeptWindow("frmCompareInv"));
            ASSERT_NE(compare, nullptr);
            User::Retype(compare->txtFilename1, copy);
            User::Click(compare->cmdCompare);
            for (long r = 0; r < compare->Differences.RecordCount(); ++r) {
                std::string row;
                for (int f = 0; f < 5; ++f) row += (f ? "|" : "") + compare->Differences.ValueAt(r, f).Text();
                say(row);
            }
            ui_.ExpectModal<tools::frmCompareWoTotals>("frmCompareWoTotals", [&](tools::frmCompareWoTotals& w) {
                User::Click(w.cmdCompare);
                for (int k = 0; k < w.List1.ListCount(); ++k) say(w.List1.List(k));
                User::Click(w.cmdClose);
            });
            User::ChooseMenu(main.mnuTestCompareWoTotals);
            EXPECT_THROW(User::ChooseMenu(main.mnuFileExit), ProgramEnded);
        });
        std::ifstream in(log);
        std::string line, text;
        while (std::getline(in, line)) {
            if (line == "--") {
                said.push_back(text);
                text.clear();
            } else {
                text += (text.empty() ? "" : "\n") + line;
            }
        }
        return clean;
    }

    std::vector<std::string> SchedRows(const std::string& sql) const {
        return scheduler::test::QueryRows(DataDir + "XVSched.mdb", sql);
    }

    // The 2nd: the standard hours and Christmas closed; Dana's estimate booked for today
    // with the canned pad job and its kit, an oil filter and the windshield; then moved to
    // the 3rd, when she can bring the car.
    void SchedulerFirstDay(scheduler::frmMain& w) {
        ui_.ExpectModal<scheduler::frmStdHours>("frmStdHours", [](scheduler::frmStdHours& d) {
            const char* hours[8] = {"0", "8", "8", "8", "8", "8", "4", "10"};
            for (int k = 0; k < 8; ++k) User::Retype(d.txtHours[k], hours[k]);
            User::Key(d, ui::vbKeyF10);
        });
        w.mnuStandardHours.Click();
        ui_.ExpectModal<scheduler::frmSpecialDays>("frmSpecialDays", [](scheduler::frmSpecialDays& d) {
            d.DTPicker1.SetValue(Day(12, 25));
            User::Retype(d.txtHours, "0");
            User::Retype(d.txtComments, "Christmas");
            User::Click(d.cmdSave);
            User::Click(d.cmdCancel);
        });
        w.mnuSpecialDays.Click();

        ui_.ExpectMsgBox("Is this an Estimate Only?\r\r(Will not be \"Scheduled\")", ui::vbNo);
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch", [](customers::frmCustSearch& s) {
            User::Retype(s.NameKey, "DRIVER");
            User::Click(s.cmdSearch);
            User::Click(s.cmdSelect);
        });
        ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit", [](customers::frmCustEdit& e) { User::Click(e.cmdSave); });
        ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) { User::Key(l, ui::vbKeyF10); });
        ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& e) { User::Click(e.cmdCancel); });
        User::Click(w.cmdNewEstimate);

        ui_.ExpectModal<settings::frmCanLaborList>("frmCanLaborList",
                                                   [](settings::frmCanLaborList& f) { User::DblClick(f.DataGrid1); });
        ui_.ExpectModal<workorders::frmLabor>("frmLabor", [](workorders::frmLabor& d) {
            EXPECT_EQ(d.Caption, "Estimate Labor");
            EXPECT_EQ(d.TotalLabor.Text(), "90.00");
            for (int i = 0; i < d.EmpList.ListCount(); ++i)
                if (d.EmpList.List(i).starts_with("SMITH")) User::Pick(d.EmpList, i);
            User::Click(d.OKButton);
        });
        ui_.ExpectMsgBox("Add associated inventory kit\r\rKIT-3\r\rto estimate?", ui::vbYes);
        ui_.ExpectModal<workorders::frmWOKit>("frmWOKit", [](workorders::frmWOKit& k) { User::Click(k.cmdSave); });
        User::Click(w.cmdLaborAddCanned);

        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [this](inventory::frmInvList& l) {
            WaitForPartList(l);
            User::Retype(l.SearchPart, "OIL-1");
            User::Click(l.cmdSearch);
            User::Click(l.cmdSelect);
        });
        ui_.ExpectModal<workorders::frmWOPart>("frmWOPart", [](workorders::frmWOPart& d) {
            User::Retype(d.QuantityUsed, "1");
            User::Click(d.cmdSave);
        });
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [](inventory::frmInvList& l) { User::Click(l.cmdClose); });
        User::Click(w.cmdPartAdd);

        ui_.ExpectModal<scheduler::frmEstSublets>("frmEstSublets", [this](scheduler::frmEstSublets& f) {
            ui_.ExpectModal<workorders::frmSubList>("frmSubList", [](workorders::frmSubList& s) {
                User::Pick(s.POSubletList, 0);
                User::Click(s.cmdSelect);
            });
            ui_.ExpectModal<workorders::frmWOExtra>("frmWOExtra", [](workorders::frmWOExtra& x) {
                User::Retype(x.Vendor, "harbor glass");
                User::Retype(x.Cost, "60");
                User::Retype(x.Price, "85");
                User::Retype(x.Desc[0], "windshield");
                User::Click(x.cmdSave);
            });
            User::Click(f.cmdAdd);
            User::Click(f.cmdClose);
        });
        User::Click(w.cmdEstimateSublets);

        ui_.ExpectModal<scheduler::frmReschedule>("frmReschedule", [](scheduler::frmReschedule& d) {
            d.DTPicker1.SetValue(Day(12, 3));
            User::Click(d.cmdOK);
        });
        User::Click(w.cmdReschedule);
    }

    // The 3rd: the moved estimate in the day's list, printed; Arrived; its worksheet
    // printed, which moves it on to In Progress.
    void SchedulerSecondDay(scheduler::frmMain& w, int32_t estimate, int32_t order) {
        User::Click(w.cmdDayView);
        bool found = false;
        for (int i = 0; i < w.List2.ListCount() && !found; ++i)
            if (w.List2.ItemData(i) == estimate) {
                User::Pick(w.List2, i);
                found = true;
            }
        ASSERT_TRUE(found) << "estimate " << estimate << " is not in the day's list";
        ui_.ExpectMsgBox("Shall I change the status from\rScheduled to Arrived?", ui::vbNo);
        User::Click(w.cmdPrintEstimate);
        ui_.ExpectModal<scheduler::frmEstStatus>("frmEstStatus", [](scheduler::frmEstStatus& d) {
            User::Click(d.Option1[scheduler::EstArrived]);
            User::Click(d.cmdOK);
        });
        User::Click(w.cmdChangeStatus);
        ui_.ExpectMsgBox("Shall I change the status from\rArrived to In Progress?", ui::vbYes);
        User::Click(w.cmdPrintWorksheet);

        // The car is in: the estimate becomes Dana's work order, its parts taken from stock.
        ui_.ExpectMsgBox("This function will convert an estimate\rto a workorder which can then be managed\rby the "
                         "Quorlix application.\r\rThe estimate to be converted is # " +
                             basic::Format(estimate, "000000") + "\rfor DANA DRIVER.\r\rDo you wish to continue?",
                         ui::vbYes);
        ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& v) {
            EXPECT_EQ(v.Caption, "Convert to WO - Vehicle Information");
            User::Click(v.cmdSave);
        });
        // The kit line is a part of its own, none on the shelf.
        ui_.ExpectMsgBox("Parts which might need to be ordered.\r\rKIT-3 quantity in stock is now -1", ui::vbOK);
        ui_.ExpectMsgBox("Estimate # " + basic::Format(estimate, "000000") + " is now Workorder # " +
                             basic::Format(order, "000000"),
                         ui::vbOK);
        ui_.ExpectMsgBox("Change status to 'Completed'?", ui::vbYes);
        User::Click(w.cmdConvert);
    }

    // ---- Orders on account -----------------------------------------------------------------

    // Workorders: New, a repair for the customer's vehicle; `lines` writes it up, then the
    // totals close it ON ACCT today and it is printed when asked. Returns its number.
    int32_t OrderOnAccount(frmMain& main, const std::string& lastname, const std::string& today,
                           const std::function<void(workorders::frmWOEdit&)>& lines) {
        int32_t number = 0;
        ui_.ExpectModal<workorders::frmWOList>("frmWOList",
                                               [](workorders::frmWOList& f) { User::Click(f.btnWOListNew); });
        ui_.ExpectModal<workorders::frmWOType>("frmWOType", [](workorders::frmWOType& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch", [lastname](customers::frmCustSearch& s) {
            User::Retype(s.NameKey, lastname);
            User::Click(s.cmdSearch);
            User::Click(s.cmdSelect);
        });
        ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit", [](customers::frmCustEdit& e) { User::Click(e.cmdSave); });
        ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) { User::Key(l, ui::vbKeyF10); });
        ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& v) { User::Click(v.cmdCancel); });
        ui_.ExpectModal<workorders::frmWOPricing>("frmWOPricing",
                                                  [](workorders::frmWOPricing& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<workorders::frmWOEdit>("frmWOEdit", [this, &number, lines, today](workorders::frmWOEdit& w) {
            number = std::stoi(w.workorder_number.Text());
            lines(w);
            CloseOnAccountAndPrint(w, today);
        });
        main.mnuWorkorders.Click();
        return number;
    }

    // Workorders: an order already open, found by its number, finished by `lines` and closed
    // ON ACCT today as above.
    void OpenOrderOnAccount(frmMain& main, int32_t number, const std::string& today,
                            const std::function<void(workorders::frmWOEdit&)>& lines) {
        ui_.ExpectModal<workorders::frmWOList>("frmWOList", [number](workorders::frmWOList& f) {
            User::Retype(f.txtWO, basic::Format(number, "000000"));
            EXPECT_EQ(f.DataGrid1.RowCount(), 1);
            User::Click(f.btnWOListOk);
        });
        ui_.ExpectModal<workorders::frmWOEdit>("frmWOEdit", [this, lines, today](workorders::frmWOEdit& w) {
            EXPECT_EQ(w.status.Text(), "OPEN");
            lines(w);
            CloseOnAccountAndPrint(w, today);
        });
        main.mnuWorkorders.Click();
    }

    void CloseOnAccountAndPrint(workorders::frmWOEdit& w, const std::string& today) {
        CloseOnAccount(w, today);
        ui_.ExpectMsgBox("Would you like to print this ON ACCT workorder now?", ui::vbYes);
        ui_.ExpectModal<workorders::frmWOCopies>("frmWOCopies", [](workorders::frmWOCopies& f) {
            User::Retype(f.txtCopies, "1");
            User::Click(f.OKButton);
        });
        ui_.ExpectModal<workorders::frmWOList>("frmWOList",
                                               [](workorders::frmWOList& f) { User::Click(f.btnWOListCancel); });
    }

    void CloseOnAccount(workorders::frmWOEdit& w, const std::string& today) {
        ui_.ExpectModal<workorders::frmWOTotals>("frmWOTotals",
                                                 [](workorders::frmWOTotals& d) { User::Key(d, ui::vbKeyF10); });
        ui_.ExpectModal<workorders::frmWOStatus>("frmWOStatus", [today](workorders::frmWOStatus& d) {
            User::Click(d.optOnAccount);
            User::Retype(d.DateOnAcct, today);
            User::Key(d, ui::vbKeyF10);
        });
        ui_.ExpectModal<workorders::frmPaySplit10>("frmPaySplit10",
                                                   [](workorders::frmPaySplit10& d) { User::Key(d, ui::vbKeyF10); });
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
    }


    // F5: stocked parts from the part list.
    void StockPart(workorders::frmWOEdit& w, const std::string& part, const std::string& qty) {
        PickPart(part);
        SavePartDialog(qty);
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [](inventory::frmInvList& l) { User::Click(l.cmdClose); });
        User::Key(w, ui::vbKeyF5);
    }

    // F6: labor typed in.
    void TypedLabor(workorders::frmWOEdit& w, const std::string& mechanic, const std::string& hours,
                    const std::string& text) {
        ui_.ExpectModal<workorders::frmLabor>("frmLabor", [=](workorders::frmLabor& d) {
            for (int i = 0; i < d.EmpList.ListCount(); ++i)
                if (d.EmpList.List(i).starts_with(mechanic)) User::Pick(d.EmpList, i);
            User::Retype(d.Hours, hours);
            User::Type(d.txtDesc, text);
            User::Key(d, ui::vbKeyF10);
        });
        User::Key(w, ui::vbKeyF6);
    }

    // Ctrl+F7: the canned note.
    void CannedNote(workorders::frmWOEdit& w) {
        ui_.ExpectModal<settings::frmCanNoteList>("frmCanNoteList", [](settings::frmCanNoteList& f) {
            User::Pick(f.CanList, 0);
            User::Key(f, ui::vbKeyF10);
        });
        ui_.ExpectModal<workorders::frmNotes>("frmNotes", [](workorders::frmNotes& d) {
            EXPECT_EQ(basic::Trim(d.txtDesc.Text()), "CUSTOMER WAITS");
            User::Key(d, ui::vbKeyF10);
        });
        User::Key(w, ui::vbKeyF7, ui::vbCtrlMask);
    }

    // System > Re-Open Workorders: the paid order back to OPEN; then found in the list by
    // its number and closed as PAID again with the payment it holds.
    void ReopenAndCloseAgain(frmMain& main, int32_t number, const std::string& today) {
        const std::string typed = std::to_string(number);
        ui_.ExpectModal<settings::frmReOpen>("frmReOpen", [typed](settings::frmReOpen& f) {
            User::Type(f.txtNumber, typed);
            User::Key(f, ui::vbKeyF10);
        });
        ui_.ExpectModal<settings::frmReOpenWO>("frmReOpenWO", [](settings::frmReOpenWO& f) {
            EXPECT_EQ(f.status.Text(), "PAID");
            User::Click(f.optOpen);
            User::Click(f.cmdOK);
        });
        ui_.ExpectMsgBox("Workorder has been resurrected.", ui::vbOK);
        ui_.ExpectModal<settings::frmReOpen>("frmReOpen", [](settings::frmReOpen& f) { User::CloseBox(f); });
        main.mnuSystemReopenWorkorders.Click();

        ui_.ExpectModal<workorders::frmWOList>("frmWOList", [number](workorders::frmWOList& f) {
            User::Retype(f.txtWO, basic::Format(number, "000000"));
            EXPECT_EQ(f.DataGrid1.RowCount(), 1);
            User::Click(f.btnWOListOk);
        });
        ui_.ExpectModal<workorders::frmWOEdit>("frmWOEdit", [this, today](workorders::frmWOEdit& w) {
            EXPECT_EQ(w.status.Text(), "OPEN");
            ui_.ExpectModal<workorders::frmWOTotals>("frmWOTotals",
                                                     [](workorders::frmWOTotals& d) { User::Key(d, ui::vbKeyF10); });
            ui_.ExpectModal<workorders::frmWOStatus>("frmWOStatus", [today](workorders::frmWOStatus& d) {
                User::Click(d.optPaid);
                User::Retype(d.DatePaid, today);
                User::Key(d, ui::vbKeyF10);
            });
            ui_.ExpectModal<workorders::frmPayMethod>("frmPayMethod", [](workorders::frmPayMethod& d) {
                User::Pick(d.PayMeth, WorkOrders::PayMethodSplit);
                User::Click(d.cmdOK);
            });
            ui_.ExpectModal<workorders::frmPaySplit10>("frmPaySplit10",
                                                       [](workorders::frmPaySplit10& d) { User::Key(d, ui::vbKeyF10); });
            User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
            ui_.ExpectMsgBox("Would you like to print this PAID workorder now?", ui::vbNo);
            ui_.ExpectModal<workorders::frmWOList>("frmWOList",
                                                   [](workorders::frmWOList& f) { User::Click(f.btnWOListCancel); });
        });
        main.mnuWorkorders.Click();
    }

    // ---- Receivables -----------------------------------------------------------------------

    static std::vector<std::string> Lines(const ui::ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
        return lines;
    }

    // Apply Workorder Payments: the customer, the order's line and the amount; the log
    // stays unprinted. Returns the log.
    std::vector<std::string> ApplyPayment(frmMain& main, const std::string& customer, int32_t order,
                                          const std::string& amount) {
        std::vector<std::string> log;
        ui_.ExpectModal<receivables::frmApplyPayments>("frmApplyPayments", [&, this](receivables::frmApplyPayments& f) {
            for (int i = 0; i < f.Combo1.ListCount(); ++i)
                if (f.Combo1.List(i) == customer) User::Pick(f.Combo1, i);
            for (int i = 0; i < f.List1.ListCount(); ++i)
                if (f.List1.List(i).starts_with(basic::Format(order, "000000"))) User::Pick(f.List1, i);
            User::Retype(f.txtAmount, amount);
            User::Click(f.cmdApply);
            log = Lines(f.List2);
            if (f.List2.ListCount() > 0) ui_.ExpectMsgBox(ui::vbNo);
            User::Click(f.cmdClose);
        });
        main.mnuReportsRcvApplyWOPayments.Click();
        return log;
    }

    // Generate Late Charges at 20 net days, applied and printed.
    std::vector<std::string> LateCharges(frmMain& main) {
        std::vector<std::string> lines;
        ui_.ExpectModal<receivables::frmLate>("frmLate", [&, this](receivables::frmLate& f) {
            User::Retype(f.txtNetDays, "20");
            User::Click(f.cmdView);
            lines = Lines(f.List1);
            ui_.ExpectMsgBox("This action can not be easily undone.\r\n\r\nAre you sure you wish to continue?",
                             ui::vbYes);
            User::Click(f.cmdApply);
            User::Key(f, ui::vbKeyEscape);
        });
        main.mnuReportsRcvGenerateLateCharges.Click();
        return lines;
    }

    // Statements of every customer listed for the month, printed.
    void Statements(frmMain& main) {
        ui_.ExpectModal<receivables::frmVavozStatements>("frmVavozStatements",
                                                         [](receivables::frmVavozStatements& f) {
                                                             User::Retype(f.txtDate1, DayText(12, 1));
                                                             User::Retype(f.txtDate2, DayText(12, 31));
                                                             User::Click(f.cmdUpdate);
                                                             User::Key(f, 'A', ui::vbCtrlMask);
                                                             User::Retype(f.txtDate3, "01/20/2027");
                                                             User::Key(f, ui::vbKeyF5);
                                                             User::Key(f, ui::vbKeyEscape);
                                                         });
        main.mnuReportsRcvVavozStatements.Click();
    }

    // The ageing and the transaction report of the month, each shown and printed.
    std::pair<std::vector<std::string>, std::vector<std::string>> ReceivablesReports(frmMain& main) {
        std::vector<std::string> ageing, trans;
        ui_.ExpectModal<receivables::frmAgeing>("frmAgeing", [&](receivables::frmAgeing& f) {
            ageing = Lines(f.List1);
            User::Key(f, ui::vbKeyF5);
            User::Key(f, ui::vbKeyEscape);
        });
        main.mnuReportsRcvAgeingReport.Click();
        ui_.ExpectModal<receivables::frmTransRpt>("frmTransRpt", [&](receivables::frmTransRpt& f) {
            User::Retype(f.txtDate1, DayText(12, 1));
            User::Retype(f.txtDate2, DayText(12, 31));
            User::Click(f.cmdUpdate);
            trans = Lines(f.List1);
            User::Key(f, ui::vbKeyF5);
            User::Key(f, ui::vbKeyEscape);
        });
        main.mnuReportsRcvTransactionReport.Click();
        return {ageing, trans};
    }

    // ---- Payroll ----------------------------------------------------------------------------

    // Record Payroll: each employee on `date`, `hours` for the hourly one; every stub printed.
    void RecordPayroll(frmMain& main, const std::string& date, const std::string& hours) {
        ExpectPassword(PayrollPassword);
        ui_.ExpectModal<payroll::frmRecPayroll>("frmRecPayroll", [this, date, hours](payroll::frmRecPayroll& w) {
            for (const char* who : {"SMITH", "BAKER"}) {
                for (int k = 0; k < w.EmpList.ListCount(); ++k)
                    if (w.EmpList.List(k).starts_with(who)) User::Pick(w.EmpList, k);
                User::Focus(w.PayrollDate);
                User::Type(w.PayrollDate, date);
                User::Key(w, ui::vbKeyReturn);
                if (w.PayrollType.Text() == "Hourly") {
                    User::Type(w.HoursWorked, hours);
                    User::Key(w, ui::vbKeyReturn);
                }
                ui_.ExpectMsgBox("Print Payroll Stub?", ui::vbYes);
                User::Key(w, ui::vbKeyF10);
            }
            User::Key(w, ui::vbKeyEscape);
        });
        main.mnuPRRecordPayroll.Click();
    }

    // The payroll and the mechanic detail reports of the month, printed from their dialog.
    void PayrollReports(frmMain& main) {
        for (ui::Menu* command : {&main.mnuPRPayrollReport, &main.mnuPRMechanicDetail}) {
            ExpectPassword(PayrollPassword);
            ui_.ExpectModal<payroll::frmMechDetail>("frmMechDetail", [](payroll::frmMechDetail& w) {
                User::Retype(w.DateStart, DayText(12, 1));
                User::Retype(w.DateStop, DayText(12, 31));
                User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
            });
            ui_.ExpectModal<payroll::frmMechDetail>("frmMechDetail",
                                                    [](payroll::frmMechDetail& w) { User::Key(w, ui::vbKeyEscape); });
            command->Click();
        }
    }

    // The W-2 copies for every employee and the W-3, for 2026.
    void WageStatements(frmMain& main) {
        ExpectPassword(PayrollPassword);
        ui_.ExpectModal<payroll::frmW2>("frmW2", [this](payroll::frmW2& w) {
            User::Retype(w.txtYear, "2026");
            User::Pick(w.comboEmp, 0);   // all active employees
            User::Click(w.optForm[3]);   // copy B
            printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
            User::Click(w.cmdPrint);
            EXPECT_EQ(w.lblDatePrinted[3].Caption, DayText(12, 31));
            User::Key(w, ui::vbKeyEscape);
        });
        main.mnuPRPrintW2Forms.Click();
        ExpectPassword(PayrollPassword);
        ui_.ExpectModal<payroll::frmW3>("frmW3", [this](payroll::frmW3& w) {
            User::Retype(w.txtYear, "2026");
            User::Retype(w.txtContact, "ANN BAKER");
            printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
            User::Click(w.cmdPrint);
            User::Key(w, ui::vbKeyEscape);
        });
        main.mnuPRPrintW3Form.Click();
    }

    // ---- Inventory and labels ----------------------------------------------------------------

    // The clerk lets the part list finish its load after the start ("try later").
    void WaitForInventory() {
        for (int tick = 0; tick < 500 && !Inventory::InvList.InvLoaded; ++tick) ui_.Advance(10);
        EXPECT_TRUE(Inventory::InvList.InvLoaded);
    }

    // A new order from the vendor, its lines pulled from the reorder report; received in
    // full a day later. Returns the reorder report's lines.
    std::vector<std::string> ReorderIntoPurchaseOrder(frmMain& main) {
        WaitForInventory();
        std::vector<std::string> report;
        ExpectNewPurchaseOrder("", "0");
        ui_.ExpectModal<purchasing::frmPOEdit>("frmPOEdit", [this, &report](purchasing::frmPOEdit& f) {
            ui_.ExpectModal("frmInvReorder", [&report](ui::Form& picker) {
                User::Key(picker, ui::vbKeyF10);
                auto& r = dynamic_cast<inventory::frmInvReorder&>(picker);
                for (int i = 1; i <= r.ListView1.ItemCount(); ++i) {
                    const ui::ListItem& item = r.ListView1.Items(i);
                    std::string row = item.Text;
                    for (size_t k = 0; k < item.SubItems.size(); ++k) row += "|" + basic::Trim(item.SubItems[k]);
                    report.push_back(row);
                }
                User::Key(picker, ui::vbKeyF8, ui::vbCtrlMask);
            });
            User::Key(f, ui::vbKeyF8, ui::vbCtrlMask);
            User::Key(f, ui::vbKeyF10);
            ui_.ExpectModal<purchasing::frmPOList>("frmPOList", [](purchasing::frmPOList& l) { User::Click(l.cmdClose); });
        });
        main.mnuPurchaseOrders.Click();
        return report;
    }

    void ReceiveOrder(frmMain& main, const std::string& part, const std::string& qty) {
        ui_.ExpectModal<purchasing::frmPOList>("frmPOList", [](purchasing::frmPOList& l) { User::Click(l.cmdSelect); });
        ui_.ExpectModal<purchasing::frmPOEdit>("frmPOEdit", [this, part, qty](purchasing::frmPOEdit& e) {
            ExpectPoPartLine(part, "0", qty);
            User::Key(e, ui::vbKeyF5);
            User::Key(e, ui::vbKeyF10);
            ui_.ExpectModal<purchasing::frmPOList>("frmPOList", [](purchasing::frmPOList& l) { User::Click(l.cmdClose); });
        });
        main.mnuPurchaseOrders.Click();
    }

    // Reports > Daily Sales at a shop trying the second report (enrolled as a test site for
    // the step): the month's days listed; returns the lines.
    std::vector<std::string> DailySalesTwo(frmMain& main) {
        DailySalesTestSites.push_back(main.Caption.substr(0, 18));
        std::vector<std::string> lines;
        ui_.ExpectMsgBox("Run new version of Daily Sales Report?", ui::vbYes);
        ui_.ExpectModal<receivables::frmDailySales2>("frmDailySales2", [&](receivables::frmDailySales2& f) {
            User::Retype(f.txtDateStart, DayText(12, 1));
            User::Retype(f.txtDateEnd, DayText(12, 31));
            User::Click(f.cmdUpdate);
            for (int i = 0; i < f.List1.ListCount(); ++i) lines.push_back(f.List1.List(i));
            User::Click(f.cmdCancel);
        });
        main.mnuReportsDailySales.Click();
        DailySalesTestSites.pop_back();
        return lines;
    }

    // The usage report of the month, shown; returns its lines.
    std::vector<std::string> UsageReport(frmMain& main) {
        WaitForInventory();
        std::vector<std::string> lines;
        ui_.ExpectModal<inventory::frmUsageReport>("frmUsageReport", [&](inventory::frmUsageReport& f) {
            User::Retype(f.DateStart, DayText(12, 1));
            User::Retype(f.DateStop, DayText(12, 31));
            User::Key(f, ui::vbKeyF10);
            lines = Lines(f.List1);
            User::Key(f, ui::vbKeyEscape);
        });
        main.mnuInventoryUsageReport.Click();
        return lines;
    }

    // Customer Mailing Labels: every customer's label printed and exported to CLabels.csv.
    void LabelsAndExport(frmMain& main) {
        ui_.ExpectModal<reports::frmCustLabels>("frmCustLabels", [this](reports::frmCustLabels& w) {
            User::ClickRow(w.DataGrid1, 0);
            User::ClickRow(w.DataGrid1, 1, ui::vbCtrlMask);
            ui_.ExpectModal<reports::frmLabelPos>("frmLabelPos",
                                                  [](reports::frmLabelPos& f) { User::Click(f.cmdOK); });
            User::Click(w.cmdPrint);
            ui_.ExpectMsgBox(ui::vbNo);   // no spreadsheet program started
            User::Click(w.cmdExport);
            User::Click(w.cmdCancel);
        });
        main.mnuCVMCustomerMailingLabels.Click();
    }

    // ---- Reading the files afterwards ------------------------------------------------------

    // The open index's orders by number.
    std::map<int32_t, WorkOrders::WoTagRec> OpenOrders() const {
        std::map<int32_t, WorkOrders::WoTagRec> out;
        const std::string index = ReadBytes(WorkOrders::OpenWoFileName);
        for (size_t off = 0; off + WorkOrders::WoTagRecLen <= index.size(); off += WorkOrders::WoTagRecLen) {
            const WorkOrders::WoTagRec tag = WorkOrders::DecodeWoTag(index.substr(off, WorkOrders::WoTagRecLen));
            if (tag.WorkorderNumber != 0) out[tag.WorkorderNumber] = tag;
        }
        return out;
    }
    std::vector<Payroll::PayrollRec> PayrollEntries() const {
        const std::string bytes = ReadBytes(Payroll::PayrollFileName);
        std::vector<Payroll::PayrollRec> v;
        for (size_t k = 0; k + 303 <= bytes.size(); k += 303) v.push_back(Payroll::DecodePayroll(bytes.substr(k, 303)));
        return v;
    }
    std::vector<EmployeeRec> Employees() const {
        const std::string bytes = ReadBytes(EmployeeFileName);
        std::vector<EmployeeRec> v;
        for (size_t k = 0; k + 199 <= bytes.size(); k += 199) v.push_back(DecodeEmployee(bytes.substr(k, 199)));
        return v;
    }

    // Stock, the receipt, the orders left open and on account, the paid order archived.
    void StockAndOrdersAgree(int32_t dana, int32_t lou, int32_t credit, int32_t lateOrder) {
        struct Stock { const char* part; int16_t inStock; size_t entries; };
        for (const Stock& c : {Stock{"OIL-1", 10, 2}, Stock{"PAD-2", 8, 1}, Stock{"KIT-3", -1, 1}}) {
            SCOPED_TRACE(c.part);
            EXPECT_EQ(Part(c.part).QtyInStock, c.inStock);
            Inventory::InvTagRec onFile;
            ASSERT_TRUE(Inventory::ReadInventoryTag(Inventory::FindInvTag(c.part), onFile));
            EXPECT_EQ(onFile.InStock, c.inStock);
            EXPECT_EQ(Usage(c.part).size(), c.entries);
        }
        std::vector<Inventory::RcvLogRec> receipts;
        Inventory::WalkReceiving(Part("OIL-1").RcvHead, [&](int32_t) {
            receipts.push_back(Inventory::CurrRcvRec);
            return true;
        });
        ASSERT_EQ(receipts.size(), 1u);
        EXPECT_EQ(receipts[0].QtyO, 9);
        EXPECT_EQ(receipts[0].QtyR, 9);
        EXPECT_EQ(receipts[0].Cost, 400);

        // Dana owes 271.65 less 100.00 and the late charge; Lou's credit waits as an open order.
        const auto open = OpenOrders();
        ASSERT_EQ(open.size(), 3u);
        ASSERT_TRUE(open.count(dana) && open.count(credit) && open.count(lateOrder));
        EXPECT_EQ(open.at(dana).Status, WorkOrders::StatusOnAcct);
        EXPECT_EQ(WorkOrders::GetWoBalance(open.at(dana)), 17165);
        EXPECT_EQ(open.at(dana).Totals.WorkorderTotal, 27165);
        EXPECT_EQ(open.at(lateOrder).Status, WorkOrders::StatusOnAcct);
        EXPECT_EQ(open.at(lateOrder).Totals.WorkorderTotal, 257);
        EXPECT_EQ(open.at(credit).Totals.WorkorderTotal, -1160);
        EXPECT_FALSE(open.count(lou));
        EXPECT_FALSE(Exists(WorkOrders::WoFileName(lou)));

        // Lou's order in the archive as PAID, its payment of 38.40 in its slot.
        const std::string tags = ReadBytes(WorkOrders::ArchiveTagFileName);
        int archived = 0;
        for (size_t off = 0; off + WorkOrders::ArchWoTagRecLen <= tags.size(); off += WorkOrders::ArchWoTagRecLen) {
            const WorkOrders::ArchWoTagRec tag = WorkOrders::DecodeArchWoTag(tags.substr(off, WorkOrders::ArchWoTagRecLen));
            if (tag.WorkorderNumber != lou) continue;
            ++archived;
            EXPECT_EQ(tag.Status, WorkOrders::StatusPaid);
            ASSERT_GE(tag.ArchiveOffset, 0);
            ASSERT_TRUE(WorkOrders::GetArchWo(lou, tag.ArchiveOffset));
            EXPECT_EQ(WorkOrders::CurrWo.Status, "PAID");
            EXPECT_EQ(WorkOrders::CurrWo.Totals.WorkorderTotal, 3840);
            // The first slot is the empty one the ON ACCT close left, dated that day.
            EXPECT_EQ(WorkOrders::CurrWo.Totals.SplitAmount[0], 0);
            EXPECT_EQ(WorkOrders::CurrWo.Totals.SplitDate[0], FileDay(12, 7));
            EXPECT_EQ(WorkOrders::CurrWo.Totals.SplitAmount[1], 3840);
            EXPECT_EQ(WorkOrders::CurrWo.Totals.SplitDate[1], FileDay(12, 21));
        }
        EXPECT_EQ(archived, 1);
    }

    // Joe's 40 and 44 hours at 20.00 (four at time and a half): 800.00 and 920.00; Ann's
    // 800.00 twice. FICA 6.2 % and Medicare 1.45 % of each; each chain newest first.
    void PayrollAgrees() {
        const std::vector<Payroll::PayrollRec> entries = PayrollEntries();
        ASSERT_EQ(entries.size(), 4u);
        struct Want { int32_t day, gross, fica, medicare, prev; const char* who; };
        const Want want[] = {{FileDay(12, 11), 80000, 4960, 1160, -1, "SMITH, JOE"},
                             {FileDay(12, 11), 80000, 4960, 1160, -1, "BAKER, ANN"},
                             {FileDay(12, 24), 92000, 5704, 1334, 0, "SMITH, JOE"},
                             {FileDay(12, 24), 80000, 4960, 1160, 303, "BAKER, ANN"}};
        const std::vector<EmployeeRec> people = Employees();
        ASSERT_EQ(people.size(), 2u);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const EmployeeRec& e = TrimNull(people[0].EmpName) == want[i].who ? people[0] : people[1];
            EXPECT_EQ(TrimNull(e.EmpName), want[i].who);
            EXPECT_EQ(entries[i].EmpNumber, e.EmpNumber);
            EXPECT_EQ(entries[i].PayrollDate, want[i].day);
            EXPECT_EQ(entries[i].GrossPay, want[i].gross);
            EXPECT_EQ(entries[i].FICA, want[i].fica);
            EXPECT_EQ(entries[i].Medicare, want[i].medicare);
            EXPECT_EQ(entries[i].PrevOffset, want[i].prev);
        }
        for (const EmployeeRec& e : people)
            EXPECT_EQ(e.LastPayrollOffset, TrimNull(e.EmpName) == "SMITH, JOE" ? 606 : 909);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

TEST_F(ShopMonthTest, AMonthThroughTheThreeProgramsLeavesFilesThatAgree) {
    frmMain* main = &Start();
    Settings(*main);
    const auto settled = Files();

    // The settings as the windows stored them.
    const SysRecord sys = DecodeSysRec(ReadBytes("ZRSYSTEM.DAT"));
    EXPECT_EQ(sys.company_name, MonthShop);
    EXPECT_EQ(sys.company_city, "DOVER");
    EXPECT_EQ(sys.shop_rate, 6000);
    EXPECT_EQ(sys.tax_rate, (std::array<int32_t, 4>{50000, 0, 50000, 50000}));
    EXPECT_EQ(sys.vavoz_late_charge_percent, 15000);
    EXPECT_EQ(sys.tax_record.fica_percent, 62000);
    EXPECT_EQ(sys.tax_record.medicare_percent, 14500);
    EXPECT_EQ(ReadBytes("disclaim.txt"), "ALL PARTS ARE WARRANTED FOR 90 DAYS.\r\n");
    EXPECT_EQ(ReadBytes("CHECKLST.TXT"), "[Brakes]\r\nFront pads\r\n[Tires]\r\nTread\r\n");
    EXPECT_EQ(ReadBytes("ZRPASSWD.DAT").substr(21 * PwdPayroll, 21),
              std::string(PayrollPassword) + std::string(21 - 6, '\0'));

    // The scheduler on the 2nd and the 3rd, on its own.
    Quit();
    On(12, 2);
    const int32_t firstEstimate = DecodeSysRec(ReadBytes("ZRSYSTEM.DAT")).next_estimate_number;
    ASSERT_TRUE(RunScheduler([this](scheduler::frmMain& w) { SchedulerFirstDay(w); }));
    const auto booked = SchedRows("SELECT EstimateNumber, Status, Comments FROM Estimates ORDER BY EstimateNumber");
    ASSERT_EQ(booked.size(), 2u);
    const int32_t estimate = std::stoi(booked[1]);
    EXPECT_EQ(booked[0], std::to_string(firstEstimate) + "|7|Rescheduled for 12/03/2026.");
    On(12, 3);
    const int32_t dana = DecodeSysRec(ReadBytes("ZRSYSTEM.DAT")).next_workorder_number;
    ASSERT_TRUE(RunScheduler([this, estimate, dana](scheduler::frmMain& w) { SchedulerSecondDay(w, estimate, dana); }));
    // Both estimates hold the whole job, Joe's: the rescheduled one keeps its lines beside the
    // new one, which is now Dana's order and completed.
    const std::string car = "|12/02/2026|2019| | |1FTFW1E50KFA00042|HSA 42|12/01/2026|48200| | ";
    EXPECT_EQ(SchedRows("SELECT * FROM Estimates"),
              (std::vector<std::string>{"1|12/02/2026|1|-1|0|0|Rescheduled for 12/03/2026.|7||" + car,
                                        "2|12/03/2026|1|-1|0|0|Workorder # " + basic::Format(dana, "000000") + "|3||" +
                                            car}));
    for (const char* n : {"1", "2"}) {
        const std::string e = n;
        EXPECT_EQ(SchedRows("SELECT * FROM Labors WHERE EstimateNumber = " + e),
                  std::vector<std::string>{e + "|1|REPLACE FRONT PADS\t\t\t\t\t\t\t|150|6000|9000|1"});
        EXPECT_EQ(SchedRows("SELECT * FROM Parts WHERE EstimateNumber = " + e + " ORDER BY PartNumber"),
                  (std::vector<std::string>{e + "|KIT-3|BRAKE SERVICE KIT|1|0|0|0|0",
                                            e + "|OIL-1|OIL FILTER|1|800|800|400|800",
                                            e + "|PAD-2|FRONT BRAKE PADS|2|4000|8000|2000|4000"}));
        EXPECT_EQ(SchedRows("SELECT * FROM Sublets WHERE EstimateNumber = " + e),
                  std::vector<std::string>{e + "|1|HARBOR GLASS                    |           |6000|8500|WINDSHIELD||||Yes"});
    }
    EXPECT_EQ(SchedRows("SELECT * FROM StandardHours"), std::vector<std::string>{"1|0|8|8|8|8|8|4|10"});
    EXPECT_EQ(SchedRows("SELECT * FROM SpecialDays"), std::vector<std::string>{"12/25/2026|0|Christmas"});

    // Dana's order from her estimate gets the canned note and goes on her account on the
    // 3rd; Lou's oil filter and half an hour on the 7th.
    main = &Start();
    printers_.Printed.clear();
    OpenOrderOnAccount(*main, dana, DayText(12, 3), [this](workorders::frmWOEdit& w) { CannedNote(w); });
    ASSERT_EQ(printers_.Printed.size(), 1u);
    main = &NextDay(12, 7);
    const int32_t lou = OrderOnAccount(*main, "LANE", DayText(12, 7), [this](workorders::frmWOEdit& w) {
        StockPart(w, "OIL-1", "1");
        TypedLabor(w, "BAKER", "0.5", "change oil");
    });
    EXPECT_EQ(lou, dana + 1);
    // Labor 90.00; parts 80.00 (two pads) and 8.00; sublet 85.00; 5 % on 173.00: 8.65.
    const std::string danaPrint = AllText(printers_.Printed[0]);
    EXPECT_NE(danaPrint.find("     90.00       88.00       85.00        0.00        8.65        271.65        271.65"),
              std::string::npos)
        << danaPrint;

    // Dana pays 100.00 on the 14th; Lou 50.00 on the 21st, 11.60 more than owed.
    main = &NextDay(12, 14);
    const auto danaLog = ApplyPayment(*main, "DRIVER,DANA", dana, "100");
    main = &NextDay(12, 21);
    const int32_t credit = lou + 1;
    const auto louLog = ApplyPayment(*main, "LANE,LOU", lou, "50");
    EXPECT_NE(std::find(louLog.begin(), louLog.end(), "    New Workorder # : " + basic::Format(credit, "000000")),
              louLog.end())
        << ::testing::PrintToString(louLog);

    // The month's end: 1.5 % on Dana's 171.65, past due since the 23rd: 2.57.
    main = &NextDay(12, 31);
    printers_.Printed.clear();
    const auto late = LateCharges(*main);
    const int32_t lateOrder = credit + 1;
    Statements(*main);
    const auto [ageing, trans] = ReceivablesReports(*main);
    EXPECT_EQ(late, (std::vector<std::string>{"", "DRIVER,DANA               6035550142  ",
                                              "W.O.#  W.O. Date  Due Date    Current    Late",
                                              "000001 12/03/2026 12/23/2026   171.65    2.57",
                                              "                  Total Late   171.65    2.57"}));
    // Lou's credit stays an open order of its own, outside the receivables.
    EXPECT_EQ(ageing, (std::vector<std::string>{
                          "", "DRIVER,DANA               6035550142  ",
                          "W.O.#  W.O. Date  Due Date    Current    1-30   31-60   61-90 Over 90    Days",
                          "000001 12/03/2026 01/02/2027   171.65                                        ",
                          "000004 12/31/2026 01/30/2027     2.57                                        ",
                          "                  Totals       174.22    0.00    0.00    0.00    0.00   Total:   174.22", "",
                          "            Grand Totals       174.22    0.00    0.00    0.00    0.00   Total:   174.22"}));
    EXPECT_EQ(trans, (std::vector<std::string>{
                         " WO #    Action    Date    Customer                           Billed        Tax       Paid",
                         "000001 A Billed 12/03/2026 DRIVER,DANA                        271.65       8.65           ",
                         "000001 A Paid   12/14/2026 DRIVER,DANA                                              100.00",
                         "000002 P Billed 12/07/2026 LANE,LOU                            38.40       0.40           ",
                         "000002 P Paid   12/21/2026 LANE,LOU                                                  38.40",
                         "000004 A Billed 12/31/2026 DRIVER,DANA                          2.57       0.00           ",
                         "Totals                                                        312.62       9.05     138.40"}));
    // The late order printed unasked, Dana's statement (Lou owes nothing), the two reports.
    std::vector<std::string> titles;
    for (const print::Document& d : printers_.Printed) titles.push_back(d.Title);
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[0], "Workorder " + std::to_string(lateOrder));
    const std::string statement = AllText(printers_.Printed[1]);
    EXPECT_NE(statement.find("DANA DRIVER"), std::string::npos) << statement;
    EXPECT_NE(statement.find("174.22"), std::string::npos) << statement;

    // Payroll on the 11th and the 24th: Joe 40 and then 44 hours at 20.00; Ann's 800.00.
    main = &NextDay(12, 11);
    printers_.Printed.clear();
    RecordPayroll(*main, DayText(12, 11), "40");
    main = &NextDay(12, 24);
    RecordPayroll(*main, DayText(12, 24), "44");
    EXPECT_EQ(printers_.Printed.size(), 4u);   // the stubs
    main = &NextDay(12, 31);
    printers_.Printed.clear();
    PayrollReports(*main);
    WageStatements(*main);
    // The payroll and mechanic reports, the W-2 copies B and the W-3: the year's wages,
    // FICA and Medicare of each (Joe 1720.00, 106.64, 24.94; Ann 1600.00, 99.20, 23.20) and
    // their sums on the W-3.
    ASSERT_EQ(printers_.Printed.size(), 4u);
    const std::string w2 = AllText(printers_.Printed[2]), w3 = AllText(printers_.Printed[3]);
    for (const char* box : {"1720.00", "106.64", "24.94", "1600.00", "99.20", "23.20"})
        EXPECT_NE(w2.find(box), std::string::npos) << box << "\n" << w2;
    for (const char* box : {"3320.00", "205.84", "48.14"}) EXPECT_NE(w3.find(box), std::string::npos) << box << "\n" << w3;
    const auto stamped = payroll::DecodeW2HistFile(ReadBytes(payroll::W2HistFileName), 0);
    ASSERT_FALSE(stamped.empty());
    EXPECT_EQ(stamped.back().EmpNum, payroll::W2AllEmployees);
    EXPECT_EQ(stamped.back().TaxYear, 2026);
    EXPECT_EQ(stamped.back().Date[3], FileDay(12, 31));

    // The filters: three in stock, two sold; the reorder report asks for nine more to the
    // ideal ten, received in full.
    main = &NextDay(12, 28);
    const auto reorder = ReorderIntoPurchaseOrder(*main);
    EXPECT_EQ(reorder, (std::vector<std::string>{"OIL-1|OIL FILTER||4.00|5|10|1|0|9"}));
    main = &NextDay(12, 29);
    ReceiveOrder(*main, "OIL-1", "9");
    main = &NextDay(12, 31);
    // The month's usage: the kit once, its two pads, two filters; each at its unit figures
    // times the quantity. The kit came over from the estimate, which carries it at no cost.
    const auto usage = UsageReport(*main);
    const auto yearRow = [&](const std::string& part) {
        const auto at = std::find_if(usage.begin(), usage.end(), [&](const std::string& l) { return l.starts_with(part); });
        return at != usage.end() && usage.end() - at > 2 ? *(at + 2) : std::string("no usage of " + part);
    };
    const std::string year = "2026" + std::string(60, ' ');
    EXPECT_EQ(yearRow("KIT-3 "), year + "1      1     0.00     0.00     0.00     0.00");
    EXPECT_EQ(yearRow("OIL-1 "), year + "2      2     8.00    16.00     4.00     8.00");
    EXPECT_EQ(yearRow("PAD-2 "), year + "2      2    40.00    80.00    20.00    40.00");
    EXPECT_EQ(yearRow("Grand Totals"), year + "5      5    48.00    96.00     9.60    19.20");
    printers_.Printed.clear();
    printers_.Previewed.clear();
    LabelsAndExport(*main);
    ASSERT_EQ(printers_.Previewed.size() + printers_.Printed.size(), 1u);
    EXPECT_EQ(ReadBytes("CLabels.csv"),
              "\"Firstname\",\"Lastname\",\"Spouse\",\"SpouseLast\",\"Address\",\"City\",\"State\",\"Zip\","
              "\"HomePhone\",\"WorkPhone\",\"OtherPhone\",\"Email\"\r\n"
              "\"DANA\",\"DRIVER\",\"\",\"                     \",\"4 MILL ROAD\",\"DOVER\",\"NH\",\"\",\"6035550142\","
              "\"\",\"\",\"\"\r\n"
              "\"LOU\",\"LANE\",\"\",\"                     \",\"9 BAY STREET\",\"DOVER\",\"NH\",\"\",\"6035550177\","
              "\"\",\"\",\"\"\r\n");

    // The second daily sales report over the month: Lou's order as paid on the 31st (half an
    // hour, 10.00 of Ann's cost, the filter at 4.00; 0.40 tax; 24.00 profit), Dana's on account
    // (costs 30.00, 44.00, 60.00; 271.65 less 8.65 tax and the costs: 129.00) and her 100.00
    // check, which carries 8.65 / 271.65 of itself as tax.
    const auto sales = DailySalesTwo(*main);
    const auto has = [&sales](const std::string& line) {
        return std::find(sales.begin(), sales.end(), line) != sales.end();
    };
    EXPECT_TRUE(has("12/31/2026 000002 P      10.00       4.00       0.00      30.00       8.00       0.00       0.00"
                    "      0.40       0.00      38.40      38.40      24.00  "));
    EXPECT_TRUE(has("12/03/2026 000001 A      30.00      44.00      60.00      90.00      88.00      85.00       0.00"
                    "      0.00       0.00       0.00     271.65     129.00  P"));
    EXPECT_TRUE(has("12/14/2026 000001 A        .          .          .          .          .          .          ."
                    "        3.18        .       100.00        .          .    P"));
    EXPECT_TRUE(has("     Check                100.00      [Tax :         3.18]"));

    // Lou's paid order re-opened and closed as paid again: archived once more, same total.
    ReopenAndCloseAgain(*main, lou, DayText(12, 31));

    const auto after = Files();
    StockAndOrdersAgree(dana, lou, credit, lateOrder);
    PayrollAgrees();

    // XVTools at the month's end: every rebuild finds the files as they are.
    Quit();
    const auto closed = Files();
    std::vector<std::string> said;
    EXPECT_TRUE(RunTools(said));
    // The tag rebuild puts its placeholder part in front of the month's tags, which it
    // writes again as they were; the pointer repair then finds every pointer right and
    // only the placeholder without a part of its own; the payroll chains need nothing.
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Complete!\r\rInventory records = 3\rTag records = 4\rDuplicates = 0\r\r"
                        "Inventory Tag Version = 1",
                        "Part 000-000-000 not found!",
                        "Updated 0 tag records.\rUpdate not needed for 3 records.\rFound 0 deleted records.\r"
                        "Could not update 1 bad records.",
                        "Emp. Records = 2\r\nEmp. Updates = 0\r\nEmp. Errors = 0\r\n\r\nP/R Records = 4\r\n"
                        "P/R Updates = 0\r\n",
                        "Done.",
                        // Compared with the copy: the placeholder is all that is new.
                        "||000-000-000|0|--NOT A PART--",
                        // Dana's hour and a half of Joe's time at $20, the same in index and file;
                        // the credit and the late charge carry no labour.
                        "000001 DRIVER,DANA                30.00      30.00 ",
                        "000003 LANE,LOU                    0.00       0.00 No Cost Info",
                        "000004 DRIVER,DANA                 0.00       0.00 No Cost Info"}));
    const auto rebuilt = Files();
    EXPECT_EQ(Changed(closed, rebuilt), (std::set<std::string>{"XVc31001.LOG", "ZRINVTAG.DAT", "ZROPENWO.DAT"}));
    const std::string placeholder = std::string("000-000-000") + '\0' + std::string(9, ' ') + "--NOT A PART--" +
                                    '\0' + std::string(24, ' ') + std::string(68, '\0');
    EXPECT_EQ(rebuilt.at("ZRINVTAG.DAT"), placeholder + closed.at("ZRINVTAG.DAT"));
    // The open-order index: the same entries, the slots of the archived orders left out.
    std::string entries;
    const std::string& index = closed.at("ZROPENWO.DAT");
    for (size_t at = 0; at + WorkOrders::WoTagRecLen <= index.size(); at += WorkOrders::WoTagRecLen)
        if (index.compare(at, 4, std::string(4, '\0')) != 0) entries += index.substr(at, WorkOrders::WoTagRecLen);
    EXPECT_EQ(index.size(), 5 * WorkOrders::WoTagRecLen);
    EXPECT_EQ(rebuilt.at("ZROPENWO.DAT"), entries);
    EXPECT_EQ(entries.size(), 3 * WorkOrders::WoTagRecLen);

    // What the month wrote; the settings, the customers, the canned lists, the kits and the
    // vendors stay byte for byte as the first day left them.
    EXPECT_EQ(Changed(settled, after),
              (std::set<std::string>{"AUc010.$$$ (removed)", "AUc310.$$$", "CLabels.csv", "I0000001.pvn", "Quorlix.ini",
                                     "Quorlix.mdb", "W0000001.pvn", "W0000003.pvn", "W0000004.pvn",
                                     "XVSched.ini", "XVSched.mdb", "XVc01000.LOG (removed)", "XVc31000.LOG", "ZREMPLOY.DAT", "ZRINCTAG.DAT",
                                     "ZRINVENT.DAT", "ZRINVENT.MOV", "ZRINVOIC.DAT", "ZRINVTAG.DAT", "ZROPENPO.DAT",
                                     "ZROPENWO.DAT", "ZRPAYROL.DAT", "ZRPURTAG.DAT", "ZRRCVLOG.DAT", "ZRSYSTEM.DAT",
                                     "ZRUSEHST.DAT", "ZRVEHICL.DAT", "ZRW2HIST.DAT"}));
}

} // namespace
} // namespace shell::test
