#include "platform/print/Document.h"

#include "platform/fonts/FontMetrics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <ostream>
#include <stdexcept>

#include <sys/mman.h>

namespace print {

// ---- Fonts, texts and pictures of runs ----------------------------------------------

namespace {

// Every font a run has named, each held once and never moved, at the place a FontRef
// names, for the program's life. A program prints in a handful of fonts.
class FontTable {
public:
    uint32_t Find(const Font& font) {
        // A program prints line after line in one font: the last one found is asked first.
        thread_local uint32_t last = NoFont;
        if (last != NoFont && Same(At(last), font)) return last;
        std::lock_guard<std::mutex> lock(mutex_);
        for (uint32_t i = 0; i < count_; ++i)
            if (Same(At(i), font)) return last = i;
        if (count_ == Chunks * ChunkSize) throw std::length_error("more fonts than a program prints in");
        std::unique_ptr<const Font*[]>& chunk = chunks_[count_ / ChunkSize];
        if (!chunk) chunk = std::make_unique<const Font*[]>(ChunkSize);
        chunk[count_ % ChunkSize] = new Font(font);
        return last = count_++;
    }
    // A place Find gave out: its font was stored before the place was.
    const Font& At(uint32_t i) const { return *chunks_[i / ChunkSize][i % ChunkSize]; }

private:
    static constexpr uint32_t NoFont = UINT32_MAX;
    static constexpr uint32_t ChunkSize = 256, Chunks = 256;

    // Font's ==, the name compared last.
    static bool Same(const Font& a, const Font& b) {
        return a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline &&
               a.Name == b.Name;
    }

    std::mutex mutex_;
    uint32_t count_ = 0;
    std::unique_ptr<const Font*[]> chunks_[Chunks];
};

// Never destroyed: runs held by statics name their fonts to the end.
FontTable& Fonts() {
    static FontTable* const table = new FontTable;
    return *table;
}

} // namespace

FontRef::FontRef() {
    static const uint32_t standard = Fonts().Find(Font{});
    index_ = standard;
}

FontRef::FontRef(const Font& font) : index_(Fonts().Find(font)) {}

const Font& FontRef::Get() const { return Fonts().At(index_); }

TextValue::TextValue(TextValue&& o) noexcept {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    o.SetInline(0);
}

TextValue& TextValue::operator=(const TextValue& o) {
    if (this != &o) *this = TextValue(o);
    return *this;
}

TextValue& TextValue::operator=(TextValue&& o) noexcept {
    if (this != &o) {
        Release();
        std::memcpy(bytes_, o.bytes_, sizeof bytes_);
        o.SetInline(0);
    }
    return *this;
}

const char* TextValue::HeapData() const {
    const char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
}

size_t TextValue::HeapSize() const {
    size_t n;
    std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
    return n;
}

void TextValue::AssignHeap(std::string_view text) {
    char* p = new char[text.size() + 1];
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    const size_t n = text.size();
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + sizeof p, &n, sizeof n);
    bytes_[InlineCapacity] = static_cast<char>(HeapMark);
}

void TextValue::Release() noexcept {
    if (OnHeap()) delete[] HeapData();
    SetInline(0);
}

std::ostream& operator<<(std::ostream& out, const TextValue& text) { return out << text.View(); }

// ---- Page item lists -------------------------------------------------------------------

namespace {

constexpr size_t BlockBytes = size_t{2} << 20;   // one huge page
// A list this small takes memory of its own, as any vector's; so does one too big to share
// a block with a few others.
constexpr size_t SmallestShared = 4096, LargestShared = BlockBytes / 8;
constexpr size_t BlockHeader = 64;

// Lists are laid one after another in the block being filled; a block is never filled
// again from the middle. When its last list goes, a block is kept for the next document (a
// preview's print lays the same pages out again), up to as much as the heap itself keeps,
// its pages left for the system to take back when it runs short; past that it goes back
// at once.
class PageItemBlocks {
public:
    void* Allocate(size_t bytes) {
        bytes = (bytes + 63) & ~size_t{63};
        std::lock_guard<std::mutex> lock(mutex_);
        if (!filling_ || filling_->used + bytes > BlockBytes) {
            Block* next = TakeBlock();
            if (filling_ && filling_->live == 0) Release(filling_);
            filling_ = next;
        }
        char* at = reinterpret_cast<char*>(filling_) + filling_->used;
        filling_->used += bytes;
        ++filling_->live;
        return at;
    }

    void Free(void* items) noexcept {
        Block* block = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(items) & ~(BlockBytes - 1));
        std::lock_guard<std::mutex> lock(mutex_);
        if (--block->live > 0) return;
        if (block == filling_) block->used = BlockHeader;
        else Release(block);
    }

private:
    struct Block {
        size_t used;   // from the block's start, this header included
        size_t live;   // lists in it not yet freed
    };
    static constexpr size_t KeptBlocks = 32;

    Block* TakeBlock() {
        if (keptCount_ == 0) return MapBlock();
        // A kept block reads as zeros where the system took its pages back.
        Block* block = kept_[--keptCount_];
        block->used = BlockHeader;
        block->live = 0;
        return block;
    }
    void Release(Block* block) noexcept {
        if (keptCount_ == KeptBlocks) {
            ::munmap(block, BlockBytes);
            return;
        }
        ::madvise(block, BlockBytes, MADV_FREE);
        kept_[keptCount_++] = block;
    }

    // A block aligned to its size, so that a list finds its block from its own address.
    static Block* MapBlock() {
        const size_t mapped = 2 * BlockBytes;
        void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        char* const start = static_cast<char*>(raw);
        char* const aligned =
            reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + BlockBytes - 1) & ~(BlockBytes - 1));
        if (aligned > start) ::munmap(start, static_cast<size_t>(aligned - start));
        char* const end = aligned + BlockBytes;
        if (start + mapped > end) ::munmap(end, static_cast<size_t>(start + mapped - end));
        ::madvise(aligned, BlockBytes, MADV_HUGEPAGE);
        return ::new (aligned) Block{BlockHeader, 0};
    }

    std::mutex mutex_;
    Block* filling_ = nullptr;
    Block* kept_[KeptBlocks] = {};
    size_t keptCount_ = 0;
};

// Never destroyed: a document held by a static may outlive any other static.
PageItemBlocks& ItemBlocks() {
    static PageItemBlocks* const blocks = new PageItemBlocks;
    return *blocks;
}

bool Shared(size_t bytes) { return bytes >= SmallestShared && bytes <= LargestShared; }

} // namespace

void* AllocatePageItems(size_t bytes) {
    if (!Shared(bytes)) return ::operator new(bytes);
    return ItemBlocks().Allocate(bytes);
}

void FreePageItems(void* items, size_t bytes) noexcept {
    if (!items) return;
    if (!Shared(bytes)) ::operator delete(items);
    else ItemBlocks().Free(items);
}

SharedBytes::SharedBytes(const std::string& bytes)
    : bytes_(bytes.empty() ? nullptr : std::make_shared<const std::string>(bytes)) {}

const std::string& SharedBytes::Str() const {
    static const std::string none;
    return bytes_ ? *bytes_ : none;
}

std::ostream& operator<<(std::ostream& out, const SharedBytes& bytes) { return out << bytes.Str(); }

// ---- Metrics ---------------------------------------------------------------------------

double TextWidthTwips(std::string_view text, const Font& font) {
    return fonts::TextWidthTwips(text, font.Name, font.Size, font.Bold);
}

double LineHeightTwips(const Font& font) { return fonts::LineHeightTwips(font.Size); }

bool PaperDimensions(int paperSize, double& width, double& height) {
    switch (paperSize) {
    case vbPRPSLetter: width = 12240; height = 15840; return true;   // 8.5 x 11 in
    case vbPRPSLegal: width = 12240; height = 20160; return true;    // 8.5 x 14 in
    case vbPRPSA4: width = 11906; height = 16838; return true;       // 210 x 297 mm
    default: return false;
    }
}

std::vector<const Text*> TextsOf(const Page& page) {
    std::vector<const Text*> texts;
    for (const Item& item : page.Items)
        if (const Text* t = std::get_if<Text>(&item)) texts.push_back(t);
    return texts;
}

std::string PageText(const Page& page) {
    std::string all;
    for (const Text* t : TextsOf(page)) {
        all += t->Value;
        all += '\n';
    }
    return all;
}

namespace {

// Cell index of a coordinate; the small bias keeps 35.0 cells (a computed 34.9999...)
// in cell 35.
long CellOf(double twips, double cell) { return static_cast<long>(std::floor(twips / cell + 1e-6)); }

class Grid {
public:
    Grid(long cols, long rows) : cols_(cols), rows_(rows), cells_(rows, std::string(cols, ' ')) {}

    void Put(long col, long row, char c) {
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
        cells_[row][col] = c;
    }
    // Line characters meet in '+'.
    void Stroke(long col, long row, char c) {
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
        char& cell = cells_[row][col];
        cell = (cell == ' ' || cell == c) ? c : '+';
    }
    void HorizontalLine(long c1, long c2, long row) {
        if (c1 > c2) std::swap(c1, c2);
        for (long c = c1; c <= c2; ++c) Stroke(c, row, (c == c1 || c == c2) && c1 != c2 ? '+' : '-');
    }
    void VerticalLine(long col, long r1, long r2) {
        if (r1 > r2) std::swap(r1, r2);
        for (long r = r1; r <= r2; ++r) Stroke(col, r, (r == r1 || r == r2) && r1 != r2 ? '+' : '|');
    }
    std::vector<std::string> Rows() {
        for (std::string& row : cells_) row.erase(row.find_last_not_of(' ') + 1);
        return cells_;
    }

private:
    long cols_, rows_;
    std::vector<std::string> cells_;
};

} // namespace

std::vector<std::string> CharacterGrid(const Page& page) {
    long cols = CellOf(page.PrintableWidth, CellWidthTwips);
    long rows = CellOf(page.PrintableHeight, CellHeightTwips);
    Grid grid(std::max(cols, 0L), std::max(rows, 0L));
    auto col = [&](double x) { return CellOf(x - page.PrintableLeft, CellWidthTwips); };
    auto row = [&](double y) { return CellOf(y - page.PrintableTop, CellHeightTwips); };

    for (const Item& item : page.Items) {
        if (const Line* l = std::get_if<Line>(&item)) {
            long c1 = col(l->X1), c2 = col(l->X2), r1 = row(l->Y1), r2 = row(l->Y2);
            if (r1 == r2) grid.HorizontalLine(c1, c2, r1);
            else if (c1 == c2) grid.VerticalLine(c1, r1, r2);
            // Slanted lines have no character form; they are left out.
        } else if (const Box* b = std::get_if<Box>(&item)) {
            if (!b->Outlined) continue;
            long c1 = col(b->Left), c2 = col(b->Left + b->Width);
            long r1 = row(b->Top), r2 = row(b->Top + b->Height);
            grid.HorizontalLine(c1, c2, r1);
            grid.HorizontalLine(c1, c2, r2);
            grid.VerticalLine(c1, r1, r2);
            grid.VerticalLine(c2, r1, r2);
        }
    }
    for (const Item& item : page.Items) {
        const Text* t = std::get_if<Text>(&item);
        if (!t) continue;
        long c = col(t->X), r = row(t->Y);
        for (unsigned char ch : t->Value) {
            if (ch < 32) continue;
            grid.Put(c++, r, (ch == ' ' && t->Font->Underline) ? '_' : static_cast<char>(ch));
        }
    }
    return grid.Rows();
}

} // namespace print
