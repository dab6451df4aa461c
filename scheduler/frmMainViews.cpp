// scheduler/frmMainViews.cpp -- the main window's views: the layout as the window is sized,
// the day, week and detail views switched, the week's and the day's estimates loaded and
// summed, and what a click or a date in them does.
#include "scheduler/frmMain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedViews.h"
#include "scheduler/frmMainParts.h"
#include "stores/WorkOrders.h"

namespace scheduler {

using common::TrimNull;

namespace {

// A twip figure as the window takes it: whole twips, halves to even.
int Twips(double v) { return static_cast<int>(std::nearbyint(v)); }

// Reads back the date that ShowWeekDates stores in a frame's Tag as decimal text. Text that does
// not begin with a number, an empty Tag included, makes std::stol throw, and the caller then gets
// 0 instead of an exception.
int32_t TagDate(const ui::Control& c) {
    try {
        return static_cast<int32_t>(std::stol(c.Tag));
    } catch (const std::exception&) {
        return 0;
    }
}

// The labor hours and totals of each of the week's estimates that has labor lines, each the
// SUM of its Labors rows (an estimate without any is not there: it counts 0).
struct WeekLaborTotal {
    int32_t Hours = 0;
    int32_t Labor = 0;
};

// Gathers the numbers of all seven days first, so the statements are split by count and not by
// day. An estimate missing from the result is not an error: LoadWeekView looks each one up and
// takes 0 hours and 0 labor when it is not found.
std::unordered_map<int32_t, WeekLaborTotal> WeekLaborTotals(const std::array<std::vector<EstimateRecord>, 7>& week) {
    std::vector<data::Value> numbers;
    for (const std::vector<EstimateRecord>& rows : week)
        for (const EstimateRecord& e : rows) numbers.emplace_back(e.EstimateNumber);
    std::unordered_map<int32_t, WeekLaborTotal> totals;
    totals.reserve(numbers.size());
    // A few statements for the week, not one per estimate. Each asks for a power of two of
    // numbers, the last ones none (NULL matches no row), so that a handful of statement texts
    // serve every week and the connection's store of statements keeps the others it holds.
    constexpr size_t MostPerStatement = 512;
    for (size_t from = 0; from < numbers.size(); from += MostPerStatement) {
        const size_t count = std::min(numbers.size() - from, MostPerStatement);
        // With 600 estimates the first pass asks for 512. The second has 88 left, so asked goes 8,
        // 16, 32, 64, 128 and the resize below adds 40 empty values. The number of marks must
        // equal the size of some, which is why both are taken from asked.
        size_t asked = 8;
        while (asked < count) asked *= 2;
        std::vector<data::Value> some(numbers.begin() + static_cast<std::ptrdiff_t>(from),
                                      numbers.begin() + static_cast<std::ptrdiff_t>(from + count));
        some.resize(asked);
        std::string marks = "?";
        for (size_t k = 1; k < asked; ++k) marks += ", ?";
        data::RowReader rows(de().Conn(),
                             "SELECT EstimateNumber, SUM(LaborHours) AS TotalHours, SUM(LaborTotal) AS TotalLabor FROM "
                             "Labors WHERE EstimateNumber IN (" + marks + ") GROUP BY EstimateNumber",
                             some);
        while (rows.Next()) {
            if (rows[0].IsNull()) continue;
            WeekLaborTotal& t = totals[rows[0].Long()];
            // SUM gives NULL when every value in the group is NULL, so that is read as 0. GROUP BY
            // returns one row per estimate, so no entry is written twice, even across statements,
            // as long as the numbers in week are distinct.
            t.Hours = rows[1].IsNull() ? 0 : rows[1].Long();
            t.Labor = rows[2].IsNull() ? 0 : rows[2].Long();
        }
    }
    return totals;
}

} // namespace

// ---- Layout -------------------------------------------------------------------------------

void frmMain::Form_Resize() {
    if (Loading) return;
    // The last state seen was minimized, so the window is on its way back. PrevWindowState still
    // holds what it was before, and that state is put back. Maximized, then minimized: Prev is
    // maximized and Last minimized, so the next resize asks for maximized again. This pass lays
    // nothing out.
    if (LastWindowState == ui::vbMinimized) {
        IgnoringErrors([this] { SetWindowState(PrevWindowState); });
        LastWindowState = static_cast<int16_t>(WindowState());
        return;
    }
    // The old state has to be kept before LastWindowState is overwritten, and before the return
    // for a minimized window, or the branch above would have nothing to restore.
    PrevWindowState = LastWindowState;
    LastWindowState = static_cast<int16_t>(WindowState());
    if (WindowState() == ui::vbMinimized) return;
    const int minW = std::max(Twips(780.0 * ui::Screen.TwipsPerPixelX()), DetailViewLeastWidth());
    const int minH = Twips(540.0 * ui::Screen.TwipsPerPixelY());
    // Only a normal window is pushed up to the least size; a maximized one keeps the size it has.
    // At 15 twips per pixel the floor is 11700 by 8100 twips, and wider when the detail view needs
    // more. A refused size is ignored and the layout uses whatever Width and Height then report.
    if (WindowState() == ui::vbNormal) {
        if (Width() < minW) IgnoringErrors([&] { SetWidth(minW); });
        if (Height() < minH) IgnoringErrors([&] { SetHeight(minH); });
    }
    ResizeControls();
}

namespace {
constexpr int ButtonGap = 90;
} // namespace

// The 240 is what ResizeControls takes off again when it sets the list's width to the frame's
// width less 240. The two figures must change together, or the line no longer fits.
int frmMain::PartsFrameWidth() const {
    return common::ListWidthForLine(listParts, *this, PartListLineChars) + ui::CellPadding + 240;
}

// With five buttons of 1000 twips this gives 360 + 5 * 1090 = 5810. Packed from the right with 120
// and then four gaps of 90, the leftmost button then starts at 330. A button added to the labor
// frame must be added here and to the packFromRight call.
int frmMain::LaborFrameLeastWidth() const {
    int least = 240 + 120;
    for (const ui::CommandButton* b : {&cmdLaborFollowup, &cmdLaborAdd, &cmdLaborAddCanned, &cmdLaborChange, &cmdLaborRemove})
        least += b->Width + ButtonGap;
    return least;
}

// The window's margins, the detail view's and the gaps beside the two frames (the views'
// width is the window's less 360, rounded to thirds).
int frmMain::DetailViewLeastWidth() const { return PartsFrameWidth() + LaborFrameLeastWidth() + 360 + 360 + 3; }

// Works from the outside in, because later lines read sizes set by earlier ones: the window gives
// the day view, the day view gives the other two views, and those give their frames, lists and
// buttons. Moving a block up makes it use the sizes of the previous layout. All figures are twips.
void frmMain::ResizeControls() {
    const int W = Width(), H = Height();
    // A size the window system refuses leaves that one control as it was.
    auto set = [](int& field, double v) {
        const int twips = Twips(v);
        if (twips >= 0) field = twips;
    };
    set(Frame1.Width, MonthView1.Width);
    set(Frame1.Height, MonthView1.Height + 120);
    // Against the right edge, and no further: the outer width less 90 would cut its border.
    set(Frame1.Left, std::min(W - Frame1.Width - 90, ScaleWidth() - Frame1.Width));
    lblDate.Width = Label4.Width = Frame1.Width;
    for (ui::Label* l : {&lblSched, &lblAvail, &lblDiff, &lblStatus}) set(l->Left, Frame1.Width - l->Width - 120);
    frameCommands.Left = Twips(W / 2.0 - frameCommands.Width / 2.0);

    // The view is later made exactly 3 * B wide, so the three buttons span it without a rounding
    // gap. A width of 12001 gives 11641 / 3, rounded to 3880, and a view of 11640.
    const int B = Twips((W - 360) / 3.0);
    cmdDayView.Width = cmdWeekView.Width = cmdDetailView.Width = B;
    cmdWeekView.Left = cmdDayView.Left + cmdDayView.Width;
    cmdDetailView.Left = cmdWeekView.Left + cmdWeekView.Width;

    frameDayView.Top = cmdDayView.Top + cmdDayView.Height;
    frameDayView.Left = 120;
    frameDayView.Width = 3 * B;
    set(frameDayView.Height, H - frameDayView.Top - 480 - 240 - 120);
    set(frameDay.Height, frameDayView.Height - 600);
    set(frameDay.Width, frameDayView.Width - 240);
    set(List2.Height, frameDay.Height - 570);
    set(List2.Width, frameDay.Width - 240);
    set(cbShowLabor.Left, frameDayView.Width - cbShowLabor.Width - 30);
    // Placed from right to left: the print button hangs on the check box, the label on the print
    // button and the four sort options on the label, at 720, 1440, 2160 and 2880 twips from it.
    cmdPrintDay.Left = cbShowLabor.Left - 960;
    Label1[5].Left = cmdPrintDay.Left - 3840;
    for (int i = 0; i < 4; ++i) optDaySortBy[i].Left = Label1[5].Left + 720 * (i + 1);
    set(lblDayComments.Width, List2.Width - cbShowLabor.Width);

    // All three views share one rectangle, so ShowView only has to change which one is visible.
    for (ui::Frame* f : {&frameWeekView, &frameDetailView})
        f->Move(frameDayView.Left, frameDayView.Top, frameDayView.Width, frameDayView.Height);

    // The 480 is four gaps of 120. What the totals frame leaves is split one third to the vehicle
    // and two thirds to the customer: with D at 11640 and totals 1560 wide, 3200 and 6400.
    const int D = frameDetailView.Width;
    set(frameVehicle.Width, (D - 480 - frameTotals.Width) / 3.0);
    frameCustomer.Width = 2 * frameVehicle.Width;
    frameVehicle.Left = 120 + frameCustomer.Width + 120;
    set(frameTotals.Left, D - 1695);
    set(frameComments.Width, D - 240);
    // The parts list shows a whole line, its price and amount at the end; the labor frame
    // keeps the rest, at least its buttons, and half the room when there is more.
    const int laborLeast = LaborFrameLeastWidth(), partsNeed = PartsFrameWidth();
    set(frameParts.Width, std::max((D - 360) / 2.0, static_cast<double>(std::min(partsNeed, D - 360 - laborLeast))));
    set(frameLabor.Width, D - 360 - frameParts.Width);
    // The two frames and three gaps of 120 add up to D. With D at 11640, a parts need of 7000 and
    // a labor least of 4000, the parts get 7000 and the labor 4280. With a labor least of 5000 the
    // parts are held to 6280.
    frameLabor.Left = 120 + frameParts.Width + 120;
    set(frameParts.Height, frameDetailView.Height - 3240);
    frameLabor.Height = frameParts.Height;
    const int C = frameCustomer.Width;
    for (ui::Label* l : {&lblCustName, &lblCustSpouse, &lblCustAddr, &lblCustCSZ}) set(l->Width, C - 240);
    set(lblCustPhoneH.Width, C - 960);
    set(lblCustPhoneW.Width, (C - 960) / 3.0);
    lblCustPhoneO.Width = lblCustPhoneW.Width;
    set(cmdCustomerEdit.Left, C - cmdCustomerEdit.Width - 120);
    lblCustEmail.Left = lblCustPhoneO.Left + lblCustPhoneO.Width;
    set(lblCustEmail.Width, C - 960 - lblCustPhoneO.Width - cmdSendEmail.Width - 120);
    set(cmdSendEmail.Left, C - cmdSendEmail.Width - 120);
    const int V = frameVehicle.Width;
    for (ui::Label* l : {&lblVehYMM, &lblVehVIN, &lblVehLic}) set(l->Width, V - 240);
    set(lblVehDate.Width, V - 1080);
    set(cmdVehicleEdit.Left, V - cmdVehicleEdit.Width - 120);
    set(txtComments.Width, frameComments.Width - 240);
    // The buttons must be passed from the rightmost to the leftmost, since each is set against the
    // left edge of the one before. In a frame of 5000 with buttons of 1000, the first lands at
    // 3880 and the second at 2790. The list keeps its old height when the frame is too low to
    // leave it one.
    auto packFromRight = [&](ui::Frame& frame, std::initializer_list<ui::CommandButton*> fromRight, ui::ListBox& list) {
        int edge = frame.Width;
        int gap = 120;
        for (ui::CommandButton* b : fromRight) {
            set(b->Left, edge - b->Width - gap);
            edge = b->Left;
            gap = ButtonGap;
        }
        set(list.Width, frame.Width - 240);
        if (Twips(frame.Height - 620.0) >= 1) list.Height = frame.Height - 620;
    };
    packFromRight(frameParts, {&cmdPartRemove, &cmdPartChange, &cmdPartAddNonStock, &cmdPartAdd}, listParts);
    packFromRight(frameLabor, {&cmdLaborRemove, &cmdLaborChange, &cmdLaborAddCanned, &cmdLaborAdd, &cmdLaborFollowup},
                  listLabor);

    set(lblWeekComment.Width, frameWeekView.Width - 120);
    const int DH = Twips(frameWeekView.Height - frameWeek[0].Top - 120.0);
    // Five full boxes and two half ones, the first and the last, make six parts. A view 11640 wide
    // gives 1900 for a full box and 950 for a half one.
    const int DW = Twips((frameWeekView.Width - 240) / 6.0);
    for (int i = 0; i < 7; ++i) {
        set(frameWeek[i].Width, i == 0 || i == 6 ? DW / 2.0 : DW);
        set(frameWeek[i].Height, DH);
        // Needs the final Left and Width of the box before it, so the loop has to run upwards; box
        // 0 stays where it is.
        if (i > 0) frameWeek[i].Left = frameWeek[i - 1].Left + frameWeek[i - 1].Width;
        List1[i].Left = 120;
        set(List1[i].Width, frameWeek[i].Width - 240);
        set(List1[i].Height, DH - 240);
    }
}

// ---- Views ----------------------------------------------------------------------------------

void frmMain::ShowView(ui::Frame& view, ui::CommandButton& button) {
    // Button and frame are matched by address, so exactly the pair passed in is made bold and
    // visible. A frame other than these three would leave all of them hidden.
    for (ui::CommandButton* b : {&cmdDayView, &cmdWeekView, &cmdDetailView}) b->Font.Bold = b == &button;
    for (ui::Frame* f : {&frameDayView, &frameWeekView, &frameDetailView}) f->Visible = f == &view;
}

void frmMain::cmdDayView_Click() {
    CheckDailyRestart();
    if (Loading) return;
    // The load comes first because it sets DayViewIndex and DayComments, which the caption below
    // is taken from.
    LoadWeekView(TagDate(frameDay));
    ShowView(frameDayView, cmdDayView);
    lblDayComments.Caption = DayComments[static_cast<size_t>(DayViewIndex)];
}

void frmMain::cmdWeekView_Click() {
    CheckDailyRestart();
    ShowView(frameWeekView, cmdWeekView);
    // Joins only the days that have a comment, each after its box caption and parted by a comma.
    // Nothing is loaded here: the comments are those of the last LoadWeekView.
    std::string comment;
    for (int k = 0; k < 7; ++k)
        if (!DayComments[static_cast<size_t>(k)].empty())
            comment += (comment.empty() ? "" : ", ") + frameWeek[k].Caption + ": " + DayComments[static_cast<size_t>(k)];
    lblWeekComment.Caption = comment;
}

void frmMain::cmdDetailView_Click() {
    CheckDailyRestart();
    ShowView(frameDetailView, cmdDetailView);
    ShowEstimateDetail();
}

// Returns 0 both when option 0 is chosen and when none is, so the result can always be passed to
// DaySortKeys.
int frmMain::SortOption() const {
    for (int i = 1; i < 4; ++i)
        if (optDaySortBy[i].Value()) return i;
    return 0;
}

// The Tags written here are the views' record of which dates they show. LoadWeekView finds the
// shown day by comparing them as text, so the boxes and frameDay must be written in the same form.
void frmMain::ShowWeekDates(int32_t date) {
    const std::array<int32_t, 7> days = WeekOf(date);
    WeekdayIndex = static_cast<int16_t>(WeekdayIndexOf(date));
    for (size_t i = 0; i < 7; ++i) {
        frameWeek[static_cast<int>(i)].Tag = std::to_string(days[i]);
        frameWeek[static_cast<int>(i)].Caption = DayBoxCaption(days[i]);
    }
    frameDay.Caption = basic::Format(date, "long date");
    frameDay.Tag = std::to_string(date);
}

void frmMain::LoadWeekView(int32_t date) {
    // EstimateRec serves as the working record while the lists are filled, so the current estimate
    // is set aside and put back at the end. The detail view is cleared but not filled again; a
    // caller that wants it shown calls ShowEstimateDetail afterwards.
    const EstimateRecord saved = EstimateRec;
    const std::array<int32_t, 7> days = WeekOf(date);
    const ShopCapacity cap = LoadCapacity(days);
    AvailHours = cap.Avail;
    DayComments = cap.Comments;
    FudgePct = cap.FudgePct;
    ShowWeekDates(date);
    ClearDetailView();
    List2.Clear();
    // The lists are fitted to their widest line once they are full, not after every line.
    struct Rebuilding {
        bool& flag;
        std::optional<Customers::CustRecReader>& records;
        std::optional<std::unordered_map<int32_t, Customers::CustTagRec>>& tags;
        // Runs however the load is left, by an exception too, so that single additions fit their
        // list's width again and the records and tags read for this rebuild are not kept. The flag
        // is a reference to rebuilding_ itself, since an assignment yields its left side.
        ~Rebuilding() {
            flag = false;
            records.reset();
            tags.reset();
        }
    } rebuilding{rebuilding_ = true, dayRecords_, weekTags_};
    tagsReread_ = false;
    // The week's estimates are read first: while the customer tags are not cached (as at the
    // start), the week's customers are then found in one pass over the tag file, and the
    // whole cache is left to the windows that need it.
    std::array<std::vector<EstimateRecord>, 7> week;
    for (size_t i = 0; i < 7; ++i) {
        data::Recordset& rs = de().ResultSet("GetEstimatesByDate");
        if (rs.IsOpen()) rs.Close();
        de().Run("GetEstimatesByDate", {data::Value::Date(days[i])});
        rs.SetSort(DaySortKeys(SortOption()));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            EstimateRecord e;
            ReadEstimateRow(rs, e);
            week[i].push_back(e);
        }
        rs.Close();
    }
    if (Customers::CustTagCount() == 0) {
        // A set, so a customer with several estimates in the week is looked up once; numbers of 0
        // or less are not looked up.
        std::unordered_set<int32_t> customers;
        for (const std::vector<EstimateRecord>& rows : week)
            for (const EstimateRecord& e : rows)
                if (e.CustomerNumber > 0) customers.insert(e.CustomerNumber);
        weekTags_ = Customers::ReadTagsOf(customers);
    }
    const std::unordered_map<int32_t, WeekLaborTotal> labor = WeekLaborTotals(week);
    for (int i = 0; i < 7; ++i) {
        List1[i].Clear();
        SchedHours[static_cast<size_t>(i)] = 0;
        for (EstimateRecord& e : week[static_cast<size_t>(i)]) {
            const auto found = labor.find(e.EstimateNumber);
            e.TotalHours = found == labor.end() ? 0 : found->second.Hours;
            e.TotalLabor = found == labor.end() ? 0 : found->second.Labor;
            // The two functions below take the estimate from EstimateRec and not as an argument,
            // so the totals must be in it before they are called.
            EstimateRec = e;
            AddEstimateToWeekDay(i);
            if (frameWeek[i].Tag == frameDay.Tag) AddEstimateToDayList();
        }
        // Rated only after the day's loop, when AddEstimateToWeekDay has added up all of
        // SchedHours for that day.
        frameWeek[i].BackColor =
            DayRatingColor(AvailHours[static_cast<size_t>(i)], SchedHours[static_cast<size_t>(i)], FudgePct);
        common::SetListScrollWidth(List1[i], *this);
    }
    common::SetListScrollWidth(List2, *this);
    DayViewIndex = WeekdayIndex;
    ViewDate = date;
    ShowDaySummary(WeekdayIndex);
    EstimateRec = saved;
}

void frmMain::ShowDaySummary(int day) {
    const size_t d = static_cast<size_t>(day);
    lblDate.Caption = DayBoxCaption(TagDate(frameWeek[day]));
    lblAvail.Caption = common::CentsText(AvailHours[d]);
    lblSched.Caption = common::CentsText(SchedHours[d]);
    // Scheduled less available: 850 against 800 gives 50, and a day with room left gives a
    // negative figure.
    lblDiff.Caption = common::CentsText(SchedHours[d] - AvailHours[d]);
    const ui::Color colour = DayRatingColor(AvailHours[d], SchedHours[d], FudgePct);
    Frame1.BackColor = colour;
    lblStatus.Caption = DayRatingText(colour);
    frameWeek[day].BackColor = colour;
    if (frameWeek[day].Tag == frameDay.Tag) frameDay.BackColor = colour;
}

// Statuses 0 to 9 have a menu entry that hides or shows them. Any other is shown, and the range
// test comes first so that the menu array is never indexed outside it.
static bool ShownStatus(const frmMain& w, int16_t status) {
    return status < 0 || status > 9 || w.mnuShowStat[status].Checked;
}

// Each estimate takes two lines, both carrying its number, so a click on either loads it. The
// hours are added inside the same test, so a status hidden by the menu does not count in the day's
// total either.
void frmMain::AddEstimateToWeekDay(int day) {
    ui::ListBox& list = List1[day];
    const EstimateRecord& e = EstimateRec;
    if (ShownStatus(*this, e.Status)) {
        int16_t status = e.Status;
        const std::string name = status == EstScheduled ? "" : EstStatusName(status, e.SchedDate);
        list.AddItem(WeekNumberLine(e.EstimateNumber, name));
        list.SetItemData(list.NewIndex(), e.EstimateNumber);
        list.AddItem("  " + basic::LSet(EstimateCustomerName(e.CustomerNumber), 32));
        list.SetItemData(list.NewIndex(), e.EstimateNumber);
        if (CountsHours(e.Status)) SchedHours[static_cast<size_t>(day)] += e.TotalHours;
    }
    if (!rebuilding_) common::SetListScrollWidth(list, *this);
}

void frmMain::AddEstimateToDayList() {
    EstimateRecord& e = EstimateRec;
    std::string customer, phones;
    // During a rebuild the customer comes from RebuiltDayCustomer; a single addition looks it up
    // through FindEstimateCustomer and reads the result from Customers::CurrCust.
    if (rebuilding_) {
        RebuiltDayCustomer(e.CustomerNumber, customer, phones);
    } else {
        FindEstimateCustomer(e.CustomerNumber);
        customer = basic::Trim(std::string(Customers::CurrCust.Tag.NameKey.View()));
        phones = EstimatePhoneText(Customers::CurrCust.Record);
    }
    const std::string name = EstStatusName(e.Status, e.SchedDate);
    if (ShownStatus(*this, e.Status)) {
        auto add = [this](const std::string& text, int32_t data) {
            List2.AddItem(text);
            List2.SetItemData(List2.NewIndex(), data);
        };
        add(DayEstimateLine(e.EstimateNumber, customer, phones, e.VehYear + " " + e.VehMake + " " + e.VehModel,
                            e.TotalHours),
            e.EstimateNumber);
        if (!basic::Trim(e.Comments).empty()) add(" ----> " + basic::Trim(e.Comments), e.EstimateNumber);
        add(DayHistoryLine(e.CreateDate, e.SchedDate, name), 0);
        if (cbShowLabor.Value() == ui::vbChecked) {
            data::Recordset& rs = de().ResultSet("LaborForEstimate");
            if (rs.IsOpen()) rs.Close();
            de().Run("LaborForEstimate", {e.EstimateNumber});
            for (; !rs.IsEOF(); rs.MoveNext()) {
                auto num = [&rs](const char* c) { return rs[c].IsNull() ? 0 : rs[c].Long(); };
                const std::string desc = rs["Description"].IsNull() || rs["Description"].Text().empty()
                                             ? "<No description>"
                                             : rs["Description"].Text();
                // The pieces are left in WorkOrders::CurrLaborRec, and the line added next takes
                // the first of them from there, so the split must come before it for every row.
                SplitLaborDesc(desc);
                add(DayLaborLine(num("Mechanic"), num("LaborHours"), num("LaborRate"), num("LaborTotal"),
                                 WorkOrders::CurrLaborRec.Text[0]),
                    e.EstimateNumber);
            }
            rs.Close();
            add(" ", e.EstimateNumber);
        }
    }
    if (!rebuilding_) common::SetListScrollWidth(List2, *this);
}

// ---- View events ----------------------------------------------------------------------------

void frmMain::frameWeek_Click(int index) {
    DayViewIndex = index;
    const int32_t date = TagDate(frameWeek[index]);
    RescheduleDate = date;
    MonthView1.SetValue(date);
    LoadWeekView(date);
}

void frmMain::List1_Click(int index) {
    ui::ListBox& list = List1[index];
    if (list.ListIndex() == -1) return;
    LoadEstimate(list.ItemData(list.ListIndex()));
    DayViewIndex = index;
    const int32_t date = TagDate(frameWeek[index]);
    MonthView1.SetValue(date);
    // Only the day frame's caption and Tag move to the clicked day. The day list itself follows
    // when cmdDayView_Click reloads from that Tag.
    frameDay.Caption = basic::Format(date, "long date");
    frameDay.Tag = std::to_string(date);
    ShowEstimateDetail();
}

void frmMain::List2_Click() {
    const int i = List2.ListIndex();
    if (i == -1) return;
    if (i > 0 && StartsWithBlank(List2.List(i))) {
        List2.SetListIndex(i - 1); // its Click climbs on to the estimate's first line
        return;
    }
    LoadEstimate(List2.ItemData(i));
    ShowEstimateDetail();
}

void frmMain::List1_MouseUp(int index, int button) {
    if (button != ui::vbRightButton) return;
    ui::ListBox& list = List1[index];
    if (list.ListIndex() == -1) {
        PopupMenu(mnuShowStatus);
        return;
    }
    DayViewIndex = index;
    if (StatusPopupChangedHours(list)) LoadWeekView(TagDate(frameWeek[index]));
}

void frmMain::List2_MouseUp(int button) {
    if (button != ui::vbRightButton) return;
    if (List2.ListIndex() == -1) {
        PopupMenu(mnuShowStatus);
        return;
    }
    if (StatusPopupChangedHours(List2)) LoadWeekView(EstimateRec.SchedDate);
}

// The status pop-up on the estimate of the list's selected line; true when the new status
// moves the estimate into or out of the scheduled hours, so the week must be rebuilt.
bool frmMain::StatusPopupChangedHours(ui::ListBox& list) {
    // The caller must have checked that a line is selected. The menu works on EstimateRec, so the
    // line's estimate is made current first, and the old status is read only after that.
    const int32_t n = list.ItemData(list.ListIndex());
    if (n != EstimateRec.EstimateNumber) {
        LoadEstimate(n);
        ShowEstimateDetail();
    }
    const int16_t old = EstimateRec.Status;
    PopupStatusMenu();
    UpdateEstimateListEntries(EstStatusName(EstimateRec.Status, EstimateRec.SchedDate));
    // A change between two statuses that both count, or both do not, returns false: the list
    // entries updated above are then enough.
    return EstimateRec.Status != old && CountsHours(EstimateRec.Status) != CountsHours(old);
}

void frmMain::frameDetailView_MouseUp(int button) {
    if (button != ui::vbRightButton || EstimateRec.EstimateNumber <= 0) return;
    const int16_t old = EstimateRec.Status;
    PopupStatusMenu();
    SetDetailCaption("");
    if (EstimateRec.Status != old && CountsHours(EstimateRec.Status) != CountsHours(old)) {
        LoadWeekView(EstimateRec.SchedDate);
        // LoadWeekView has cleared the detail view, so the estimate is shown again.
        ShowEstimateDetail();
    }
}

void frmMain::MonthView1_DateClick(double date) {
    // The cast drops any time of day: 45000.75 becomes 45000. The load must precede the click
    // handler, which loads nothing itself.
    LoadWeekView(static_cast<int32_t>(date));
    cmdWeekView_Click();
    IgnoringErrors([this] { cmdWeekView.SetFocus(); });
}

void frmMain::MonthView1_DateDblClick(double date) {
    // This load puts the date into frameDay's Tag, from which cmdDayView_Click then loads.
    LoadWeekView(static_cast<int32_t>(date));
    cmdDayView_Click();
    IgnoringErrors([this] { cmdDayView.SetFocus(); });
}

void frmMain::optDaySortBy_Click(int index) {
    (void)index;
    if (!Loaded()) return;
    // The order is applied while the rows are read, so a new choice needs a full reload.
    LoadWeekView(TagDate(frameDay));
}

void frmMain::txtComments_LostFocus() {
    const std::string text = basic::Trim(txtComments.Text());
    // Stored only when it changed: leaving the box unchanged writes nothing another
    // workstation may have changed meanwhile.
    if (ShownEstimateNumber <= 0 || text == ShownComments) return;
    // The box may show an estimate that is no longer the current one. Its comment is then stored
    // without the check against EstimateRec, and EstimateRec is left alone.
    const bool current = EstimateRec.EstimateNumber == ShownEstimateNumber;
    try {
        EstWrite write;
        // Typed over the copy shown: another station's conversion, cancellation or move of
        // the estimate meanwhile is not written over.
        if (current) RefuseChangedMeanwhile(EstimateRec);
        de().Run("SetComments", {text, ShownEstimateNumber}).Close();
        // Reached only when the check and the statement have both gone through without an
        // exception.
        write.Commit();
    } catch (const EstimateChanged& e) {
        ui::MsgBox(e.what(), ui::vbExclamation | ui::vbOKOnly, ui::App.Title);
        EstimateRecord stored = EstimateRec;
        // After a refusal the box shows the stored comment again, replacing what was typed.
        if (current && ReadStoredEstimate(ShownEstimateNumber, stored)) {
            EstimateRec.Comments = stored.Comments;
            ShownComments = basic::Trim(stored.Comments);
            txtComments.SetText(ShownComments);
        }
        return;
    }
    // Set only after the commit, so that after a failed write the text still differs and leaving
    // the box again tries once more.
    ShownComments = text;
    if (current) EstimateRec.Comments = text;
}

} // namespace scheduler
