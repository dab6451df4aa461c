// tools/ViewerFrame.h -- what the data-file viewers share: the in-memory table bound to the
// grid, reading a record file whole records at a time, the header-click sort, the part
// filter and the window settings.
//
//     ViewerFrame frame_{*this, DataGrid1, {"ViewRecvLog", true, 1290}};
//     Form_Load:   frame_.Loading = true; frame_.ApplySettings(); ... fill frame_.Table ...;
//                  frame_.Bind(); frame_.Loading = false;
//     Form_Resize: frame_.Resize();      Form_Unload: frame_.SaveSettings();
//
// Every viewer only reads: the record files are opened for reading, shared, and closed
// through common::CloseFile; nothing typed into the grid reaches a file.
#pragma once

#include <initializer_list>
#include <string_view>

#include <string>
#include <vector>

#include "platform/data/Recordset.h"

namespace ui {
class Form;
class DataGrid;
class Label;
class TextBox;
class ProgressBar;
} // namespace ui

namespace tools {

struct ViewerSettings {
    const char* Prefix;     // the settings keys: Prefix + "Width", "Height", "State", ...
    bool KeepsPosition;     // Top and Left too, size and position saved only when normal
    int GridMargin;         // the grid is this much less high than the window
};

class ViewerFrame {
public:
    ViewerFrame(ui::Form& form, ui::DataGrid& grid, ViewerSettings settings);

    data::Recordset Table;
    ui::Label* SortLabel = nullptr;     // "Sorted by ..." after a header click
    ui::ProgressBar* Progress = nullptr; // as wide as the window
    bool Loading = false;               // while set the part filter is not applied

    // The stored size (and position), defaults 1000 by 1000 at 10, 10, normal state.
    void ApplySettings();
    // Not minimized: at least 4875 by 4875 in normal state; the grid fills the window.
    void Resize();
    void SaveSettings();
    // Binds the table to the grid afresh, every column locked; the `wholeFields` hold a name
    // or code, whose column is as wide as the field's characters and shows each text whole.
    // The window grows to hold the columns while the screen holds it; where it cannot, the
    // `yieldingFields` (names, descriptions, notes) give up width first.
    void Bind(std::initializer_list<std::string_view> wholeFields = {},
              std::initializer_list<std::string_view> yieldingFields = {});
    // Sorts by the column, descending when the table is sorted ascending by it alone.
    void SortOnColumn(int column);
    // The rows whose Part begins with the text (trimmed; "*" and "%" inside it match any
    // run); empty shows all rows. A text ending in "*" or "%" keeps the filter in force.
    void ApplyPartFilter(const std::string& typed);

private:
    ui::Form& form_;
    ui::DataGrid& grid_;
    ViewerSettings settings_;
    std::vector<double> needs_; // each column's width as bound
    // Without a stored place the window is centred once it has its size.
    bool centreTop_ = false, centreLeft_ = false;
    void Centre();
};

// The part-filter line of the filter viewers ("Part filter:", the box, the sort label) and
// the grid below it.
void LayOutFilterLine(ui::Label& caption, ui::TextBox& part, ui::Label& sort, ui::DataGrid& grid);

// Reads the whole records of `name` in `dataDir` into `records` (a cut last record is left
// out). False when the file cannot be opened or read; the operator is then told, naming the
// file, in a message titled `title`.
bool ReadRecordFile(const std::string& dataDir, const std::string& name, size_t recordLength,
                    std::string& records, const std::string& title);

// The status word of a document's status code.
std::string StatusWord(int status);

} // namespace tools
