// customers/frmMakeModel_test.cpp -- adding and deleting makes and models through the window.
#include "customers/frmMakeModel.h"

#include "customers/CustomersTestFixture.h"
#include "common/LookupLists.h"
#include "common/MakesModels.h"

namespace customers::test {
namespace {

using ui::User;

// Drives the makes-and-models window through scripted operator actions and checks the lists, the
// messages, the handed-back pair and the stored tables. SetUp stores three makes and one model,
// and each test passes Run a script that works on the open window and closes it. Tests that change
// or try to change the data then call common::LoadMakes, so the final checks see what was stored
// and not what the window displayed.
class MakeModelTest : public CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        // BRAVO is added before ALPHA so that a list in alphabetical order differs from the order
        // of entry. ALPHA must exist before its model is added.
        common::AddMake("BRAVO");
        common::AddMake("ALPHA");
        common::AddModel("ALPHA", "A1");
        common::AddMake("CHARLIE");
    }
    // Shows the window with the operator's script, which must close it.
    void Run(std::function<void(frmMakeModel&)> script) {
        // The script has to be registered first, because the modal Show does not return until the
        // window is closed.
        ui_.ExpectModal<frmMakeModel>("frmMakeModel", script);
        f.Show(ui::vbModal);
    }
    static std::vector<std::string> Items(const ui::ListBox& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
        return v;
    }
    // Lives as long as the test, so the Out fields can be read after Run returns.
    frmMakeModel f;
};

TEST_F(MakeModelTest, OpensOnTheCallersPairOrTheFirstMake) {
    // The spaces check that Form_Load trims the caller's text before looking for it.
    f.InMake = " ALPHA ";
    f.InModel = "A1";
    Run([](frmMakeModel& w) {
        EXPECT_EQ(w.txtMake.Text(), "ALPHA");
        EXPECT_EQ(w.txtModel.Text(), "A1");
        EXPECT_TRUE(w.cmdDelModel.Enabled);
        EXPECT_FALSE(w.cmdDelMake.Enabled);     // it has a model
        User::Click(w.cmdClose);
    });
    EXPECT_EQ(f.OutMake, "ALPHA");
    EXPECT_EQ(f.OutModel, "A1");
    f.Unload();
    frmMakeModel g;
    // A make that is not on file falls back to the first in the list.
    g.InMake = "NONE";
    ui_.ExpectModal<frmMakeModel>("frmMakeModel", [](frmMakeModel& w) {
        EXPECT_EQ(w.txtMake.Text(), "ALPHA");   // the first alphabetically
        User::CloseBox(w);
    });
    g.Show(ui::vbModal);
    EXPECT_EQ(g.OutMake, "");                   // the frame hands back nothing
    g.Unload();
    ui_.ExpectModal<frmMakeModel>("frmMakeModel", [](frmMakeModel& w) { User::Key(w, ui::vbKeyEscape); });
    g.Show(ui::vbModal);
    EXPECT_FALSE(g.Visible());                  // Esc leaves as the close box does
    EXPECT_EQ(g.OutMake, "");
}

TEST_F(MakeModelTest, AddingRefusesBlanksDuplicatesAndUnknownMakes) {
    Run([this](frmMakeModel& w) {
        // The button is held as a pointer to member, so one table can drive both add buttons.
        struct Case { const char* make; const char* model; ui::CommandButton frmMakeModel::*button; const char* message; };
        // Each case passes the checks before its own: "DELTA" is not blank, so it reaches the test
        // for an unknown make, and "ALPHA" with "A1" gets as far as the duplicate test.
        const Case cases[] = {
            {"", "", &frmMakeModel::cmdAddMake, "Can not add a blank Make"},
            {"BRAVO", "", &frmMakeModel::cmdAddMake, "BRAVO is already a known Make - can not add again."},
            {"", "X", &frmMakeModel::cmdAddModel, "Can not add a Model to a blank Make."},
            {"DELTA", "X", &frmMakeModel::cmdAddModel, "Make is invalid; can not add Model."},
            {"ALPHA", "", &frmMakeModel::cmdAddModel, "Can not add a blank Model."},
            {"ALPHA", "A1", &frmMakeModel::cmdAddModel, "Make and Model already exists; Can not add."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            w.txtMake.SetText(c.make);
            w.txtModel.SetText(c.model);
            ui_.ExpectMsgBox(c.message, ui::vbOK);
            User::Click(w.*c.button);
        }
        User::Click(w.cmdClose);
    });
    common::LoadMakes();
    // Three makes and one model, exactly what SetUp stored, so none of the refused additions
    // reached the file.
    EXPECT_EQ(common::MakeTable.size(), 3u);
    EXPECT_EQ(common::ModelTable.size(), 1u);
}

TEST_F(MakeModelTest, AModelGoesUnderTheTypedMake) {
    Run([](frmMakeModel& w) {
        User::Pick(w.listMakes, 1);             // BRAVO selected
        // The typed make differs from the selected BRAVO, so the add has to move the selection to
        // ALPHA. The lower case checks that the boxes turn entries into capitals.
        User::Retype(w.txtMake, "alpha");
        User::Retype(w.txtModel, "x100");
        User::Click(w.cmdAddModel);
        EXPECT_EQ(w.listMakes.List(w.listMakes.ListIndex()), "ALPHA");
        EXPECT_EQ(w.listModels.List(w.listModels.ListIndex()), "X100");
        User::Retype(w.txtMake, "DELTA");
        User::Click(w.cmdAddMake);
        EXPECT_EQ(Items(w.listMakes), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
        // DELTA is new and has no models, which is also why its delete button is enabled.
        EXPECT_EQ(w.listModels.ListCount(), 0);
        EXPECT_TRUE(w.cmdDelMake.Enabled);
        User::Click(w.cmdClose);
    });
    common::LoadMakes();
    ASSERT_EQ(common::ModelTable.size(), 2u);
    EXPECT_EQ(common::ModelTable[0].MakeName, "ALPHA");
    EXPECT_EQ(common::ModelTable[0].ModelName, "X100");   // the new model heads the chain
}

TEST_F(MakeModelTest, AMakeGoesOnlyOnceItsModelsAreGone) {
    Run([this](frmMakeModel& w) {
        // The handlers are called directly here, since cmdDelMake is disabled while ALPHA, the
        // make selected on opening, still has a model.
        w.txtMake.SetText("ALPHA");
        ui_.ExpectMsgBox("Must delete all associated Models before deleting Make.", ui::vbOK);
        w.cmdDelMake_Click();
        w.txtModel.SetText("A1");
        ui_.ExpectMsgBox("Are you sure you wish to delete\r\n\r\nMake: ALPHA\r\nModel: A1?\r\n\r\n"
                         "This action can not be undone.",
                         ui::vbYes);
        w.cmdDelModel_Click();
        EXPECT_EQ(w.listModels.ListCount(), 0);
        EXPECT_EQ(w.txtModel.Text(), "");
        ui_.ExpectMsgBox("Are you sure you wish to delete\r\nMake: ALPHA?\r\n\r\nThis action can not be undone.",
                         ui::vbYes);
        w.cmdDelMake_Click();
        EXPECT_EQ(Items(w.listMakes), (std::vector<std::string>{"BRAVO", "CHARLIE"}));
        // ALPHA was at position 0, and BRAVO has moved into it.
        EXPECT_EQ(w.txtMake.Text(), "BRAVO");   // the make that followed
        w.txtMake.SetText("CHARLIE");
        ui_.ExpectMsgBox(ui::vbYes);
        // CHARLIE was at position 1 and one make remains, so position 1 no longer exists. InMake
        // is blank, so FillMakes selects nothing either.
        w.cmdDelMake_Click();                   // the last make: nothing selected after it
        EXPECT_EQ(w.listMakes.ListIndex(), -1);
        w.txtMake.SetText("ZULU");
        ui_.ExpectMsgBox("Invalid Make specified - can not delete.", ui::vbOK);
        w.cmdDelMake_Click();
        EXPECT_EQ(ui_.Messages().back().Title, "Delete Make");
        User::Click(w.cmdClose);
    });
    common::LoadMakes();
    ASSERT_EQ(common::MakeTable.size(), 1u);
    EXPECT_EQ(common::MakeTable[0].Name, "BRAVO");
    EXPECT_TRUE(common::ModelTable.empty());
}

} // namespace
} // namespace customers::test
