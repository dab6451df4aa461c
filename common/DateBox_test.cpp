// Tests of the date entry box: dates typed key by key as a clerk types them.
#include "common/DateBox.h"

#include "platform/basic/Dates.h"
#include "platform/ui/User.h"
#include "common/EnvTestSupport.h"

namespace common::test {
namespace {

class frmDates : public ui::Form {
public:
    ui::TextBox txtStart{this, "txtStart"};
    ui::TextBox txtOther{this, "txtOther"};
    DateBox start{txtStart, "Start", "frmDates"};
    frmDates() : ui::Form("frmDates") {
        Move(0, 0, 6000, 3000);
        start.Wire(&txtOther, {});
    }
};

class DateBoxTest : public EnvTest {};

// The forms a clerk types, and texts that are no date: these are refused with the box's
// message, never read as some other day.
struct TypedCase {
    const char* typed;
    const char* shown;   // the box after Check; nullptr: refused
};
const TypedCase kTyped[] = {
    {"12/21/2026", "12/21/2026"}, {"1/5/2027", "01/05/2027"}, {"01/05/2027", "01/05/2027"},
    {"1/5/27", "01/05/2027"},     {"2/3/99", "02/03/1999"},   {"12212026", "12/21/2026"},
    {"122126", "12/21/2026"},     {" 1-5-2027 ", "01/05/2027"},
    {"13/45/2026", nullptr},      {"2/30/2026", nullptr},     {"1221", nullptr},
    {"1221202", nullptr},         {"122120266", nullptr},     {"12/21/2O26", nullptr},
};

TEST_F(DateBoxTest, ADateTypedKeyByKeyIsTheDateAndAnythingElseIsRefusedWithTheMessage) {
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(c.typed);
        frmDates f;
        f.Show();
        ui::User::Type(f.txtStart, c.typed);
        ui_.ClearMessages();
        if (!c.shown) ui_.ExpectMsgBox("Start date is not valid!", ui::vbOK);
        EXPECT_EQ(f.start.Check(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(f.txtStart.Text(), c.shown);
            EXPECT_EQ(f.start.Formatted(), c.shown);
        } else {
            EXPECT_EQ(ui_.Messages().size(), 1u);
        }
        f.Unload();
    }
}

TEST_F(DateBoxTest, TypedDateReadsWhatThePlainBoxesTake) {
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(c.typed);
        const std::optional<double> serial = TypedDate(c.typed);
        ASSERT_EQ(serial.has_value(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(*serial, basic::CDate(c.shown));
        }
    }
    // The digits alone are rewritten in a plain box, so later readers of its text see a date.
    frmDates f;
    f.txtOther.SetText("12212026");
    EXPECT_EQ(ReadDateBox(f.txtOther), basic::CDate("12/21/2026"));
    EXPECT_EQ(f.txtOther.Text(), "12/21/2026");
    f.txtOther.SetText("1/5/27");
    EXPECT_TRUE(ReadDateBox(f.txtOther));
    EXPECT_EQ(f.txtOther.Text(), "1/5/27");   // a date the parser reads stays as typed
}

} // namespace
} // namespace common::test
