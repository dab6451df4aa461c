// tools/frmViewOpenDocs.h -- "View ZROPENWO.DAT" and "View ZROPENPO.DAT": one design, the
// open index beside the work files of the data directory ("Paid", "Missing", "Orphan").
#pragma once

#include <string>
#include <vector>

#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tools/ViewerFrame.h"

namespace tools {

enum class OpenDocKind { WorkOrders, PurchaseOrders };

// What an orphan's work file tells of itself. A file that cannot be opened or read says so
// in Name (its status stays empty).
struct WorkFileInfo {
    std::string Status;
    std::string Name;      // work order: "Lastname,Firstname"; purchase order: the vendor
    std::string Invoice;   // purchase order: the vendor's invoice number
};
WorkFileInfo ReadWorkFileInfo(OpenDocKind kind, const std::string& path);

class frmViewOpenDocs : public ui::Form {
public:
    explicit frmViewOpenDocs(OpenDocKind kind);

    ui::DataGrid DataGrid1{this, "DataGrid1"};

    data::Recordset& Table() { return frame_.Table; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void LoadRows(const std::string& dataDir);
    void FindOrphanFiles(const std::string& dataDir);

    OpenDocKind kind_;
    std::vector<std::string> named_;   // the File of every row, upper case
    ViewerFrame frame_;
};

} // namespace tools
