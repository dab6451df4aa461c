// customers/NameSearch.h -- the customer search's name engine: the name lines of every
// cached customer in the list's own order, made once and kept while the cache holds the same
// keys, and the customers a name text finds, their lines picked from that order. No window:
// the search window hands it the fonts its lines are measured in.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/WindowUtilities.h"
#include "platform/os/HugePages.h"

namespace customers {

// The lines of cached tag `index` as the customer search lists them: the name line and, when
// the tag has one, the spouse's.
void AppendCustLines(int32_t index, std::vector<std::string>& out);
// The list's own order of `lines` (case-insensitive, the whole line; equal lines as given).
os::HugeVector<uint32_t> ListOrder(const std::vector<std::string>& lines);

class NameSearch {
public:
    // What the lines' widths are measured with, and the fonts that stand for it: an order
    // made in other fonts is made again.
    struct Measure {
        std::string fonts;
        std::function<std::shared_ptr<const common::ListLineMeter>()> meter;
    };

    NameSearch();
    NameSearch(const NameSearch&) = delete;
    NameSearch& operator=(const NameSearch&) = delete;
    ~NameSearch();

    // The order of the cache's name lines, made again where the cache no longer holds the
    // keys it was made from or `measure` names other fonts.
    void MakeOrder(const Measure& measure);
    // What a search needs made (the order, each part of it sorted, the folded keys) for the
    // cache as it is, made a piece at a time until `deadline` and at least one piece: true
    // once all of it stands. A search meanwhile finishes at once only what it needs of it;
    // a change of the cache or of the fonts starts it again. What is made is taken up only
    // by a search, so the lines of the last search stay as they were until the next.
    bool MakeOrderInSteps(const Measure& measure, std::chrono::steady_clock::time_point deadline);
    // The customers whose name or spouse key holds the search's parts (upper case; `split`:
    // the text held a comma past its first character, else both parts are the whole text):
    // how many. Their lines are then ShownLine(0) to ShownLine(ShownCount() - 1).
    int32_t Find(std::string_view last, std::string_view first, bool split, const Measure& measure);
    // The tags the last Find found, in tag order.
    const std::vector<int32_t>& Found() const { return hits_; }
    uint32_t ShownCount() const { return shownCount_; }
    // Line `i` of the found customers' lines in the list's order; each part of the order is
    // sorted the first time one of its lines is asked for.
    std::string ShownLine(int i);
    // The widest of the found lines, in twips.
    double ShownTwips() const { return shownTwips_; }

private:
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
        // The parts not sorted yet, one after another until `deadline` and at least one:
        // true once all are.
        bool SortParts(std::chrono::steady_clock::time_point deadline);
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
    // The room of the arrays above (and of hits_ and shown_ below), kept from an engine done with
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
    uint32_t shownCount_ = 0;
    double shownTwips_ = 0;
    bool NameOrderStands(const Measure& measure);
    // The order and folded keys being made in steps (MakeOrderInSteps), aside.
    struct Build;
    std::unique_ptr<Build> build_;
    bool BuildStands(const Measure& measure) const;
    void StartBuild(const Measure& measure);
    void DropBuild();
    bool BuildLines(std::optional<std::chrono::steady_clock::time_point> deadline);
    // A build that stands taken up, the rest of its lines made first (its parts not sorted
    // yet are sorted when shown); one that does not is dropped.
    void TakeBuild(const Measure& measure);
    // Makes nameOrder_ again, and `folded` (where given) in the same pass over the cache;
    // false where `folded` was not made so.
    bool MakeNameOrder(const Measure& measure, FoldedKeys* folded);
    // The same made into `built`, the engine's own order left as it is.
    static bool MakeNameOrderInto(NameOrder& built, const Measure& measure, FoldedKeys* folded);
    // `built` made from every cached tag's keys.
    static void MakeFoldedKeys(FoldedKeys& built);
    void EnsureFoldedKeys(const Measure& measure);
    // Whether cached tag `k` matches the name search's parts (upper case) by its folded keys.
    bool NameMatches(size_t k, bool split, std::string_view last, std::string_view first) const;
};

} // namespace customers
