// Controls: events raised by setters, focus and validation, lists, control arrays.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"
#include "platform/ui/PackedRows.h"
#include "platform/ui/Text.h"
#include "platform/ui/User.h"

#include "platform/basic/Errors.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace ui;

// Shared form for most tests here. Its handlers write each event they receive to `log` in the
// order raised, so a test compares the whole vector and catches missing, extra and misordered
// events alike. Tests clear the log between steps. A control without a handler, such as `optOther`
// or `txtB`, leaves no trace in it.
class frmBox : public Form {
public:
    // Declared before the controls, so it is built before them and destroyed after them; the
    // handlers below append to it through `this`.
    std::vector<std::string> log;
    TextBox txtA{this, "txtA"};
    TextBox txtB{this, "txtB"};
    CheckBox chkA{this, "chkA"};
    Frame fraKind{this, "fraKind"};
    // Three elements, indexes 0 to 2. The gap above them matters to the test that loads index 5.
    ControlArray<OptionButton> optKind{this, "optKind", 3};
    OptionButton optOther{this, "optOther"};
    ListBox lstA{this, "lstA"};
    ComboBox cboA{this, "cboA"};
    ControlArray<TextBox> txtQty{this, "txtQty", 2};
    CommandButton cmdGo{this, "cmdGo"};
    Menu mnuFile{this, "mnuFile"};
    Menu mnuOpen{this, "mnuOpen"};
    Menu mnuPopup{this, "mnuPopup"};
    Menu mnuCopy{this, "mnuCopy"};

    // Handlers on single controls capture `this` alone, while `On` gives one handler to a whole
    // array and passes the element's index as the first argument.
    frmBox() : Form("frmBox") {
        txtA.Change = [this] { log.push_back("txtA_Change"); };
        chkA.Click = [this] { log.push_back("chkA_Click"); };
        lstA.Click = [this] { log.push_back("lstA_Click"); };
        cboA.Click = [this] { log.push_back("cboA_Click"); };
        cboA.Change = [this] { log.push_back("cboA_Change"); };
        // Option buttons exclude each other within one container. Moving these three into the
        // frame separates them from `optOther`, which stays on the form.
        for (OptionButton* o : optKind.Elements()) o->Container = &fraKind;
        optKind.On(&OptionButton::Click, [this](int Index) { log.push_back("optKind_Click " + std::to_string(Index)); });
        txtQty.On(&TextBox::Change, [this](int Index) { log.push_back("txtQty_Change " + std::to_string(Index)); });
        // Cancel is set on every call, so the verdict depends on the element's present text alone:
        // "bad" holds the focus, anything else lets it go.
        txtQty.On(&TextBox::Validate, [this](int Index, bool& Cancel) {
            log.push_back("txtQty_Validate " + std::to_string(Index));
            Cancel = txtQty[Index].Text() == "bad";
        });
        // A menu with a container is an entry of that menu. `mnuFile` and `mnuPopup` get none,
        // which makes them the two top-level menus that `MenuBar()` reports.
        mnuOpen.Container = &mnuFile;
        mnuOpen.ShortcutKey = KeyOf('O');
        mnuOpen.ShortcutShift = vbCtrlMask;
        mnuOpen.Click = [this] { log.push_back("mnuOpen_Click"); };
        mnuCopy.Container = &mnuPopup;
        mnuCopy.Click = [this] { log.push_back("mnuCopy_Click"); };
    }
};

// Each setter is followed at once by a check of the log, with no event loop run in between, so an
// event that was queued for later would fail here.
TEST(Controls, SettersRaiseChangeAndClickBeforeTheyReturn) {
    // The backend comes before the form in every test, so it is destroyed after the form and the
    // controls on it.
    HeadlessBackend backend;
    frmBox f;
    f.txtA.SetText("abc");
    EXPECT_EQ(f.log, std::vector<std::string>{"txtA_Change"});
    f.log.clear();

    // Three calls but two Clicks: unchecked to checked, checked again without effect, then checked
    // to grayed.
    f.chkA.SetValue(vbChecked);
    f.chkA.SetValue(vbChecked); // unchanged: no Click
    f.chkA.SetValue(vbGrayed);
    EXPECT_EQ(f.log, (std::vector<std::string>{"chkA_Click", "chkA_Click"}));
    // 3 lies outside the check box's states, and the setter answers with a runtime error, not by
    // clamping the value.
    EXPECT_THROW(f.chkA.SetValue(3), basic::RuntimeError);
    f.log.clear();

    f.lstA.AddItem("one");
    f.lstA.AddItem("two");
    // Choosing an item raises Click once; choosing the item that is already current raises
    // nothing. Adding items raises nothing either.
    f.lstA.SetListIndex(1);
    f.lstA.SetListIndex(1);
    EXPECT_EQ(f.log, std::vector<std::string>{"lstA_Click"});
    EXPECT_TRUE(f.lstA.Selected(1));
    f.log.clear();

    // The trailing blanks belong to the item's text: `Text()` gives them back, and the lookup
    // below passes them too.
    f.cboA.AddItem("Cash    ");
    f.cboA.AddItem("Check   ");
    // Choosing by index raises Click without Change, although the edit text changes along with it.
    f.cboA.SetListIndex(1);
    EXPECT_EQ(f.cboA.Text(), "Check   ");
    f.cboA.SetText("cash    "); // edit text: Change, and ListIndex finds the item
    EXPECT_EQ(f.cboA.ListIndex(), 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"cboA_Click", "cboA_Change"}));
}

TEST(Controls, DropDownListTextChoosesAnItemOrIsError383) {
    HeadlessBackend backend;
    frmBox f;
    // With style 2 the text can only name an item of the list, so setting it acts as a choice:
    // Click is raised, not Change.
    f.cboA.Style = 2;
    f.cboA.AddItem("Visa/MC ");
    f.cboA.AddItem("Cash    ");
    f.cboA.SetText("Cash    ");
    EXPECT_EQ(f.cboA.ListIndex(), 1);
    EXPECT_EQ(f.log, std::vector<std::string>{"cboA_Click"});
    try {
        f.cboA.SetText("Barter");
        // FAIL returns from the test, so a missing error is reported here and cannot pass
        // unnoticed. The other try blocks in these tests work the same way.
        FAIL() << "no error";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 383);
    }
}

// Covers both halves of a control array: grouping, which goes by container, and events, which
// carry the element's own index even when the indexes have gaps.
TEST(Controls, OptionButtonsGroupByContainerAndArrayEventsCarryTheIndex) {
    HeadlessBackend backend;
    frmBox f;
    f.optOther.SetValue(true); // another group (the form itself)
    // Setting element 2 clears element 1, but the log shows Click just for the button being set,
    // not for the one that loses its value.
    f.optKind[1].SetValue(true);
    f.optKind[2].SetValue(true);
    EXPECT_FALSE(f.optKind[1].Value());
    EXPECT_TRUE(f.optKind[2].Value());
    EXPECT_TRUE(f.optOther.Value());
    EXPECT_EQ(f.log, (std::vector<std::string>{"optKind_Click 1", "optKind_Click 2"}));
    f.log.clear();

    // A loaded element takes the array's procedures and the lowest element's container.
    OptionButton& extra = f.optKind.Load(5);
    // A loaded element starts hidden whatever the others are, so a form has to show it itself.
    EXPECT_FALSE(extra.Visible);
    EXPECT_EQ(extra.Container, &f.fraKind);
    extra.SetValue(true);
    // The new element shares the frame, so it joined the group and its setting cleared element 2.
    EXPECT_FALSE(f.optKind[2].Value());
    EXPECT_EQ(f.log, std::vector<std::string>{"optKind_Click 5"});
    // The upper bound is the highest loaded index, not the count: indexes 0, 1, 2 and 5 give 5.
    EXPECT_EQ(f.optKind.UBound(), 5);
    f.optKind.Unload(5);
    // Two ways for an index to be absent: 5 was loaded and unloaded again, 3 was never loaded.
    // Both give error 340.
    for (int bad : {5, 3}) {
        try {
            f.optKind[bad];
            FAIL() << "no error for " << bad;
        } catch (const basic::RuntimeError& e) {
            EXPECT_EQ(e.Number(), 340);
        }
    }
    // Index 0 is already in use, and loading over an existing element is an error.
    EXPECT_THROW(f.optKind.Load(0), basic::RuntimeError);
}

TEST(Controls, ValidateWithCancelKeepsTheFocus) {
    HeadlessBackend backend;
    frmBox f;
    f.Show();
    // Typing first moves the focus to the box, which the next line confirms.
    User::Type(f.txtQty[1], "bad");
    EXPECT_EQ(f.ActiveControl(), &f.txtQty[1]);
    // Drops the Change events of the typed letters, so that the log below holds the validation
    // alone.
    f.log.clear();
    // The refusal shows in three places: `Focus` returns false, the active control is unchanged,
    // and Validate ran exactly once for element 1.
    EXPECT_FALSE(User::Focus(f.txtA));
    EXPECT_EQ(f.ActiveControl(), &f.txtQty[1]);
    EXPECT_EQ(f.log, std::vector<std::string>{"txtQty_Validate 1"});
    // A click on a button that does not cause validation still moves the focus.
    f.cmdGo.CausesValidation = false;
    // The flag is read from the control that is to receive the focus. "bad" is still in the box,
    // yet the button gets the focus.
    EXPECT_TRUE(User::Click(f.cmdGo));
    EXPECT_EQ(f.ActiveControl(), &f.cmdGo);
    // Retyping brings the focus back and replaces the text, so Validate now passes and the move to
    // `txtA` succeeds.
    User::Retype(f.txtQty[1], "12");
    EXPECT_TRUE(User::Focus(f.txtA));
}

TEST(Controls, TypingHonoursMaxLengthLockedAndUpperCase) {
    HeadlessBackend backend;
    frmBox f;
    f.Show();
    f.txtA.MaxLength = 4;
    f.txtA.UpperCase = true;
    // Six characters go to a box that holds four. The first four are taken in upper case, \xe9
    // becoming \xc9 by the Windows-1252 letters; "9" and "x" are refused with one beep each.
    User::Type(f.txtA, "ab\xe9z9x");
    EXPECT_EQ(f.txtA.Text(), "AB\xc9Z");
    EXPECT_EQ(backend.Beeps(), 2);
    // The key is given to the form, which passes it to the control with the focus, still `txtA`.
    User::Key(f, vbKeyBack);
    EXPECT_EQ(f.txtA.Text(), "AB\xc9");
    f.txtB.Locked = true;
    // A locked box takes the focus and the keys but keeps its text.
    User::Type(f.txtB, "no");
    EXPECT_EQ(f.txtB.Text(), "");
    // KeyPress can change or swallow a character.
    f.txtB.Locked = false;
    // The handler gets the character by reference, and setting it to 0 swallows it. Of "1-2" the
    // box therefore takes "12".
    f.txtB.KeyPress = [](int& k) { if (k == '-') k = 0; };
    User::Type(f.txtB, "1-2");
    EXPECT_EQ(f.txtB.Text(), "12");
}

// Typed or pasted, a box takes every control byte but NUL; a single-line box no CR or LF,
// a multi-line one a line end as CR LF; a box refusing TAB none. What is not taken is not
// put in at all.
TEST(Controls, TypedAndPastedTextKeepsEveryByteButThoseTheBoxCannotHold) {
    HeadlessBackend backend;
    frmBox f;
    f.Show();
    using namespace std::string_literals;
    std::string controls;   // typed: all but backspace, which is the key's own
    // Starts at 1 because NUL is the one control byte no box takes, and it is tested by pasting
    // below.
    for (int c = 1; c < 32; ++c)
        if (c != '\b') controls += static_cast<char>(c);
    std::string kept;   // all but CR and LF
    for (char c : controls)
        if (c != '\r' && c != '\n') kept += c;
    User::Type(f.txtA, controls);
    EXPECT_EQ(f.txtA.Text(), kept);
    f.txtA.SetText("");
    // The `s` suffix gives the string its full length, so the NUL in the middle really reaches the
    // box and is dropped there.
    User::Paste(f.txtA, "a\x01\0b\tc"s);
    // The literal is split because a hex escape takes in all hex digits after it: written in one
    // piece, the "b" would become part of \x01.
    EXPECT_EQ(f.txtA.Text(), "a\x01" "b\tc");
    User::Paste(f.txtB, "first\x1A\nsecond");   // the first line only
    EXPECT_EQ(f.txtB.Text(), "first\x1A");

    f.txtB.SetText("");
    f.txtB.MultiLine = true;
    f.txtB.Refuses = "\t";
    // The tab is refused by `Refuses`, and the single LF goes in as CR LF.
    User::Type(f.txtB, "a\tb\nc");
    EXPECT_EQ(f.txtB.Text(), "ab\r\nc");
    f.txtB.SetText("");
    // Holds each kind of line end: LF, CR LF and a lone CR. Each must become one CR LF, with the
    // existing pair not doubled, while the tab and the final NUL are dropped.
    User::Paste(f.txtB, "x\ty\nz\r\nw\rv\0"s);
    EXPECT_EQ(f.txtB.Text(), "xy\r\nz\r\nw\r\nv");
}

// Items that differ in case only are equal in this order, and an added item goes after its equals:
// "BETA" follows "beta" although the byte order would put it first.
TEST(Controls, SortedListUsesCaseInsensitiveOrderAndIndexesFollowRemovals) {
    HeadlessBackend backend;
    frmBox f;
    f.lstA.Sorted = true;
    for (const char* s : {"beta", "Alpha", "alpha", "Gamma", "BETA"}) f.lstA.AddItem(s);
    std::vector<std::string> got;
    for (int i = 0; i < f.lstA.ListCount(); ++i) got.push_back(f.lstA.List(i));
    EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "alpha", "beta", "BETA", "Gamma"}));
    // "BETA", the last one added, went to index 3, so `NewIndex` gives the place in sorted order
    // and not the end of the list.
    EXPECT_EQ(f.lstA.NewIndex(), 3);

    // Index 4 is "Gamma". Removing item 0 moves it to 3, and both the current index and the item
    // data must move with it.
    f.lstA.SetItemData(4, 77);
    f.lstA.SetListIndex(4);
    f.lstA.RemoveItem(0);
    EXPECT_EQ(f.lstA.ListIndex(), 3);
    EXPECT_EQ(f.lstA.ItemData(3), 77);
    // Removing the current item leaves no current item; its neighbour is not chosen instead.
    f.lstA.RemoveItem(3);
    EXPECT_EQ(f.lstA.ListIndex(), -1);
    f.lstA.AddItem("zz", 0); // an explicit index is kept even when sorted
    EXPECT_EQ(f.lstA.List(0), "zz");
    EXPECT_THROW(f.lstA.AddItem("x", 99), basic::RuntimeError);
    EXPECT_THROW(f.lstA.SetListIndex(99), basic::RuntimeError);
}

// Lines given on demand read as items do, and the first change makes them the list's own.
TEST(Controls, ListLinesOnDemandReadAsItemsUntilAChangeTakesThemIn) {
    HeadlessBackend backend;
    frmBox f;
    f.lstA.Sorted = true;
    f.lstA.AddItem("old");
    const std::vector<std::string> source = {"Adams", "baker", "Cole"};
    int asked = 0;
    // `SetLines` replaces the earlier content, here "old", with a count and a function that makes
    // a line when asked. The function holds references to `asked` and `source`, so both must live
    // as long as lines are read through it.
    f.lstA.SetLines(3, [&](int i) { ++asked; return source[static_cast<size_t>(i)]; });
    EXPECT_EQ(asked, 0);   // nothing made until read
    ASSERT_EQ(f.lstA.ListCount(), 3);
    EXPECT_EQ(f.lstA.List(1), "baker");
    // Reading one past the end gives an empty text, where choosing an index out of range is an
    // error.
    EXPECT_EQ(f.lstA.List(3), "");
    EXPECT_EQ(f.lstA.ListIndex(), -1);
    f.lstA.SetListIndex(2);
    EXPECT_TRUE(f.lstA.Selected(2));
    f.lstA.SetItemData(0, 5);
    EXPECT_EQ(f.lstA.ItemData(0), 5);

    f.lstA.AddItem("Bell");   // sorted in among the lines taken in
    std::vector<std::string> got;
    // "Bell" sorts between "baker" and "Cole" because case is ignored. "Cole" was current at index
    // 2 and is still current at 3, and the data given to "Adams" is kept.
    for (int i = 0; i < f.lstA.ListCount(); ++i) got.push_back(f.lstA.List(i));
    EXPECT_EQ(got, (std::vector<std::string>{"Adams", "baker", "Bell", "Cole"}));
    EXPECT_EQ(f.lstA.ItemData(0), 5);
    EXPECT_EQ(f.lstA.List(f.lstA.ListIndex()), "Cole");
    // The counter must stand still from here on: after the change the list reads its own copies
    // and no longer calls the function.
    const int before = asked;
    EXPECT_EQ(f.lstA.List(0), "Adams");
    EXPECT_EQ(asked, before);   // its own now

    // Clearing is tried on lines that are still on demand, where there are no stored items to
    // remove.
    f.lstA.SetLines(2, [&](int i) { return source[static_cast<size_t>(i)]; });
    f.lstA.Clear();
    EXPECT_EQ(f.lstA.ListCount(), 0);
}

// The search begins with the item after `start` and wraps past the end, so -1 means from the first
// item. "sm" after 2 tries "Sanders", wraps and finds "Smith" at 0; an empty prefix matches the
// very next item, so start 1 gives 2.
TEST(Controls, ComboFindStringSearchesPrefixesAfterTheStartAndWraps) {
    HeadlessBackend backend;
    frmBox f;
    for (const char* s : {"Smith", "Jones", "smythe", "Sanders"}) f.cboA.AddItem(s);
    struct Case { const char* prefix; int start; int want; };
    for (Case c : std::vector<Case>{{"sm", -1, 0}, {"sm", 0, 2}, {"sm", 2, 0}, {"S", 3, 0},
                                    {"jo", -1, 1}, {"x", -1, -1}, {"", 1, 2}}) {
        EXPECT_EQ(f.cboA.FindString(c.prefix, c.start), c.want) << c.prefix << " after " << c.start;
    }
    // The exact search also ignores case but wants the whole text, so the prefix "Smit" finds
    // nothing.
    EXPECT_EQ(f.cboA.FindStringExact("SMITH"), 0);
    EXPECT_EQ(f.cboA.FindStringExact("Smit"), -1);
}

// Where each of `texts` stands in one stable sort by CompareNoCase, the list's order.
std::vector<size_t> StableOrderNoCase(const std::vector<std::string>& texts, int order) {
    std::vector<size_t> places(texts.size());
    // Starts as the input order, which the stable sort then keeps among equal texts.
    for (size_t i = 0; i < places.size(); ++i) places[i] = i;
    std::stable_sort(places.begin(), places.end(), [&](size_t a, size_t b) {
        // Descending turns the comparison round instead of reversing the result. Equal texts
        // answer false in both directions, so they stay in input order either way.
        const int c = CompareNoCase(texts[a], texts[b]);
        return order == lvwDescending ? c > 0 : c < 0;
    });
    return places;
}

// The sort compares the folded first eight bytes as a number before the texts: texts that
// agree there, differ in case only, end early or carry letters of Windows-1252 must come
// out as a stable sort by CompareNoCase puts them, both ways and when merged in.
TEST(Controls, ListViewSortAgreesWithACaseBlindStableSort) {
    HeadlessBackend backend;
    frmBox f;
    // Chosen around the eighth byte: "ABCDEFGHI" and "abcdefgh0" differ only at the ninth,
    // "ABCDEFG" ends before the eighth, and the \x9A and \x8A pair is one letter in two cases
    // standing just after it.
    const std::vector<std::string> texts = {"ABCDEFGH", "abcdefgh", "ABCDEFGHI", "abcdefgh0", "ABCDEFG",
                                            "\xC0" "BC", "\xE0" "bc", "\xE0" "bd", "Zeta", "zeta", "", "a b", "A-B",
                                            "12345678901", "1234567890", "ABCDEFGH\x9A", "ABCDEFGH\x8A"};
    for (const int order : {lvwAscending, lvwDescending}) {
        for (const bool sortedFirst : {false, true}) {
            // A new list for each combination, so no order or sort state is carried over from the
            // one before.
            ListView lv(&f, "lvSort");
            lv.AddColumn("Text");
            lv.SetSortOrder(order);
            if (sortedFirst) lv.SetSorted(true);   // added into a sorted list: merged on reading
            // The tag records the input position, which lets the result be compared directly with
            // the index list of `StableOrderNoCase`.
            for (size_t i = 0; i < texts.size(); ++i) lv.AddItem(texts[i]).Tag = std::to_string(i);
            if (!sortedFirst) lv.SetSorted(true);
            const std::vector<size_t> expected = StableOrderNoCase(texts, order);
            std::vector<size_t> got;
            // List view rows count from 1, while the tags hold positions counted from 0.
            for (int i = 1; i <= lv.ItemCount(); ++i) got.push_back(std::stoul(lv.Items(i).Tag));
            EXPECT_EQ(got, expected) << "order " << order << (sortedFirst ? ", merged" : ", sorted");
        }
    }
}

// A packed list of more rows than the sort takes in one block (three of them): sorted a
// block at a time and the blocks merged, it must still come out as one stable sort by
// CompareNoCase, both ways and when merged in.
TEST(Controls, LongPackedListSortsAsOneStableSort) {
    HeadlessBackend backend;
    frmBox f;
    const std::vector<std::string> stems = {"ABCDEFGH", "abcdefgh", "ABCDEFGHI", "\xC0" "BC", "\xE0" "bc",
                                            "",         "A-B",      "a b",       "zeta"};
    std::vector<std::string> texts;
    // Steps of 7 visit all nine stems and steps of 7919 all thousand numbers, so a text returns
    // after 9000 rows: "ABCDEFGH0" is row 0 and again row 9000. Each text thus occurs seven or
    // eight times, far apart, which is where a merge that is not stable would show.
    for (size_t i = 0; i < 70000; ++i)
        texts.push_back(stems[(i * 7) % stems.size()] + std::to_string((i * 7919) % 1000));
    for (const int order : {lvwAscending, lvwDescending}) {
        for (const bool sortedFirst : {false, true}) {
            ListView lv(&f, "lvLong");
            lv.AddColumn("Text");
            // A packed row is added as cells only, so the input position travels in a second
            // column instead of a tag.
            lv.AddColumn("Index");
            lv.SetSortOrder(order);
            if (sortedFirst) lv.SetSorted(true);
            for (size_t i = 0; i < texts.size(); ++i) {
                const std::string index = std::to_string(i);
                // The cells are views, and `index` ends with this pass of the loop. The rows are
                // read back after the loop, so `AddRow` has to take in the bytes themselves.
                const std::string_view cells[] = {texts[i], index};
                lv.AddRow(cells);
            }
            if (!sortedFirst) lv.SetSorted(true);
            const std::vector<size_t> expected = StableOrderNoCase(texts, order);
            std::vector<size_t> got;
            // `Cell` counts rows from 1 but columns from 0, so column 1 is the index column.
            // `std::stoul` takes no string view, hence the copy.
            for (int i = 1; i <= lv.ItemCount(); ++i) got.push_back(std::stoul(std::string(lv.Cell(i, 1))));
            EXPECT_EQ(got, expected) << "order " << order << (sortedFirst ? ", merged" : ", sorted");
        }
    }
}

TEST(Controls, ListViewSortsStablyByColumnText) {
    HeadlessBackend backend;
    frmBox f;
    ListView lv(&f, "lvParts");
    lv.AddColumn("Part");
    lv.AddColumn("Vendor");
    struct Row { const char* part; const char* vendor; };
    // Two vendors in mixed case, so that sorting by vendor makes two groups of equal texts and the
    // order within a group shows whether the sort is stable.
    for (Row r : {Row{"P1", "acme"}, Row{"P2", "Bolt"}, Row{"P3", "ACME"}, Row{"P4", "bolt"}, Row{"P5", "Acme"}}) {
        lv.AddItem(r.part).SetSubItem(1, r.vendor);
    }
    int clicked = 0;
    // Column headers count from 1 and sort keys from 0: a click on column 2 sorts by key 1, the
    // vendor.
    lv.ColumnClick = [&](ColumnHeader& h) {
        clicked = h.Index;
        lv.SetSortKey(h.Index - 1);
        lv.SetSorted(true);
    };
    f.Show();
    User::ClickColumn(lv, 2);
    EXPECT_EQ(clicked, 2);
    auto parts = [&] {
        std::string s;
        for (int i = 1; i <= lv.ItemCount(); ++i) s += lv.Items(i).Text + " ";
        return s;
    };
    EXPECT_EQ(parts(), "P1 P3 P5 P2 P4 ");
    // The groups change places, but P2 still comes before P4. Reversing the list would have given
    // "P4 P2 P5 P3 P1".
    lv.SetSortOrder(lvwDescending);
    EXPECT_EQ(parts(), "P2 P4 P1 P3 P5 ");
    // While sorted, a new item takes its place after its equals.
    lv.SetSortOrder(lvwAscending);
    // The vendor, which is the sort key here, is set only after the item was added, and the item
    // must still end up behind P5.
    lv.AddItem("P6").SetSubItem(1, "ACME");
    EXPECT_EQ(parts(), "P1 P3 P5 P6 P2 P4 ");
    EXPECT_EQ(lv.Items(4).Index(), 4);
    User::ClickItem(lv, 4);
    // Compares addresses: the selection and `Items` must hand out the same object, not a copy.
    EXPECT_EQ(lv.SelectedItem(), &lv.Items(4));
    // A subitem that was never set reads as empty and is not an error.
    EXPECT_EQ(lv.Items(1).SubItem(5), "");
}

// Filling a sorted list merges the new items in on the next read; whatever the reads,
// removals and explicit places in between, the list must read exactly as inserting each
// item in its place at once does (after its equals, without regard to case).
TEST(Controls, SortedListsReadAsIfEachItemWasInsertedInItsPlaceAtOnce) {
    HeadlessBackend backend;
    frmBox f;
    // Few words, with case pairs, a prefix, an empty text and a trailing blank, so that equal
    // texts come up all the time.
    const std::vector<std::string> words = {"b", "B", "a", "A", "ab", "Ab", "", "b "};
    // The plain reference the list box is measured against. It puts each item in place at once,
    // with `text` and `data` kept at equal length and in step.
    struct Model {
        std::vector<std::string> text;
        std::vector<int32_t> data;
        int listIndex = -1, newIndex = -1;
        void Insert(int at, std::string s) {
            text.insert(text.begin() + at, std::move(s));
            data.insert(data.begin() + at, 0);
            // An insertion at or before the current item pushes it down: with 2 current, inserting
            // at 2 makes it 3. An index of -1 is never moved, because `at` is not negative.
            if (listIndex >= at) ++listIndex;
            newIndex = at;
        }
        void AddSorted(std::string s) {
            // `upper_bound` finds the first text greater than the new one, which is the place
            // after its equals: adding "b" to "a", "B" gives 2.
            auto it = std::upper_bound(text.begin(), text.end(), s,
                                       [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
            Insert(static_cast<int>(it - text.begin()), std::move(s));
        }
    };
    // The sequence depends on the seed alone, so a failure can be repeated from the seed named in
    // the trace.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ListBox& box = f.lstA;
        // One box serves all seeds, so `Clear` must also reset the current and the newest index to
        // -1, where each new model starts.
        box.Clear();
        box.Sorted = true;
        Model m;
        unsigned r = seed;
        // A linear congruential generator on wrapping unsigned numbers. The upper 16 bits are used
        // because the low bits of such a generator repeat after short periods.
        auto next = [&r](unsigned n) { r = r * 1103515245u + 12345u; return (r >> 16) % n; };
        for (int step = 0; step < 300; ++step) {
            // Out of 100: 70 adds, 8 reads, 6 changes of choice and data, 6 removals, 3 explicit
            // places, 2 replaced texts and 5 batches. On an empty list 70 to 92 all fall through
            // to the explicit insert, and 93 and 94 do nothing.
            unsigned op = next(100);
            int n = static_cast<int>(m.text.size());
            if (op < 70) {
                std::string w = words[next(static_cast<unsigned>(words.size()))];
                box.AddItem(w);
                m.AddSorted(w);
            } else if (op < 78 && n > 0) {
                int i = static_cast<int>(next(static_cast<unsigned>(n)));
                // Reads are mixed in among the adds so that the merge happens at many different
                // moments, with few or many items waiting.
                ASSERT_EQ(box.List(i), m.text[i]);
                ASSERT_EQ(box.NewIndex(), m.newIndex);
            } else if (op < 84 && n > 0) {
                int i = static_cast<int>(next(static_cast<unsigned>(n)));
                box.SetListIndex(i);
                m.listIndex = i;
                box.SetItemData(i, step);
                m.data[i] = step;
            } else if (op < 90 && n > 0) {
                int i = static_cast<int>(next(static_cast<unsigned>(n)));
                box.RemoveItem(i);
                m.text.erase(m.text.begin() + i);
                m.data.erase(m.data.begin() + i);
                // Removing the current item clears the choice; removing one before it moves it up
                // by one.
                if (m.listIndex == i) m.listIndex = -1;
                else if (m.listIndex > i) --m.listIndex;
                // Here `n` is the count before the removal. `NewIndex` is not adjusted to follow
                // its item; it is reset only if it would now lie past the end. With five items, 4
                // becomes -1 and 3 stays 3, whichever item goes.
                if (m.newIndex >= n - 1) m.newIndex = -1;
            } else if (op < 93) {
                // Takes n + 1 places, so the end of the list is among them.
                int i = static_cast<int>(next(static_cast<unsigned>(n + 1)));
                box.AddItem("zz", i);            // out of order: later adds land where the search does
                m.Insert(i, "zz");
            } else if (op < 95 && n > 0) {
                int i = static_cast<int>(next(static_cast<unsigned>(n)));
                // Replacing a text leaves the item where it is even in a sorted list, so the model
                // writes in place too.
                box.SetList(i, "A");
                m.text[i] = "A";
            } else if (op >= 95) {
                // Many at once with their data, as one by one with SetItemData(NewIndex()).
                std::vector<std::string> batch;
                std::vector<int32_t> batchData;
                // Gives 0 to 5 items. An empty batch must leave the list and `NewIndex` as they
                // were.
                for (unsigned k = next(6); k > 0; --k) {
                    batch.push_back(words[next(static_cast<unsigned>(words.size()))]);
                    // Different for each item, such as 12005 then 12004 in step 12, so data that
                    // ended up with the wrong one of two equal words is noticed.
                    batchData.push_back(1000 * step + static_cast<int32_t>(k));
                    m.AddSorted(batch.back());
                    m.data[static_cast<size_t>(m.newIndex)] = batchData.back();
                }
                box.AddItemsWithData(std::move(batch), std::move(batchData));
            }
        }
        // Checked with ASSERT because the loop below reads the model by the box's count.
        ASSERT_EQ(box.ListCount(), static_cast<int>(m.text.size()));
        for (int i = 0; i < box.ListCount(); ++i) {
            ASSERT_EQ(box.List(i), m.text[i]) << "item " << i;
            ASSERT_EQ(box.ItemData(i), m.data[i]) << "item " << i;
        }
        EXPECT_EQ(box.ListIndex(), m.listIndex);
        EXPECT_EQ(box.NewIndex(), m.newIndex);
    }

    // A sorted combo box's list fills the same way; its current item follows the merge.
    f.cboA.Sorted = true;
    f.cboA.Style = 2;
    for (const char* s : {"m", "k"}) f.cboA.AddItem(s);
    f.cboA.SetText("m");
    // Sorted, the list reads a, b, k, m, M, z. The chosen "m" has moved from 1 to 3, ahead of the
    // later "M", and the exact search for "M" ignores case and so stops at "m".
    for (const char* s : {"z", "a", "M", "b"}) f.cboA.AddItem(s);
    EXPECT_EQ(f.cboA.Text(), "m");
    EXPECT_EQ(f.cboA.ListIndex(), 3);
    EXPECT_EQ(f.cboA.NewIndex(), 1);               // "b", the last added
    EXPECT_EQ(f.cboA.FindStringExact("M"), 3);
}

TEST(Controls, SortedListViewFillsInPlaceWithUniqueKeys) {
    HeadlessBackend backend;
    frmBox f;
    ListView lv(&f, "lvParts");
    lv.AddColumn("Part");
    lv.AddColumn("Vendor");
    // Sort keys count from 0, so this is the vendor column.
    lv.SetSortKey(1);
    lv.SetSorted(true);
    auto parts = [&] {
        std::string s;
        for (int i = 1; i <= lv.ItemCount(); ++i) s += lv.Items(i).Text + " ";
        return s;
    };
    // The vendor is set after each add, as the programs fill a list view.
    struct Row { const char* part; const char* vendor; };
    // Each item also gets a key, "k" and its part, which the second half of the test uses.
    for (Row r : {Row{"P1", "bolt"}, Row{"P2", "ACME"}, Row{"P3", "Bolt"}, Row{"P4", "acme"}})
        lv.AddItem(r.part, std::string("k") + r.part).SetSubItem(1, r.vendor);
    // These references are used across later adds and reads, so an item must stay at its address
    // while the list is put in order.
    ListItem& p5 = lv.AddItem("P5", "kP5");
    ListItem& p6 = lv.AddItem("P6");
    p6.SetSubItem(1, "acme");
    p5.SetSubItem(1, "Acme");                        // placed after P6, its equal placed before
    EXPECT_EQ(parts(), "P2 P4 P6 P5 P1 P3 ");
    EXPECT_EQ(p5.Index(), 4);

    lv.AddItem("P7").SetSubItem(1, "ACME");
    lv.SetSortOrder(lvwDescending);                  // P7 takes its place by the order it came under
    EXPECT_EQ(parts(), "P1 P3 P2 P4 P6 P5 P7 ");
    // In descending order "bolt" goes behind its equals P1 and P3, and "c" goes in front of
    // everything.
    lv.AddItem("P8").SetSubItem(1, "bolt");
    lv.AddItem("P9").SetSubItem(1, "c");
    EXPECT_EQ(parts(), "P9 P1 P3 P8 P2 P4 P6 P5 P7 ");
    lv.Items(1).SetSubItem(1, "a");                  // a placed item changing its text moves
    EXPECT_EQ(parts(), "P1 P3 P8 P2 P4 P6 P5 P7 P9 ");

    try {
        // A key may occur only once in the list. The refused add must leave nothing behind, which
        // the count of 9 further down confirms.
        lv.AddItem("again", "kP3");
        FAIL() << "a repeated key was taken";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 35602);
    }
    lv.RemoveItem(lv.Items(2).Index());              // P3: its key is free again
    EXPECT_EQ(lv.AddItem("P3 again", "kP3").Key, "kP3");
    EXPECT_EQ(lv.ItemCount(), 9);
    // Clearing also frees the keys, so "kP1" can be used again, and places start from 1 once more.
    lv.ClearItems();
    EXPECT_EQ(lv.AddItem("new", "kP1").Index(), 1);
}

// Cells of every length class of the packed layout (empty, one byte, the last one-byte
// length, the first two-byte one, longer than a block), any byte values, and enough rows to
// fill several blocks: each comes back as written, and a column past a row's last is "".
TEST(Controls, PackedRowsGiveBackEveryCell) {
    // Built with its length, because the text begins with a NUL that would otherwise end it at
    // once.
    const std::string nul("\0\xFF\x80", 3);
    const std::vector<std::vector<std::string>> shapes = {
        {}, {""}, {"a"}, {std::string(127, 'x'), std::string(128, 'y'), nul}, {"", "", "z"}, {std::string(70000, 'L'), "end"},
    };
    PackedRows rows;
    std::vector<std::pair<uint32_t, std::vector<std::string>>> held;
    for (int i = 0; i < 6000; ++i) {
        std::vector<std::string> cells = shapes[static_cast<size_t>(i) % shapes.size()];
        // Adding the row number makes the first cells differ from row to row, so a read from the
        // wrong row cannot pass as right. A row without cells has nothing to extend.
        if (!cells.empty()) cells[0] += std::to_string(i);
        // The views point into `cells`. The `std::move` below is just a cast until `emplace_back`
        // builds the pair, and by then `Add` has already read the texts.
        const std::vector<std::string_view> views(cells.begin(), cells.end());
        held.emplace_back(rows.Add(views), std::move(cells));
    }
    // Reading starts after all rows are in, so the number `Add` returned for a row must stay good
    // while later rows fill further blocks.
    for (const auto& [at, cells] : held) {
        ASSERT_EQ(rows.CellCount(at), cells.size());
        for (size_t c = 0; c < cells.size(); ++c) ASSERT_EQ(rows.Cell(at, c), cells[c]) << at << " cell " << c;
        EXPECT_EQ(rows.Cell(at, cells.size()), "");
    }
}

// Rows added packed sort, merge in, read and move exactly as the same rows added as items:
// both orders, either column, sorted before or after filling, some rows items among them;
// a packed row asked for as an item keeps its place and its texts.
TEST(Controls, PackedListRowsBehaveAsItems) {
    HeadlessBackend backend;
    frmBox f;
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"P1", "bolt"}, {"p2", "ACME"}, {"P1", "Bolt"}, {"", "acme"}, {"P10", ""}, {"ABCDEFGHI", "c"}, {"abcdefgh", "C"}};
    // Reads both lists through `Cell`, which answers for packed rows and for items alike.
    const auto rowsOf = [](ListView& lv) {
        std::string out;
        for (int i = 1; i <= lv.ItemCount(); ++i) out += std::string(lv.Cell(i, 0)) + "/" + std::string(lv.Cell(i, 1)) + " ";
        return out;
    };
    for (const int key : {0, 1})
        for (const int order : {lvwAscending, lvwDescending})
            for (const bool sortedFirst : {false, true})
                for (const bool mixed : {false, true}) {
                    SCOPED_TRACE("key " + std::to_string(key) + " order " + std::to_string(order) +
                                 (sortedFirst ? " merged" : "") + (mixed ? " mixed" : ""));
                    // Two lists with the same settings side by side: `items` is the measure,
                    // `packed` the one under test.
                    ListView items(&f, "lvItems"), packed(&f, "lvPacked");
                    for (ListView* lv : {&items, &packed}) {
                        lv->AddColumn("Part");
                        lv->AddColumn("Vendor");
                        lv->SetSortKey(key);
                        lv->SetSortOrder(order);
                        if (sortedFirst) lv->SetSorted(true);
                    }
                    for (size_t i = 0; i < texts.size(); ++i) {
                        items.AddItem(texts[i].first).SetSubItem(1, texts[i].second);
                        const std::string_view cells[] = {texts[i].first, texts[i].second};
                        // Puts a single item, the row with the empty part, between packed rows, so
                        // the sort has to compare the two kinds with each other.
                        if (mixed && i == 3) packed.AddItem(texts[i].first).SetSubItem(1, texts[i].second);
                        else packed.AddRow(cells);
                    }
                    if (!sortedFirst) {
                        items.SetSorted(true);
                        packed.SetSorted(true);
                    }
                    // An ASSERT because the steps below address rows by place, which means the
                    // same row in both lists only if they agree here.
                    ASSERT_EQ(rowsOf(packed), rowsOf(items));
                    // Cells set at once move a row as setting them one by one does.
                    items.Items(2).SetSubItem(1, "x");
                    // Writing `Text` does not move the row, so `Reposition` has to follow;
                    // `SetSubItem` on the sort column moves it by itself.
                    if (key == 0) {
                        items.Items(5).Text = "b";
                        items.Reposition(&items.Items(5));
                    } else {
                        items.Items(5).SetSubItem(1, "b");
                    }
                    // Pairs of column and new text, where column 0 is the item's own text.
                    const std::pair<int, std::string> vendor[] = {{1, "x"}}, sortText[] = {{key, "b"}};
                    // Same order as on the items: with the vendor as key, the first change moves
                    // its row and so can decide which row is in place 5 for the second.
                    packed.SetCells(2, vendor);
                    packed.SetCells(5, sortText);
                    EXPECT_EQ(rowsOf(packed), rowsOf(items));
                }
    ListView lv(&f, "lvOne");
    lv.AddColumn("Part");
    lv.AddColumn("Vendor");
    lv.SetSorted(true);
    for (const char* part : {"C", "A", "B"}) {
        const std::string_view cells[] = {part, "v"};
        lv.AddRow(cells);
    }
    // A packed row has no item object until it is asked for with `Items`. `HeldItem` looks without
    // making one.
    EXPECT_EQ(lv.HeldItem(2), nullptr);
    ListItem& b = lv.Items(2);
    EXPECT_EQ(b.Text, "B");
    EXPECT_EQ(b.SubItem(1), "v");
    EXPECT_EQ(b.Index(), 2);
    EXPECT_EQ(lv.HeldItem(2), &b);
    lv.SetSelectedItem(&b);
    b.Tag = "kept";
    // The order turns from A, B, C to C, B, A. B stays in the middle, and its tag and selection
    // show that the item made from the packed row is still the same one.
    lv.SetSortOrder(lvwDescending);
    EXPECT_EQ(b.Index(), 2);
    EXPECT_EQ(lv.Items(1).Text, "C");
    EXPECT_EQ(lv.SelectedItem()->Tag, "kept");
    // Removing the selected row clears the selection; it does not pass to a neighbour.
    lv.RemoveItem(2);
    EXPECT_EQ(lv.SelectedItem(), nullptr);
    EXPECT_EQ(rowsOf(lv), "C/v A/v ");
    lv.ClearItems();
    EXPECT_EQ(lv.ItemCount(), 0);
}

TEST(Controls, ProgressBarRefusesAMaxBelowMinAndValuesOutside) {
    HeadlessBackend backend;
    frmBox f;
    ProgressBar pb(&f, "pbLoad");
    pb.SetMax(0); // equal to Min is allowed
    // The unary plus turns each captureless lambda into a plain function pointer, so the three
    // have one type and can stand in one list. Min and Max are both 0 here, so -1 is below Min, 1
    // is above Max, and a Min of 5 would exceed Max.
    for (auto set : {+[](ProgressBar& p) { p.SetMax(-1); }, +[](ProgressBar& p) { p.SetValue(1); },
                     +[](ProgressBar& p) { p.SetMin(5); }}) {
        try {
            set(pb);
            FAIL() << "no error";
        } catch (const basic::RuntimeError& e) {
            EXPECT_EQ(e.Number(), 380);
        }
    }
    pb.SetMax(10);
    pb.SetValue(7);
    // Lowering Max below the value is allowed and pulls the value down from 7 to 5.
    pb.SetMax(5);
    EXPECT_EQ(pb.Value(), 5);
}

TEST(Controls, FlexGridRowsCellsAndPlaces) {
    HeadlessBackend backend;
    frmBox f;
    FlexGrid g(&f, "grdLines");
    g.SetCols(3);
    g.SetTextMatrix(0, 1, "Qty");
    // Tabs separate the cells. The row has four pieces for three columns, and column 2 still holds
    // "c".
    g.AddItem("a\tb\tc\textra");
    // Inserts at row 2 and pushes the row before it down to 3. With the heading row and one blank
    // row the grid now has four.
    g.AddItem("x\ty", 2);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, 1), "y");
    EXPECT_EQ(g.TextMatrix(3, 2), "c");
    EXPECT_THROW(g.TextMatrix(4, 0), basic::RuntimeError);
    g.SetColWidth(0, 500);
    g.SetCol(2);
    g.SetRow(3);
    // The column before the current one has the default width of 960; column 0 was set to 500.
    EXPECT_EQ(g.CellLeft(), 500 + 960);
    EXPECT_EQ(g.CellTop(), 3 * 240);
    int scrolls = 0;
    g.Scroll = [&] { ++scrolls; };
    g.SetTopRow(2);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(g.CellTop(), 240 + 240); // the fixed row, then row 2 above row 3
    // Two removals leave the fixed row and one other. Removing the last row that is not fixed is
    // refused with error 30015.
    g.RemoveItem(1);
    g.RemoveItem(1);
    try {
        g.RemoveItem(1);
        FAIL() << "no error";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 30015);
    }
}

TEST(Controls, MenuShortcutsAndPopupMenus) {
    HeadlessBackend backend;
    frmBox f;
    f.Show();
    User::Key(f, KeyOf('O'), vbCtrlMask);
    // A disabled menu ignores its shortcut as well, so the log holds just the first key press.
    f.mnuOpen.Enabled = false;
    User::Key(f, KeyOf('O'), vbCtrlMask);
    EXPECT_EQ(f.log, std::vector<std::string>{"mnuOpen_Click"});
    EXPECT_EQ(f.MenuBar(), (std::vector<Menu*>{&f.mnuFile, &f.mnuPopup}));
    f.log.clear();
    // Tells the backend in advance which entry the user picks in the next pop-up. An empty name
    // stands for closing it without a choice, which raises no Click.
    backend.ExpectPopup("mnuCopy");
    f.PopupMenu(f.mnuPopup);
    backend.ExpectPopup("");
    f.PopupMenu(f.mnuPopup);
    EXPECT_EQ(f.log, std::vector<std::string>{"mnuCopy_Click"});
    // No answer is prepared for this third pop-up, and the backend throws instead of waiting or
    // choosing for itself.
    EXPECT_THROW(f.PopupMenu(f.mnuPopup), UnexpectedUi);
}

TEST(Controls, DirListFollowsItsPathAndRefusesAMissingOne) {
    HeadlessBackend backend;
    frmBox f;
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's directories.
    fs::path root = fs::temp_directory_path() / ("ui_dirlist_" + std::to_string(::getpid()));
    fs::create_directories(root / "b");
    fs::create_directories(root / "A");
    DirList dir(&f, "Dir1");
    int changes = 0;
    dir.Change = [&] { ++changes; };
    // The slash at the end is dropped, so `Path()` gives the plain form.
    dir.SetPath(root.string() + "/");
    EXPECT_EQ(dir.Path(), root.string());
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(dir.ListCount(), 2);
    // The order in which a file system lists directories is not fixed, so the list has to sort
    // them.
    EXPECT_EQ(dir.List(0), (root / "A").string());
    // Below 0 the index walks up the tree: -1 is the directory itself, -2 its parent.
    EXPECT_EQ(dir.List(-1), root.string());
    EXPECT_EQ(dir.List(-2), root.parent_path().string());
    try {
        dir.SetPath((root / "missing").string());
        FAIL() << "no error";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 76);
    }
    fs::remove_all(root);
}

// A flex grid edited in place: a text box made before the grid, laid over a cell.
class frmCells : public Form {
public:
    std::vector<std::string> log;
    TextBox txtEdit{this, "txtEdit"};
    FlexGrid grdCells{this, "grdCells"};
    frmCells() : Form("frmCells") {
        // Five rows of 240 and three columns of 960 fit into the 3000 by 1200 given below, so no
        // test here needs to scroll.
        grdCells.SetRows(5);
        grdCells.SetCols(3);
        grdCells.Move(600, 300, 3000, 1200);
        txtEdit.Visible = false;
        txtEdit.Click = [this] { log.push_back("txtEdit_Click"); };
        grdCells.Click = [this] { log.push_back("grdCells_Click " + std::to_string(grdCells.MouseRow()) + "," + std::to_string(grdCells.MouseCol())); };
        grdCells.RowColChange = [this] { log.push_back("grdCells_RowColChange"); };
    }
    // Lays the text box over the current cell, as a cell editor does.
    void EditCell(int row, int col) {
        // The row and column come first, because `CellLeft` and the other measures describe the
        // current cell.
        grdCells.SetRow(row);
        grdCells.SetCol(col);
        // Cell places count from the grid's corner, the box's from the form's, so the grid's own
        // place is added. Cell 3,2 gives left 600 + 1920 and top 300 + 720.
        txtEdit.Move(grdCells.Left + grdCells.CellLeft(), grdCells.Top + grdCells.CellTop(), grdCells.CellWidth(), grdCells.CellHeight());
        txtEdit.Visible = true;
        txtEdit.ZOrder(0);
    }
};

TEST(Controls, ATextBoxBroughtOverAFlexGridCellTakesItsClick) {
    HeadlessBackend backend;
    frmCells f;
    f.Show();
    // A click on a cell makes it current and names it in MouseRow and MouseCol.
    ASSERT_TRUE(User::ClickCell(f.grdCells, 2, 1));
    // The cell becomes current before Click is raised, so a Click handler already sees the new
    // row.
    EXPECT_EQ(f.log, (std::vector<std::string>{"grdCells_RowColChange", "grdCells_Click 2,1"}));
    EXPECT_EQ(f.grdCells.Row(), 2);
    EXPECT_EQ(f.ActiveControl(), &f.grdCells);

    // Shown over the cell but made before the grid, the box lies behind it.
    f.txtEdit.Move(f.grdCells.Left + f.grdCells.CellLeft(), f.grdCells.Top + f.grdCells.CellTop(), 960, 240);
    f.txtEdit.Visible = true;
    f.log.clear();
    // The cell is current already, so Click comes without RowColChange.
    User::ClickCell(f.grdCells, 2, 1);
    EXPECT_EQ(f.log, std::vector<std::string>{"grdCells_Click 2,1"});

    f.log.clear();
    f.EditCell(3, 2);
    EXPECT_EQ(f.txtEdit.Left, 600 + 960 + 960);
    EXPECT_EQ(f.txtEdit.Top, 300 + 3 * 240);
    // Drops what `EditCell` caused by moving the current cell.
    f.log.clear();
    User::ClickCell(f.grdCells, 3, 2);
    EXPECT_EQ(f.log, std::vector<std::string>{"txtEdit_Click"});
    EXPECT_EQ(f.ActiveControl(), &f.txtEdit);
    // The cells it leaves free are still the grid's; a fixed cell moves nothing.
    f.log.clear();
    User::ClickCell(f.grdCells, 1, 2);
    User::ClickCell(f.grdCells, 0, 1);
    // A click on the heading row is reported with its place, but the current cell stays at row 1.
    EXPECT_EQ(f.log, (std::vector<std::string>{"grdCells_RowColChange", "grdCells_Click 1,2", "grdCells_Click 0,1"}));
    EXPECT_EQ(f.grdCells.Row(), 1);
    // Sent back, the box is covered again; hidden, it takes nothing.
    f.grdCells.SetRow(3);
    f.txtEdit.ZOrder(1);
    f.log.clear();
    // `SetRow` above already made 3,2 current, the column being 2 since the earlier click, so
    // Click is the only event.
    User::ClickCell(f.grdCells, 3, 2);
    EXPECT_EQ(f.log, std::vector<std::string>{"grdCells_Click 3,2"});
    f.txtEdit.ZOrder(0);
    f.txtEdit.Visible = false;
    f.log.clear();
    User::ClickCell(f.grdCells, 3, 2);
    EXPECT_EQ(f.log, std::vector<std::string>{"grdCells_Click 3,2"});
    // The point lies above and to the left of the grid, and the box is hidden.
    EXPECT_FALSE(User::ClickAt(f, 100, 100)); // nothing there
    // Only 0, to the front, and 1, to the back, are accepted here.
    EXPECT_THROW(f.txtEdit.ZOrder(2), basic::RuntimeError);
}

TEST(Controls, FlexGridPlacesOfCellsFollowTheScroll) {
    HeadlessBackend backend;
    frmBox f;
    FlexGrid g(&f, "grdLines");
    g.SetRows(6);
    g.SetCols(4);
    g.SetColWidth(0, 300);
    g.SetTopRow(3);
    g.SetLeftCol(2);
    struct Case { int row, col, rowPos, colPos; };
    // Fixed cells stay put, and the others count from the scrolled top and left. Column 3 starts
    // at 300 + 960 = 1260; column 1, scrolled out, lies at 300 - 960 = -660, and row 2 falls at 0,
    // behind the fixed row.
    for (Case c : {Case{0, 0, 0, 0}, Case{3, 2, 240, 300}, Case{4, 3, 480, 1260}, Case{2, 1, 0, -660}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(g.RowPos(c.row), c.rowPos);
        EXPECT_EQ(g.ColPos(c.col), c.colPos);
    }
    EXPECT_EQ(g.RowAt(250), 3);   // row 1 and 2 scrolled away
    // A cell owns its left edge but not its right one: 299 is still the fixed column, 300 is the
    // first column scrolled into view.
    EXPECT_EQ(g.ColAt(299), 0);
    EXPECT_EQ(g.ColAt(300), 2);
    // The fixed row and rows 3 to 5 end at 960, so 1440 is below the last row.
    EXPECT_EQ(g.RowAt(6 * 240), -1);
}

TEST(Controls, RichTextBoxLoadsTheTextOfAnRtfFile) {
    HeadlessBackend backend;
    frmBox f;
    RichTextBox rtb(&f, "rtbNotes");
    std::string path = (std::filesystem::temp_directory_path() / "ui_rtb_test.rtf").string();
    {
        // The inner block closes the stream, which writes the file out before `LoadFile` reads it.
        std::ofstream out(path, std::ios::binary);
        out << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Brake job\\par caf\\'e9 \\{ok\\}}";
    }
    rtb.LoadFile(path);
    // The font table leaves no text, `\par` becomes CR LF, `\'e9` the byte it names, and the
    // escaped braces plain ones.
    EXPECT_EQ(rtb.Text(), "Brake job\r\ncaf\xe9 {ok}");
    // With 1 as the second argument the file is taken as plain text, codes and all.
    rtb.LoadFile(path, 1);
    EXPECT_EQ(rtb.Text().substr(0, 5), "{\\rtf");
    std::remove(path.c_str());
    EXPECT_THROW(rtb.LoadFile(path), basic::RuntimeError);
}

// A help file as the help viewers show it: tables and document data around two paragraphs.
const char* const kHelpRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green0\\blue0;}"
    "{\\*\\generator Xv 1.0;}{\\info{\\title Hidden\\par}}\\viewkind4\\uc1\\pard\\f0\\fs20 {\\b About} this window\\par "
    "Caf\\'e9 \\i open\\i0  \\ul daily\\ulnone\\fs28  big\\par\r\n}";

TEST(Controls, RichTextBoxKeepsTheLookOfAHelpFile) {
    HeadlessBackend backend;
    frmBox f;
    RichTextBox rtb(&f, "rtbHelp");
    int changes = 0;
    // Checks inside the handler that the runs are in place before Change is raised, so a handler
    // can rely on them.
    rtb.Change = [&] { ++changes; EXPECT_FALSE(rtb.Runs().empty()); };
    std::string path = (std::filesystem::temp_directory_path() / "ui_rtb_help.xvh").string();
    std::ofstream(path, std::ios::binary) << kHelpRtf;
    rtb.LoadFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(changes, 1);
    // The title in the info group does not appear although it holds a `\par`, and the last `\par`
    // leaves no empty line at the end.
    EXPECT_EQ(rtb.Text(), "About this window\r\nCaf\xe9 open daily big");
    auto run = [](int start, int length, bool b, bool i, bool u, double size) {
        TextRun r;
        r.Start = start; r.Length = length; r.Bold = b; r.Italic = i; r.Underline = u; r.Size = size;
        return r;
    };
    // Runs cover the text without gaps, and the line end counts as two characters: the second run
    // is " this window", CR LF and "Caf\xe9 ", 12 + 2 + 5 = 19. RTF gives sizes in half points, so
    // `\fs20` is 10 and `\fs28` is 14.
    EXPECT_EQ(rtb.Runs(), (std::vector<TextRun>{run(0, 5, true, false, false, 10), run(5, 19, false, false, false, 10),
                                                run(24, 4, false, true, false, 10), run(28, 1, false, false, false, 10),
                                                run(29, 5, false, false, true, 10), run(34, 4, false, false, false, 14)}));
    // Text set or typed over drops the look.
    uint64_t revision = rtb.LookRevision();
    // The handler above expects runs, and the next call leaves none.
    rtb.Change = {};
    rtb.SetText("plain");
    EXPECT_TRUE(rtb.Runs().empty());
    EXPECT_NE(rtb.LookRevision(), revision);
}

TEST(Controls, RtfControlSymbolsAndUnicodeBecomeTheirCharacters) {
    HeadlessBackend backend;
    frmBox f;
    RichTextBox rtb(&f, "rtbHelp");
    std::string path = (std::filesystem::temp_directory_path() / "ui_rtb_symbols.rtf").string();
    std::ofstream(path, std::ios::binary) << "{\\rtf1 a\\~b\\-c\\_d\\tab e\\u233?f\\u8364\\'80g\\u937?{\\*\\unknown x\\par}h\\line i}";
    rtb.LoadFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(rtb.Text(), "a\xa0" "bc-d\te\xe9" "f\x80g?h\r\ni");
}

TEST(Controls, StatusBarDateAndTimePanelsFollowTheClock) {
    HeadlessBackend backend;
    frmBox f;
    StatusBar sb(&f, "sbStatus");
    sb.Panels(1).Text = "Ready";
    // The style decides what the panel shows: the date replaces the text given here.
    sb.AddPanel("ignored").Style = sbrDate;
    sb.AddPanel().Style = sbrTime;
    // A bar without a date or time panel has no need to follow the clock.
    EXPECT_FALSE(StatusBar(&f, "sbPlain").ShowsClock());
    EXPECT_TRUE(sb.ShowsClock());
    // The whole part counts days and the fraction is the time of day, so 0.75 is 18 hours.
    os::SetTestClock(46015 + 0.75);             // 12/24/2025 6:00 PM
    EXPECT_EQ(sb.PanelText(1), "Ready");
    EXPECT_EQ(sb.PanelText(2), "12/24/2025");
    EXPECT_EQ(sb.PanelText(3), "6:00 PM");
    // Six hours and five minutes in milliseconds. The panels are not touched in between, so their
    // text must be made from the clock at each reading.
    os::AdvanceClock(6 * 3600 * 1000 + 5 * 60 * 1000); // past midnight
    EXPECT_EQ(sb.PanelText(2), "12/25/2025");
    EXPECT_EQ(sb.PanelText(3), "12:05 AM");
    EXPECT_THROW(sb.PanelText(4), basic::RuntimeError);
    // The test clock is set outside this test's own objects, so it has to be given back before
    // other tests run.
    os::UseSystemClock();
}

// A calendar whose handlers log every mouse and date event, to show the order in which one click
// raises them. A right click opens a pop-up menu from within the MouseUp handler.
class frmCalendar : public Form {
public:
    std::vector<std::string> log;
    MonthView mvDate{this, "mvDate"};
    TextBox txtNote{this, "txtNote"};
    Menu mnuDay{this, "mnuDay"};
    Menu mnuDayOff{this, "mnuDayOff"};
    frmCalendar() : Form("frmCalendar") {
        // Hidden as a menu of its own, it can still be opened through `PopupMenu`.
        mnuDay.Visible = false;
        mnuDayOff.Container = &mnuDay;
        mnuDayOff.Click = [this] { log.push_back("mnuDayOff_Click"); };
        mvDate.Change = [this] { log.push_back("Change"); };
        mvDate.DateClick = [this](double d) { log.push_back("DateClick " + std::to_string(static_cast<long>(d))); };
        mvDate.DateDblClick = [this](double d) { log.push_back("DateDblClick " + std::to_string(static_cast<long>(d))); };
        mvDate.Click = [this] { log.push_back("Click"); };
        mvDate.DblClick = [this] { log.push_back("DblClick"); };
        mvDate.MouseUp = [this](int Button, int, float, float) {
            log.push_back("MouseUp " + std::to_string(Button));
            // Runs while MouseUp is still being handled, so the chosen entry's Click is logged
            // right after it.
            if (Button == vbRightButton) PopupMenu(mnuDay);
        };
    }
};

TEST(Controls, MonthViewDateClicksDoubleClicksAndARightClickPopUp) {
    HeadlessBackend backend;
    frmCalendar f;
    f.Show();
    ASSERT_TRUE(User::ClickDate(f.mvDate, 46015.5)); // the time of day is not kept
    EXPECT_EQ(f.mvDate.Value(), 46015);
    EXPECT_EQ(f.ActiveControl(), &f.mvDate);
    User::DblClickDate(f.mvDate, 46016);
    // Each new date raises Change first, then MouseUp, DateClick and Click. The double click goes
    // through all of these once and then adds its own two events.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Change", "MouseUp 1", "DateClick 46015", "Click",
                                               "Change", "MouseUp 1", "DateClick 46016", "Click",
                                               "DateDblClick 46016", "DblClick"}));

    // A right click brings up the window's pop-up menu and leaves the focus alone.
    f.txtNote.SetFocus();
    f.log.clear();
    backend.ExpectPopup("mnuDayOff");
    ASSERT_TRUE(User::MouseUp(f.mvDate, vbRightButton));
    // The right button raises no DateClick and no Change, so the chosen date is left alone.
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseUp 2", "mnuDayOff_Click"}));
    EXPECT_EQ(f.ActiveControl(), &f.txtNote);
    // Nothing left over means the prepared pop-up answer was really used.
    EXPECT_EQ(backend.Leftover(), "");
    // A disabled calendar takes neither button.
    f.mvDate.Enabled = false;
    EXPECT_FALSE(User::MouseUp(f.mvDate, vbRightButton));
    EXPECT_FALSE(User::ClickDate(f.mvDate, 46017));
}

TEST(Controls, DatePickerEmptyStateNeedsItsCheckBox) {
    HeadlessBackend backend;
    frmBox f;
    DatePicker dt(&f, "dtpFrom");
    int changes = 0;
    dt.Change = [&] { ++changes; };
    // Without the check box the control has no way to show an empty date, so the call is refused,
    // and without a Change.
    EXPECT_THROW(dt.SetNull(), basic::RuntimeError);
    dt.CheckBox = true;
    dt.SetNull();
    EXPECT_TRUE(dt.IsNull());
    dt.SetValue(45000);
    EXPECT_FALSE(dt.IsNull());
    // One Change for becoming empty and one for the new date, which also ends the empty state.
    EXPECT_EQ(changes, 2);
}

TEST(Controls, TabControlShowsOnlyTheCurrentTabsControlsToTheFocus) {
    HeadlessBackend backend;
    frmBox f;
    TabControl tabs(&f, "tabMain");
    tabs.AddTab("Customer");
    tabs.AddTab("Vehicle");
    // Tabs count from 0, so the box goes on "Vehicle" while "Customer" is current.
    tabs.Place(f.txtB, 1);
    f.Show();
    // A control on a tab that is not current cannot take the focus; once its tab is clicked, the
    // same call succeeds.
    EXPECT_FALSE(User::Focus(f.txtB));
    User::ClickTab(tabs, 1);
    EXPECT_EQ(tabs.PreviousTab(), 0);
    EXPECT_TRUE(User::Focus(f.txtB));
}

} // namespace
