// scheduler/EstimatePrint.cpp -- the estimate's and the worksheet's body rows.
#include "scheduler/EstimatePrint.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "common/Amounts.h"
#include "common/LookupLists.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "stores/WorkOrders.h"

namespace scheduler {

namespace {

// Turns one estimate into flat text rows for printing, in two forms. The estimate form appends to
// a recordset of a text line and three amounts; the worksheet form collects plain strings, which
// AppendDataLines can cut into recordset rows. Sections stored in the database go through ForRows,
// which runs a named command and hands its result set to a lambda that writes heading, lines and a
// closing blank. Labor descriptions pass through the shared WorkOrders::CurrLaborRec, so adding
// the estimate's labor rows overwrites the text held there.
constexpr size_t MaxLine = 255;
// Seven blanks match the six-digit mechanic number and its space, so description lines stand under
// the item's text.
const std::string Indent(7, ' ');

std::string TextOf(data::Recordset& rs, const char* column) {
    return rs[column].IsNull() ? std::string() : rs[column].Text();
}

// A null number counts as 0, so a missing amount prints as 0.00 instead of stopping the row.
int32_t NumberOf(data::Recordset& rs, const char* column) { return rs[column].IsNull() ? 0 : rs[column].Long(); }

void AddRow(data::Recordset& rs, const std::string& line, const std::string& a1 = "", const std::string& a2 = "",
            const std::string& a3 = "") {
    rs.AddNew();
    // DataLine holds 255 characters, so the rest of a longer line is dropped here; AppendDataLines
    // carries it on instead.
    rs["DataLine"] = basic::Left(line, MaxLine);
    rs["Amt1"] = a1;
    rs["Amt2"] = a2;
    rs["Amt3"] = a3;
    rs.Update();
}

// Runs a command of the estimate's rows; `section` adds the rows of the result set, which is
// closed again when it is done.
template <class Section>
void ForRows(const char* command, int32_t number, Section section) {
    data::Recordset& rs = de().ResultSet(command);
    // The result set is shared under the command's name, so one still open from earlier use has to
    // be closed before the command runs again.
    if (rs.IsOpen()) rs.Close();
    de().Run(command, {number});
    // Declared before the section runs, so the early returns in the sections and a thrown error
    // also leave the set closed.
    data::RecordsetCloser closer(rs);
    section(rs);
}

void AddLaborRows(data::Recordset& out, int32_t number) {
    ForRows("LaborForEstimate", number, [&](data::Recordset& rs) {
        if (rs.IsEOF()) return;
        AddRow(out, "____Labor____");
        // MoveNext sits in the loop header, so a row skipped by continue is still passed. Null
        // hours are skipped too, while zero hours print as 0.00.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Negative hours are the hours applied on an earlier day of a continued job.
            if (rs["LaborHours"].IsNull() || rs["LaborHours"].Long() < 0) continue;
            SplitLaborDesc(TextOf(rs, "Description"));
            // This refers to the shared record that SplitLaborDesc has just filled, so the pieces
            // must be written out before the next row is split.
            const auto& text = WorkOrders::CurrLaborRec.Text;
            AddRow(out, common::SixDigits(NumberOf(rs, "Mechanic")) + " " + basic::Trim(text[0]),
                   common::CentsText(NumberOf(rs, "LaborHours")), common::CentsText(NumberOf(rs, "LaborRate")),
                   common::CentsText(NumberOf(rs, "LaborTotal")));
            // Later pieces keep their padding to 64 characters, and blank ones are passed over:
            // "ALIGN", an empty piece and "CHECK TOE" give two rows.
            for (size_t k = 1; k < text.size(); ++k)
                if (!basic::Trim(text[k]).empty()) AddRow(out, Indent + text[k]);
        }
        AddRow(out, " ");
    });
}

void AddPartRows(data::Recordset& out, int32_t number, bool showPartNumbers) {
    ForRows("PartsTable", number, [&](data::Recordset& rs) {
        if (rs.IsEOF()) return;
        AddRow(out, "____Parts____");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const std::string desc = TextOf(rs, "PartDesc");
            // Quantity is a plain count and prints 2 as "2", whereas the prices are cents and
            // print 899 as "8.99".
            AddRow(out, showPartNumbers ? TextOf(rs, "PartNumber") + " " + desc : desc,
                   basic::Format(NumberOf(rs, "Quantity"), "0"), common::CentsText(NumberOf(rs, "PartPrice")),
                   common::CentsText(NumberOf(rs, "PartTotal")));
        }
        AddRow(out, " ");
    });
}

// Sublets and waste: the vendor with the price, then each filled description line.
void AddExtraRows(data::Recordset& out, const char* command, const char* heading, int32_t number) {
    ForRows(command, number, [&](data::Recordset& rs) {
        if (rs.IsEOF()) return;
        AddRow(out, heading);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The price goes into the third amount, the column that holds the totals of labor and
            // parts.
            AddRow(out, TextOf(rs, "VendorName"), "", "", common::CentsText(NumberOf(rs, "Price")));
            for (const char* d : {"Desc1", "Desc2", "Desc3", "Desc4"})
                if (!TextOf(rs, d).empty()) AddRow(out, Indent + TextOf(rs, d));
        }
        AddRow(out, " ");
    });
}

const char* const NoteFields[8] = {"Desc1", "Desc2", "Desc3", "Desc4", "Desc5", "Desc6", "Desc7", "Desc8"};

void AddNoteRows(data::Recordset& out, int32_t number) {
    ForRows("NotesForEstimate", number, [&](data::Recordset& rs) {
        if (rs.IsEOF()) return;
        AddRow(out, "____Notes____");
        // The fields are tested untrimmed, so a note line of blanks still takes a row; only null
        // or empty ones are left out.
        for (; !rs.IsEOF(); rs.MoveNext())
            for (const char* d : NoteFields)
                if (!TextOf(rs, d).empty()) AddRow(out, TextOf(rs, d));
        AddRow(out, " ");
    });
}

// ---- Worksheet ------------------------------------------------------------------------------

const std::string TechHeading = "Tech     Hours     Description";
// The underlines start at columns 0, 9 and 19, exactly where Tech, Hours and Description start in
// TechHeading.
const std::string TechRow = std::string(6, '_') + "   " + std::string(7, '_') + "   " + std::string(82, '_');
// 48 + 4 + 49 makes 101 characters, the same width as TechRow; the first 48 match the part of a
// part line that WorksheetLines keeps.
const std::string BlankPartRow = std::string(48, '_') + "    " + std::string(49, '_');
const std::string HoursApplied = Indent + "HOURS APPLIED ON";

std::string Fit(const std::string& text, size_t width) {
    // The cut comes first and the padding second, so the result has exactly `width` characters for
    // short, long and empty text.
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

void AddTechBlock(std::vector<std::string>& out, int rows) {
    if (rows <= 0) return;
    out.push_back(TechHeading);
    for (int i = 0; i < rows; ++i) out.push_back(TechRow);
}

void AddWorksheetLabor(std::vector<std::string>& out, const std::vector<std::string>& lines, int blockRows) {
    out.push_back("____Labor____");
    bool pending = false;
    for (const std::string& line : lines) {
        // A leading blank marks a description line of the item above; any other line starts a new
        // item and is not printed itself.
        if (!line.empty() && line[0] == ' ') {
            // The prefix is 23 characters, so 24 demands something after it: a bare "HOURS APPLIED
            // ON" stays as a description. A skipped line leaves `pending` alone and so calls for
            // no block.
            if (line.size() >= 24 && line.compare(0, 23, HoursApplied) == 0) continue;
            out.push_back(line);
            pending = true;
        } else {
            if (pending) AddTechBlock(out, blockRows);
            pending = false;
        }
    }
    // Added whatever `pending` says, so the list ends with a block even after an item without
    // description or when it has no lines.
    AddTechBlock(out, blockRows);
    out.push_back("");
}

void AddWorksheetNotes(std::vector<std::string>& out, int32_t number) {
    ForRows("NotesForEstimate", number, [&](data::Recordset& rs) {
        if (rs.IsEOF()) return;
        out.push_back("____Notes____");
        for (; !rs.IsEOF(); rs.MoveNext())
            for (const char* d : NoteFields)
                if (!TextOf(rs, d).empty()) out.push_back(TextOf(rs, d));
        out.push_back(" ");
    });
}

void AddWorksheetChecklist(std::vector<std::string>& out) {
    for (const common::CheckListEntry& e : common::CheckListTable) {
        if (!e.Selected) continue;
        const std::string item = Fit(basic::Trim(e.Text), 25);
        std::string service, dueBack;
        // Fit has made the item 25 characters long, so item[0] exists even for blank text. A
        // bracket marks a group heading, which gets column captions in place of values.
        if (item[0] == '[') {
            service = "  Service";
            dueBack = "  Due Back";
        } else {
            service = basic::Trim(e.Value1);
            if (service.empty()) service = std::string(24, '_');
            dueBack = basic::Trim(e.Value2);
            if (dueBack.empty()) dueBack = std::string(14, '_');
        }
        // Each line is 25 + 1 + 24 + 1 + 14 = 65 characters, which keeps the columns aligned.
        out.push_back(item + " " + Fit(service, 24) + " " + Fit(dueBack, 14));
    }
    out.push_back(" ");
}

} // namespace

data::Recordset MakeEstimatePrintRs() {
    data::Recordset rs;
    rs.AppendField("DataLine", data::FieldType::Text, 255);
    rs.AppendField("Amt1", data::FieldType::Text, 20);
    rs.AppendField("Amt2", data::FieldType::Text, 20);
    rs.AppendField("Amt3", data::FieldType::Text, 20);
    rs.Open();
    return rs;
}

void AddEstimatePrintRows(data::Recordset& rs, int32_t number, bool showPartNumbers, const std::string& taxText) {
    AddLaborRows(rs, number);
    AddPartRows(rs, number, showPartNumbers);
    AddExtraRows(rs, "SubletsForEstimate", "____Sublets____", number);
    AddExtraRows(rs, "WasteForEstimate", "____Waste____", number);
    if (!taxText.empty()) {
        AddRow(rs, "Tax", "", "", basic::Trim(taxText));
        AddRow(rs, " ");
    }
    AddNoteRows(rs, number);
}

void AppendDataLines(data::Recordset& rs, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        size_t at = 0;
        // The test comes last so that an empty line still gets its row. With 257 characters the
        // rows hold 255 and 2; with exactly 255 there is no second row.
        do {
            rs.AddNew();
            rs["DataLine"] = line.substr(at, MaxLine);
            rs.Update();
            at += MaxLine;
        } while (at < line.size());
    }
}

StatusStep StatusStepOf(const std::string& option) {
    if (option == "Y") return StatusStep::Change;
    if (option == "A") return StatusStep::Ask;
    return StatusStep::None;
}

std::vector<std::string> WorksheetLines(const WorksheetSource& source, const PrintOptionsRec& options) {
    std::vector<std::string> out;
    // Trimming only decides whether there is anything to print; the comments go out as typed, line
    // breaks included, as one string.
    if (options.PrintCommentsOnWorksheet && !basic::Trim(source.Comments).empty()) {
        out.push_back("____Comments____");
        out.push_back(source.Comments);
        out.push_back("");
    }
    AddWorksheetLabor(out, source.LaborLines, options.BlankLinesPerLabor);
    out.push_back("____Parts____");
    // The first 48 characters reach to the quantity; price and total lie beyond them and stay off
    // the worksheet.
    for (const std::string& line : source.PartLines) out.push_back(basic::Trim(line.substr(0, 48)));
    for (int i = 0; i < options.BlankPartLines; ++i) out.push_back(BlankPartRow);
    out.push_back(" ");
    if (options.PrintNotesOnWorksheet) AddWorksheetNotes(out, source.EstimateNumber);
    if (source.HasChecklist) AddWorksheetChecklist(out);
    return out;
}

} // namespace scheduler
