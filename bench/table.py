#!/usr/bin/env python3
"""bench/table.py [--kept] [BUILD_DIR]: runs every benchmark program of a Release build once
(default build-bench) and prints the README's table: each figure, its goal and the ratio
measured. The results stay in BUILD_DIR/bench/results; --kept prints them without a run.

A row's ratio is its time over its anchor's time in the same run, or the program's own
"ratio" counter where the program forms it (starts, anchors inside one benchmark); a row
with a goal in milliseconds compares its time with that."""
import json, os, subprocess, sys

# (program, figure, benchmark (a name ending in "/" takes its slowest argument),
#  anchor: a benchmark, "counter:NAME", "growth:BENCHMARK" (the row's size_ratio over that
#  benchmark's, both measured in turns), or None, goal: a factor, or "N ms")
ROWS = [
    ("files_bench", "record by offset (GetAt)", "BM_FilesGetAt", "BM_Pread", 1.5),
    ("files_bench", "record after record (Get)", "BM_FilesGet", "BM_Pread", 1.5),
    ("data_bench", "recordset filter, 100,000 rows", "BM_RecordsetFilter", "BM_SqliteMemoryFilter", None),
    ("data_bench", "recordset sort, 100,000 rows", "BM_RecordsetSort", "BM_SqliteMemorySort", None),
    ("lists_bench", "sorted list box, 500,000 items", "BM_SortedListBoxFill", "BM_StableSort", 3),
    ("lists_bench", "sorted list view, 500,000 items", "BM_SortedListViewFill", "BM_StableSort", 3),
    ("qt_bench", "grid first paint, 100,000 rows, in turns with an empty grid's", "BM_FirstPaintInTurns", "counter:ratio", 2),
    ("qt_bench", "grid first paint, 100,000 rows, each in a loop of its own", "BM_FirstPaint100kRows", "BM_FirstPaintEmptyGrid", None),
    ("qt_bench", "grid scroll to the last row", "BM_ScrollToLastOf100kRows", "BM_FirstPaint100kRows", 1),
    ("startup_bench", "start to main window, new shop", "BM_StartUpToMainWindow", "counter:ratio", 2),
    ("startup_bench", "start to main window, demo shop", "BM_StartUpToMainWindowDemoShop", "counter:ratio", 2),
    ("startup_bench", "start to main window, big shop", "BM_StartUpToMainWindowBigShop", "counter:ratio", 2),
    ("startup_bench", "XVSched start to main window, 5,000 estimates, 20,000 customers", "BM_XVSchedStartUp5000Estimates", "counter:ratio", 2),
    ("startup_bench", "XVSched start to main window, 50,000 estimates, 200,000 customers", "BM_XVSchedStartUp50000Estimates", "counter:ratio", 2),
    ("startup_bench", "XVTools start to main window, big shop", "BM_XVToolsStartUpBigShop", "counter:ratio", 2),
    ("customers_bench", "200,000 customer tags loaded, one found", "BM_LoadCustomerTagsAndFindByPrefix", "BM_PlainPreadScan", 1.5),
    ("customer_search_bench", "name search, slowest keystroke, 200,000 customers", "BM_NameSearchPerKeystroke/", None, "16 ms"),
    ("customer_search_bench", "name search \",\" (everyone), 200,000 customers", "BM_NameSearchEveryCustomer", None, "16 ms"),
    ("customer_search_bench", "name search \"S\", 100,000 customers", "BM_Keystroke/0/100000", None, "16 ms"),
    ("customer_search_bench", "name search \"S\", 200,000 customers", "BM_Keystroke/0/200000", None, "16 ms"),
    ("customer_search_bench", "name search \"S\", 200,000 beside 100,000, in turns", "BM_KeystrokeInTurns/0/100000/200000", "counter:size_ratio", 2.2),
    ("customer_search_bench", "name search \"S\", 200,000 beside 20,000", "BM_Keystroke/0/200000", "BM_Keystroke/0/20000", None),
    ("customer_search_bench", "name search \"SM\", 100,000 customers", "BM_Keystroke/1/100000", None, "16 ms"),
    ("customer_search_bench", "name search \"SM\", 200,000 customers", "BM_Keystroke/1/200000", None, "16 ms"),
    ("customer_search_bench", "name search \"SM\", 200,000 beside 100,000, in turns", "BM_KeystrokeInTurns/1/100000/200000", "counter:size_ratio", 2.2),
    ("customer_search_bench", "name search \"SM\", 200,000 beside 20,000", "BM_Keystroke/1/200000", "BM_Keystroke/1/20000", None),
    ("customer_search_bench", "name search \",\", 100,000 customers", "BM_Keystroke/2/100000", None, "16 ms"),
    ("customer_search_bench", "name search \",\", 200,000 customers", "BM_Keystroke/2/200000", None, "16 ms"),
    ("customer_search_bench", "name search \",\", 200,000 beside 100,000, in turns", "BM_KeystrokeInTurns/2/100000/200000", "counter:size_ratio", 2.2),
    ("customer_search_bench", "name search \",\", 200,000 beside 20,000", "BM_Keystroke/2/200000", "BM_Keystroke/2/20000", None),
    ("customer_search_bench", "name search, first keystroke, 20,000 customers", "BM_FirstKeystroke/20000", None, None),
    ("customer_search_bench", "name search, first keystroke, 100,000 customers", "BM_FirstKeystroke/100000", None, None),
    ("customer_search_bench", "name search, first keystroke, 200,000 customers", "BM_FirstKeystroke/200000", None, "100 ms"),
    ("customer_search_bench", "name search, first keystroke, 400,000 customers", "BM_FirstKeystroke/400000", None, None),
    ("customer_search_bench", "name search, first keystroke, 200,000 beside 100,000", "BM_FirstKeystroke/200000", "BM_FirstKeystroke/100000", None),
    ("customer_search_bench", "name search, first keystroke, 400,000 beside 200,000", "BM_FirstKeystroke/400000", "BM_FirstKeystroke/200000", None),
    ("customer_search_bench", "name search, first keystroke, 200,000 beside 20,000", "BM_FirstKeystroke/200000", "BM_FirstKeystroke/20000", None),
    ("customer_search_bench", "name search, first keystroke, 200,000 beside 100,000, in turns", "BM_FirstKeystrokeInTurns/100000/200000", "counter:size_ratio", 2),
    ("customer_search_bench", "name search, first keystroke, 400,000 beside 200,000, in turns", "BM_FirstKeystrokeInTurns/200000/400000", "counter:size_ratio", 2),
    ("customer_search_bench", "name search, first keystroke, 200,000 beside 20,000, in turns", "BM_FirstKeystrokeInTurns/20000/200000", "counter:size_ratio", 10),
    ("customer_search_bench", "name search, first keystroke's growth, 200,000 beside 100,000, beside its plain pass's", "BM_FirstKeystrokeInTurns/100000/200000", "growth:BM_PlainLinesInTurns/100000/200000", 1.1),
    ("customer_search_bench", "name search, first keystroke's growth, 400,000 beside 200,000, beside its plain pass's", "BM_FirstKeystrokeInTurns/200000/400000", "growth:BM_PlainLinesInTurns/200000/400000", 1.1),
    ("customer_search_bench", "name search, first keystroke's growth, 200,000 beside 20,000, beside its plain pass's", "BM_FirstKeystrokeInTurns/20000/200000", "growth:BM_PlainLinesInTurns/20000/200000", 1.1),
    ("customer_search_bench", "name search, first keystroke after a pause, 100,000 customers", "BM_FirstKeystrokeAfterAPause/100000", None, "16 ms"),
    ("customer_search_bench", "name search, first keystroke after a pause, 200,000 customers", "BM_FirstKeystrokeAfterAPause/200000", None, "16 ms"),
    ("customer_search_bench", "name search, first keystroke after a pause, 400,000 customers", "BM_FirstKeystrokeAfterAPause/400000", None, "16 ms"),
    ("customer_search_bench", "name search, first keystroke after a pause, 200,000 beside 100,000, in turns", "BM_FirstKeystrokeAfterAPauseInTurns/100000/200000", "counter:size_ratio", 2.1),
    ("customer_search_bench", "name search, first keystroke after a pause, 400,000 beside 200,000, in turns", "BM_FirstKeystrokeAfterAPauseInTurns/200000/400000", "counter:size_ratio", 2.1),
    ("inventory_bench", "500,000 tags loaded, last found", "BM_LoadCacheAndFind", "BM_PlainPreadScan", 2),
    ("inventory_list_bench", "part list background load, 500,000 parts", "BM_PartListBackgroundLoad/500000", "BM_StorePlainTagLoad/500000", 3),
    ("inventory_list_bench", "part list background load, 1,000,000 parts", "BM_PartListBackgroundLoad/1000000", "BM_StorePlainTagLoad/1000000", 3),
    ("inventory_list_bench", "part search keystroke, 95th percentile", "BM_SearchAsYouTypeKeystroke/500000/0", "counter:p95_ms", "16 ms"),
    ("inventory_list_bench", "part list load in turns with the tag load, processor time, 500,000 parts", "BM_ListLoadBesideTagLoad/500000", "counter:ratio", 3),
    ("inventory_list_bench", "part list load in turns with the tag load, processor time, 1,000,000 parts", "BM_ListLoadBesideTagLoad/1000000", "counter:ratio", 3),
    ("inventory_list_bench", "part search, first keystroke after the load, 50,000 parts", "BM_FirstKeystrokeAfterLoad/50000", None, None),
    ("inventory_list_bench", "part search, first keystroke after the load, 500,000 parts", "BM_FirstKeystrokeAfterLoad/500000", None, "16 ms"),
    ("inventory_list_bench", "part search, first keystroke after the load, 1,000,000 parts", "BM_FirstKeystrokeAfterLoad/1000000", None, None),
    ("inventory_list_bench", "part search keystroke, 95th percentile, 1,000,000 parts", "BM_SearchAsYouTypeKeystroke/1000000/0", "counter:p95_ms", "16 ms"),
    ("inventory_list_bench", "part search, slowest keystroke in processor time, 1,000,000 parts", "BM_SearchAsYouTypeKeystroke/1000000/0", "counter:max_cpu_ms", "16 ms"),
    ("inventory_list_bench", "part search keystroke, 95th percentile, 1,000,000 parts, one in a thousand without a number", "BM_SearchAsYouTypeKeystroke/1000000/1", "counter:p95_ms", "16 ms"),
    ("inventory_list_bench", "part search, slowest keystroke in processor time, 1,000,000 parts, one in a thousand without a number", "BM_SearchAsYouTypeKeystroke/1000000/1", "counter:max_cpu_ms", "16 ms"),
    ("inventory_reports_bench", "inventory list (all, by vendor)", "BM_InventoryList/", "BM_PlainMasterRead", 3),
    ("inventory_reports_bench", "inventory list by vendor, in processor time", "BM_InventoryListByVendorBesidePlainRead", "counter:ratio", 3),
    ("inventory_reports_bench", "department values", "BM_DepartmentList", "BM_PlainMasterRead", 3),
    ("inventory_reports_bench", "worksheet", "BM_Worksheet/0", "BM_WorksheetPlainPass/0", 3),
    ("inventory_reports_bench", "worksheet, alternates shown", "BM_Worksheet/1", "BM_WorksheetPlainPass/1", 3),
    ("inventory_reports_bench", "worksheet, peak memory beside the texts shown", "BM_Worksheet/0", "counter:memory_ratio", 2),
    ("inventory_reports_bench", "worksheet, alternates shown, peak memory beside the texts shown", "BM_Worksheet/1", "counter:memory_ratio", 2),
    ("inventory_reports_bench", "reorder report, 50,000 parts", "BM_ReorderReport/10/", "BM_ReorderPlainPass/10/", 3),
    ("inventory_reports_bench", "reorder report, 500,000 parts", "BM_ReorderReport/100/", "BM_ReorderPlainPass/100/", 3),
    ("core_reports_bench", "core return report, 50,000 parts", "BM_CoreReturnReport/10", "BM_CorePlainPass/10", 3),
    ("core_reports_bench", "core return report, 500,000 parts", "BM_CoreReturnReport/100", "BM_CorePlainPass/100", 3),
    ("core_reports_bench", "outstanding cores report, 50,000 parts", "BM_OutstandingCoresReport/10", "BM_CorePlainPass/10", 3),
    ("core_reports_bench", "outstanding cores report, 500,000 parts", "BM_OutstandingCoresReport/100", "BM_CorePlainPass/100", 3),
    ("usage_report_bench", "usage report, 50,000 parts", "BM_UsageReport/10", "BM_UsagePlainPass/10", 3),
    ("usage_report_bench", "usage report, 500,000 parts", "BM_UsageReport/100", "BM_UsagePlainPass/100", 3),
    ("canned_lists_bench", "canned labor list load", "BM_CannedLaborLoad", "counter:ratio", 3),
    ("canned_lists_bench", "canned labor filter keystroke", "BM_CannedLaborFilterKeystroke", "counter:ratio", 3),
    ("mailings_bench", "mailing criteria keystroke, 20,000 customers", "BM_FilterKeystroke/20000", "BM_PlainFilter/20000", 3),
    ("mailings_bench", "mailing criteria keystroke, 200,000 customers", "BM_FilterKeystroke/200000", "BM_PlainFilter/200000", 3),
    ("mailings_bench", "mailing labels laid out, 20,000 customers", "BM_LabelsRendered/20000", "BM_PlainLabels/20000", 5),
    ("mailings_bench", "mailing labels laid out, 200,000 customers", "BM_LabelsRendered/200000", "BM_PlainLabels/200000", 5),
    ("mailings_bench", "CLabels.csv export, 20,000 customers", "BM_ExportWritten/20000", "BM_PlainExport/20000", 5),
    ("mailings_bench", "CLabels.csv export, 200,000 customers", "BM_ExportWritten/200000", "BM_PlainExport/200000", 5),
    ("wo_archive_bench", "oldest of 100,000 archived orders", "BM_OldestOrderBesideOneRead", "counter:lookup_ms", "1 ms"),
    ("wo_archive_bench", "old order read", "BM_GetOldWoRec", "BM_GrepCount", None),
    ("wo_history_bench", "history search by name", "BM_HistorySearchByName", "BM_GrepCount", None),
    ("wo_list_bench", "work-order list, whole history, in turns with its strict pass", "BM_ListBesideAnchor", "counter:ratio", 3),
    ("wo_list_bench", "comparison, whole history, in turns with its strict pass", "BM_ComparisonBesideAnchor", "counter:ratio", 2),
    ("workorders_bench", "work-order filter keystroke", "BM_FilterAsTheOperatorTypes", None, "50 ms"),
    ("workorders_bench", "work-order filter, all boxes", "BM_FilterAllBoxes", None, "50 ms"),
    ("daily_sales_bench", "daily sales, whole history, in turns with its strict pass", "BM_DailySalesBesideAnchor", "counter:ratio", 1.5),
    ("payroll_reports_bench", "payroll report, every employee, in turns with its plain read", "BM_PayrollReportBesideThePlainRead", "counter:ratio", 3),
    ("payroll_reports_bench", "mechanic report, every employee, in turns with its strict pass", "BM_MechanicReportBesideThePlainRead", "counter:ratio", 3),
    ("payroll_year_bench", "W-2 build, 20 employees x 52 weeks, in turns with its plain read", "BM_W2BuildBesideThePlainRead/20", "counter:ratio", 3),
    ("payroll_year_bench", "W-2 build, 200 employees x 52 weeks, in turns with its plain read", "BM_W2BuildBesideThePlainRead/200", "counter:ratio", 3),
    ("payroll_year_bench", "payroll report, 20 employees x 52 weeks, in turns with its plain read", "BM_PayrollReportBesideThePlainRead/20", "counter:ratio", 3),
    ("payroll_year_bench", "payroll report, 200 employees x 52 weeks, in turns with its plain read", "BM_PayrollReportBesideThePlainRead/200", "counter:ratio", 3),
    ("payroll_year_bench", "W-2 build, 400 employees x 52 weeks, in turns with its plain read", "BM_W2BuildBesideThePlainRead/400", "counter:ratio", 3),
    ("payroll_year_bench", "payroll report, 400 employees x 52 weeks, in turns with its plain read", "BM_PayrollReportBesideThePlainRead/400", "counter:ratio", 3),
    ("payroll_year_bench", "W-2 build, 400 beside 200 employees, in turns", "BM_W2BuildInTurns/200/400", "counter:size_ratio", 2),
    ("payroll_year_bench", "payroll report, 400 beside 200 employees, in turns", "BM_PayrollReportInTurns/200/400", "counter:size_ratio", 2),
    ("payroll_year_bench", "W-2 build, 400 beside 200 employees, each in a loop of its own", "BM_W2Build/400", "BM_W2Build/200", None),
    ("payroll_year_bench", "payroll report, 400 beside 200 employees, each in a loop of its own", "BM_PayrollReportYear/400", "BM_PayrollReportYear/200", None),
    ("payroll_year_bench", "payroll chains, 20 employees x 52 weeks, in turns with its strict pass", "BM_PayrollChainsBesideThePlainRead/20", "counter:ratio", 10),
    ("payroll_year_bench", "payroll chains, 200 employees x 52 weeks, in turns with its strict pass", "BM_PayrollChainsBesideThePlainRead/200", "counter:ratio", 10),
    ("payroll_year_bench", "payroll chains, 400 employees x 52 weeks, in turns with its strict pass", "BM_PayrollChainsBesideThePlainRead/400", "counter:ratio", 10),
    ("payroll_year_bench", "payroll chains, 400 beside 200 employees, in turns", "BM_PayrollChainsInTurns/200/400", "counter:size_ratio", 2),
    ("payroll_year_bench", "payroll chains, 400 beside 200 employees, each in a loop of its own", "BM_PayrollChains/400", "BM_PayrollChains/200", None),
    ("payroll_year_bench", "W-2 build's growth, 400 beside 200 employees, beside its plain pass's", "BM_W2BuildInTurns/200/400", "growth:BM_PlainReadOfPayrollAndHistoryInTurns/200/400", 1.1),
    ("payroll_year_bench", "payroll report's growth, 400 beside 200 employees, beside its plain pass's", "BM_PayrollReportInTurns/200/400", "growth:BM_PlainReadOfPayrollAndHistoryInTurns/200/400", 1.1),
    ("payroll_year_bench", "payroll chains' growth, 400 beside 200 employees, beside its plain pass's", "BM_PayrollChainsInTurns/200/400", "growth:BM_PlainReadOfPayrollAndEmployeesInTurns/200/400", 1.1),
    ("payroll_year_bench", "the payroll file and the history table read whole, 400 beside 200 employees, in turns", "BM_PlainReadOfPayrollAndHistoryInTurns/200/400", "counter:size_ratio", None),
    ("payroll_year_bench", "the payroll and employee files read whole, the chains' bytes cut out, 400 beside 200 employees, in turns", "BM_PlainReadOfPayrollAndEmployeesInTurns/200/400", "counter:size_ratio", None),
    ("receivables_bench", "payments window load", "BM_PaymentsWindowLoad", "BM_PlainReadOfTheIndex", 3),
    ("receivables_bench", "payments window load, 2,000 on account among 20,000 customers", "BM_PaymentsWindowLoadBigShop/20000", "BM_WholeIndexRead/20000", 3),
    ("receivables_bench", "payments window load, 20,000 on account among 200,000 customers", "BM_PaymentsWindowLoadBigShop/200000", "BM_WholeIndexRead/200000", 3),
    ("receivables_bench", "ageing, 20,000 on account among 200,000 customers", "BM_Ageing/200000", None, "500 ms"),
    ("receivables_bench", "ageing, 2,000 on account among 20,000 customers", "BM_Ageing/20000", "BM_WholeIndexAndTagsRead/20000", 5),
    ("receivables_bench", "ageing, 20,000 on account among 200,000 customers", "BM_Ageing/200000", "BM_WholeIndexAndTagsRead/200000", 5),
    ("receivables_bench", "ageing, 20,000 beside 2,000 on account, in turns", "BM_AgeingInTurns/20000/200000", "counter:size_ratio", 11),
    ("receivables_bench", "ageing, 40,000 beside 20,000 on account, in turns", "BM_AgeingInTurns/200000/400000", "counter:size_ratio", 2.2),
    ("receivables_bench", "ageing's growth, 20,000 beside 2,000 on account, beside the index and tags read whole's", "BM_AgeingInTurns/20000/200000", "growth:BM_WholeIndexAndTagsReadInTurns/20000/200000", 1.1),
    ("receivables_bench", "ageing's growth, 40,000 beside 20,000 on account, beside the index and tags read whole's", "BM_AgeingInTurns/200000/400000", "growth:BM_WholeIndexAndTagsReadInTurns/200000/400000", 1.1),
    ("receivables_bench", "statement list, 20,000 customers", "BM_StatementList/20000", "BM_WholeIndexRead/20000", 10),
    ("receivables_bench", "statement list, 200,000 customers", "BM_StatementList/200000", "BM_WholeIndexRead/200000", 10),
    ("receivables_bench", "statement list, 200,000 beside 20,000 customers, in turns", "BM_StatementListInTurns/20000/200000", "counter:size_ratio", 10),
    ("receivables_bench", "statement list, 400,000 beside 200,000 customers, in turns", "BM_StatementListInTurns/200000/400000", "counter:size_ratio", 2),
    ("receivables_bench", "statement list's growth, 200,000 beside 20,000 customers, beside the open index read whole's", "BM_StatementListInTurns/20000/200000", "growth:BM_WholeIndexReadInTurns/20000/200000", 1.1),
    ("receivables_bench", "statement list's growth, 400,000 beside 200,000 customers, beside the open index read whole's", "BM_StatementListInTurns/200000/400000", "growth:BM_WholeIndexReadInTurns/200000/400000", 1.1),
    ("receivables_bench", "statement list, 200,000 beside 20,000 customers, each in a loop of its own", "BM_StatementList/200000", "BM_StatementList/20000", None),
    ("receivables_bench", "statements window open, 20,000 on account among 200,000 customers", "BM_StatementsWindowOpen/200000", None, "500 ms"),
    ("receivables_bench", "one statement printed from the window, 20,000 beside 200 on account", "BM_OneStatementFromTheWindow/200000", "BM_OneStatementFromTheWindow/2000", 1.5),
    ("receivables_bench", "one statement printed from the window, 2,000 beside 200 on account", "BM_OneStatementFromTheWindow/20000", "BM_OneStatementFromTheWindow/2000", 1.5),
    ("receivables_bench", "one statement printed, 20,000 beside 250 customers, in turns", "BM_StatementsPrintedInTurns/250/20000", "counter:size_ratio", 1.5),
    ("receivables_bench", "one statement printed, 200,000 beside 250 customers, in turns", "BM_StatementsPrintedInTurns/250/200000", "counter:size_ratio", 1.5),
    ("receivables_bench", "one statement printed, 200,000 beside 20,000 customers, in turns", "BM_StatementsPrintedInTurns/20000/200000", "counter:size_ratio", 1.5),
    ("receivables_bench", "one statement printed, 20,000 customers, each in a loop of its own", "BM_StatementsPrinted/20000", "BM_StatementsPrinted/250", None),
    ("receivables_bench", "one statement printed, 200,000 customers, each in a loop of its own", "BM_StatementsPrinted/200000", "BM_StatementsPrinted/250", None),
    ("receivables_bench", "one statement printed, 200,000 beside 20,000 customers, each in a loop of its own", "BM_StatementsPrinted/200000", "BM_StatementsPrinted/20000", None),
    ("tools_bench", "inventory tag viewer load", "BM_ViewInvTagLoad", "BM_PlainReadOfBothFiles", None),
    ("tools_bench", "tag viewer filter keystroke", "BM_PartFilterKeystroke", "BM_PlainFilterOfTheParts", None),
    ("wo_index_rebuild_bench", "open work-order index rebuilt and written, 2,000 orders, in turns with its strict pass", "BM_RebuildBesideAnchor/10", "counter:ratio", 2),
    ("wo_index_rebuild_bench", "open work-order index rebuilt and written, 20,000 orders, in turns with its strict pass", "BM_RebuildBesideAnchor/100", "counter:ratio", 2),
    ("wo_index_rebuild_bench", "open work-order index rebuilt and written, 20,000 orders, in processor time", "BM_RebuildBesideAnchor/100", "counter:cpu_ratio", 2),
    ("tools_repair_bench", "tag rebuild, 50,000 masters, in turns with its strict pass", "BM_TagRebuildBesideAnchor/10", "counter:ratio", 2),
    ("tools_repair_bench", "tag rebuild, 500,000 masters, in turns with its strict pass", "BM_TagRebuildBesideAnchor/100", "counter:ratio", 2),
    ("tools_repair_bench", "pointer repair, 50,000 parts, in turns with its strict pass", "BM_PointerRepairBesideAnchor/10", "counter:ratio", 3),
    ("tools_repair_bench", "pointer repair, 500,000 parts, in turns with its strict pass", "BM_PointerRepairBesideAnchor/100", "counter:ratio", 3),
    ("tools_repair_bench", "two tag files compared", "BM_CompareTwoTagFiles", "BM_PlainReadOfTwoTagFiles", 3),
    ("sched_booking_bench", "technician hours open", "BM_TechHoursOpen", "counter:open_ratio", 2),
    ("sched_booking_bench", "technician hours, another day", "BM_TechHoursAnotherDay", "counter:day_ratio", 2),
    ("sched_booking_bench", "find, 1,000 estimates", "BM_FindThousandEstimates", "counter:find_ratio", 3),
    ("sched_kit_bench", "kit of 50 added", "BM_AddKitOf50", "counter:ratio", 3),
    ("sched_summary_bench", "vehicle summary", "BM_VehicleSummary", "counter:ratio", 3),
    ("sched_convert_bench", "estimate of 200 part lines to a work order", "BM_Convert200PartLines", "counter:ratio", 3),
    ("sched_convert_bench", "the same, 50,000 parts on file", "BM_ConvertBesideSmallShop/50000", "counter:size_ratio", 1.5),
    ("sched_convert_bench", "the same, 500,000 parts on file", "BM_ConvertBesideSmallShop/500000", "counter:size_ratio", 1.5),
    ("sched_upgrade_bench", "oldest XVSched.mdb upgraded", "BM_UpgradeOldestLayout", "counter:ratio", 3),
    ("sched_week_bench", "week view, 50,000 beside 5,000", "BM_LoadWeekView", "counter:size_ratio", 1.5),
    ("sched_week_bench", "week view, 50,000 estimates, beside its queries straight on SQLite", "BM_LoadWeekView", "counter:query_ratio", 2),
    ("stores_load_bench", "eight workstations: records lost", "BM_EightWorkstations", "counter:losses", "0 lost"),
    ("stores_load_bench", "1,000 killed writers: records lost", "BM_ThousandKills", "counter:losses", "0 lost"),
]

# Anchors named in words in the table (the benchmark's name without its arguments).
ANCHOR_WORDS = {
    "BM_ReorderPlainPass": "its strict pass (tags, masters, receipts read whole, the shown bytes cut out)",
    "BM_CorePlainPass": "its strict pass (tags, masters, receipts, usage read whole, the shown bytes cut out)",
    "BM_UsagePlainPass": "its strict pass (tags, masters, usage read whole, the shown bytes cut out)",
    "BM_TagFilesReadWholeAndDecoded": "the archive tags and the open index read whole, the bytes taken cut out",
    "BM_WorkFilesReadAndDecoded": "the same work files read whole, the entries' bytes cut out, written and forced",
    "BM_ReadAndWriteTheSameBytes": "the masters read whole, the tags' bytes cut out, written and forced to disk",
    "BM_WholeIndexAndTagsRead": "the open index and the customer tags read whole, the report's bytes cut out",
    "BM_WholeIndexRead": "the open index read whole",
    "BM_StatementsPrinted": "one printed at a shop of 250 customers",
    "BM_Keystroke": "the same at 100,000 customers",
    "BM_Keystroke/0/20000": "the same at 20,000 customers",
    "BM_Keystroke/1/20000": "the same at 20,000 customers",
    "BM_Keystroke/2/20000": "the same at 20,000 customers",
    "BM_PlainReadOfPayrollAndHistory": "the payroll file and the history table read whole, the printed fields cut out",
    "BM_PlainReadOfPayrollAndEmployees": "the payroll and employee files read whole, the chains' bytes cut out",
    "BM_FirstKeystroke": "the same at the smaller shop",
    "BM_WorksheetPlainPass": "its strict pass (masters read whole, the shown bytes cut out)",
    "BM_ListPlainPass": "its strict pass (tags, index and customers read whole, the shown bytes cut out)",
    "BM_W2Build": "the same at 200 employees",
    "BM_PayrollReportYear": "the same at 200 employees",
    "BM_PayrollChains": "the same at 200 employees",
    "BM_StatementList": "the same at 20,000 customers",
    "BM_StatementsPrinted/20000": "one printed at 20,000 customers",
    "BM_PlainFilter": "the same test over the records held plainly",
    "BM_PlainLabels": "the label lines formed plainly",
    "BM_PlainExport": "the lines formed and written plainly",
    "BM_PlainFilterOfTheParts": "the same test over the part numbers cut out of the tags",
    "BM_PlainReadOfBothFiles": "both files read whole, the shown bytes cut out",
    "BM_PlainMasterRead": "the masters read whole, the shown bytes cut out",
    "BM_PlainReadOfTheIndex": "the index read whole, the listed bytes cut out",
    "BM_OneStatementFromTheWindow": "the same at a shop of 200 on account",
    "BM_PlainReadOfMastersAndTags": "both files read whole, the number fields and master offsets cut out",
    "BM_PlainReadOfTwoTagFiles": "both files read whole, the compared bytes cut out",
    "BM_PlainReadOfTheArchiveTags": "the archive tags read whole, the summed figures cut out",
    "BM_PlainReadsOfThePayrollFile": "the payroll file read whole, the dates and printed fields cut out",
    "BM_PlainReadsOfTheArchive": "the tags and the archive read whole, the shown bytes cut out",
}

# Anchors of a program's own ratio counter named in words: (benchmark, counter).
COUNTER_WORDS = {
    ("BM_TechHoursOpen", "open_ratio"): "the TechHours aggregate by hand on SQLite, every row read",
    ("BM_TechHoursAnotherDay", "day_ratio"): "the day's filters as plain passes over the aggregate's rows held in a vector",
    ("BM_FindThousandEstimates", "find_ratio"): "their statements by hand on SQLite, the latest first",
    ("BM_AddKitOf50", "ratio"): "its statements by hand on SQLite in one forced transaction, the prices from a plain map",
    ("BM_PayrollChainsBesideThePlainRead/20", "ratio"): "the payroll and employee files read whole, the chains' bytes cut out",
    ("BM_PayrollChainsBesideThePlainRead/200", "ratio"): "the payroll and employee files read whole, the chains' bytes cut out",
    ("BM_PayrollChainsBesideThePlainRead/400", "ratio"): "the payroll and employee files read whole, the chains' bytes cut out",
    ("BM_MechanicReportBesideThePlainRead", "ratio"): "the tags and the archive read whole, the shown bytes cut out",
    ("BM_VehicleSummary", "ratio"): "both index files, the archive and the matched orders read whole",
    ("BM_Convert200PartLines", "ratio"): "its statements by hand on SQLite and its writes with plain calls, each forced as it forces them",
    ("BM_UpgradeOldestLayout", "ratio"): "its statements by hand on SQLite, the vehicle file read whole",
    ("BM_LoadWeekView", "query_ratio"): "its statements by hand on SQLite, every row read",
}

MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def run(build, program, again):
    """The program's results, kept in BUILD/bench/results/PROGRAM.json; run unless kept."""
    path = os.path.join(build, "bench", program)
    out = os.path.join(build, "bench", "results", program + ".json")
    if again or not os.path.exists(out):
        if not os.access(path, os.X_OK):
            return None
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run([path, "--benchmark_out=" + out, "--benchmark_out_format=json"],
                       stdout=sys.stderr, check=False)
    try:
        return {b["name"]: b for b in json.load(open(out))["benchmarks"]}
    except (OSError, ValueError, KeyError):
        return None


def find(results, name):
    # A benchmark's name in the results goes on with its arguments and settings
    # ("/iterations:7/manual_time"); a name ending in "/" stands for all its arguments.
    runs = [b for n, b in results.items() if n == name or n.startswith(name if name.endswith("/") else name + "/")]
    runs = [b for b in runs if "error_occurred" not in b]
    return max(runs, key=lambda b: b["real_time"] * MS[b["time_unit"]]) if runs else None


def ms(b):
    # A program that takes the median of its own runs says so (median_s).
    return b["median_s"] * 1e3 if "median_s" in b else b["real_time"] * MS[b["time_unit"]]


def shown(t):
    return "%.2f s" % (t / 1e3) if t >= 1000 else "%.3g ms" % t


def times(r):
    return ("%.2fx" if r >= 0.01 else "%.1gx") % r


def row(results, figure, name, anchor, goal):
    b = find(results, name) if results else None
    if not b:
        return [figure, "not run", goal_text(goal), "", ""]
    if isinstance(anchor, str) and anchor.startswith("counter:"):
        value = b.get(anchor[8:])
        measured = shown(ms(b))
        if goal == "0 lost":
            return [figure, "%d lost" % value, goal, "", "met" if value == 0 else "MISSED"]
        if isinstance(goal, str):  # the counter is the time in ms that the goal names
            limit = float(goal.split()[0])
            return [figure, shown(value), "under " + goal, "%.2fx the goal" % (value / limit),
                    "met" if value < limit else "MISSED"]
        met = value is not None and goal is not None and value <= goal
        words = COUNTER_WORDS.get((name, anchor[8:]))
        ratio = "%.2fx" % value if value is not None else ""
        return [figure, measured, goal_text(goal), ratio + (" " + words if words and ratio else ""),
                "" if goal is None else "met" if met else "MISSED"]
    if isinstance(anchor, str) and anchor.startswith("growth:"):
        a = find(results, anchor[7:])
        if not a or not a.get("size_ratio") or b.get("size_ratio") is None:
            return [figure, shown(ms(b)), goal_text(goal), "no anchor", ""]
        ratio = b["size_ratio"] / a["size_ratio"]
        return [figure, "%.2fx" % b["size_ratio"], goal_text(goal),
                "%s (its plain pass %.2fx)" % (times(ratio), a["size_ratio"]),
                "met" if ratio <= goal else "MISSED"]
    if anchor is None and goal is None:   # shown for the growth, no goal of its own
        return [figure, shown(ms(b)), "none set", "", ""]
    if anchor is None:
        limit = float(goal.split()[0])
        return [figure, shown(ms(b)), "under " + goal, "%.2fx the goal" % (ms(b) / limit),
                "met" if ms(b) < limit else "MISSED"]
    a = find(results, anchor)
    if not a or ms(a) <= 0:
        return [figure, shown(ms(b)), goal_text(goal), "no anchor", ""]
    ratio = ms(b) / ms(a)
    verdict = "" if goal is None else ("met" if ratio <= goal else "MISSED")
    return [figure, shown(ms(b)), goal_text(goal), times(ratio) + " " + ANCHOR_WORDS.get(anchor, ANCHOR_WORDS.get(anchor.split("/")[0], anchor)),
            verdict]


def goal_text(goal):
    if goal is None:
        return "none set"
    return goal if isinstance(goal, str) else "at most %gx" % goal


def main():
    args = sys.argv[1:]
    kept = "--kept" in args
    args = [a for a in args if a != "--kept"]
    build = args[0] if args else "build-bench"
    results = {}
    for program in dict.fromkeys(r[0] for r in ROWS):
        results[program] = run(build, program, not kept)
    print("| program | figure | measured | goal | ratio | |")
    print("|---|---|---|---|---|---|")
    for program, figure, name, anchor, goal in ROWS:
        print("| `%s` | " % program + " | ".join(row(results[program], figure, name, anchor, goal)) + " |")


if __name__ == "__main__":
    main()
