// bench/startup_bench.cpp -- each program's start, from process start to the main window
// shown, beside a bare Qt window started the same way: the goal is within 2x of it.
//
// The real Quorlix runs offscreen on a data directory made by newdatadir: a new shop, the
// demo shop of newdatadir --demo, and a big shop (500,000 parts and 200,000 customers
// written here through the stores' codecs). A run counts as started when the process log
// holds "End of Main().", which start-up writes right after the main window is shown; the
// anchor, bare_window, writes the same line once its one form is shown. Each run's process
// is ended and its log and update file removed before the next, and each run gets its own
// window-registry folder, so that no run finds another "running copy" and stops at that
// question. Each program's start takes turns with one of the bare window, and its ratio is
// to the bare window's median of those turns.
//
// XVSched starts the same way on a shop of 200,000 customers and 50,000 estimates (and on
// a tenth of it, to show how the start grows), 300 of them in this week, which the start
// shows; it counts as started once its main window is published in the window
// registry (its "<pid>.win" in the run's own registry folder), which it does right after
// the window is shown.
//
// XVTools starts on the big shop too. It neither writes a last line nor publishes its window:
// it counts as started once its log holds its start line and its main thread, its window
// shown, first waits in the event loop.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/Globals.h"
#include "stores/Customers.h"
#include "stores/InvPartFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double GoalRatio = 2.0;
constexpr int Runs = 7;
constexpr int BigShopParts = 500000;
constexpr int BigShopCustomers = 200000;
// A start that stops at a message box never writes its last line: give up on it here.
constexpr auto ReadyTimeout = std::chrono::seconds(30);
constexpr auto PollInterval = std::chrono::milliseconds(1);
constexpr auto TermGrace = std::chrono::seconds(2);
constexpr const char* ReadyLine = "End of Main().";

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           StartsWithNoCase(s.substr(s.size() - suffix.size()), suffix);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files whose names match PREFIX*SUFFIX, as the program's own wildcard search sees them.
std::vector<fs::path> Matching(const fs::path& dir, const std::string& prefix,
                               const std::string& suffix) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (StartsWithNoCase(name, prefix) && EndsWithNoCase(name, suffix)) found.push_back(e.path());
    }
    return found;
}

fs::path NewestLog(const fs::path& dataDir) {
    fs::path newest;
    fs::file_time_type newestTime{};
    for (const fs::path& p : Matching(dataDir, "XV", ".LOG")) {
        std::error_code ec;
        const fs::file_time_type t = fs::last_write_time(p, ec);
        if (ec) continue;
        if (newest.empty() || t > newestTime || (t == newestTime && p > newest)) {
            newest = p;
            newestTime = t;
        }
    }
    return newest;
}

bool LogShows(const fs::path& dataDir, const char* line) {
    const fs::path log = NewestLog(dataDir);
    return !log.empty() && ReadAll(log).find(line) != std::string::npos;
}

// The last line of the newest log: how far a start that never got ready came.
std::string LastLogLine(const fs::path& dataDir) {
    const fs::path log = NewestLog(dataDir);
    if (log.empty()) return "(no process log)";
    std::string text = ReadAll(log);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    const size_t start = text.find_last_of('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

// Each run leaves its log and its inventory update file; removing them makes every run
// start like the first.
void RemoveRunFiles(const fs::path& dataDir) {
    std::error_code ec;
    for (const fs::path& p : Matching(dataDir, "XV", ".LOG")) fs::remove(p, ec);
    for (const fs::path& p : Matching(dataDir, "AU", ".$$$")) fs::remove(p, ec);
}

// The parent's environment with `overrides` ("NAME=value") in place of any existing NAME.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(overrides.begin(), overrides.end(),
                                          [&](const std::string& o) { return o.rfind(name + "=", 0) == 0; });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Starts `args[0]` with `env`, its output going to `outputFile`; -1 when it cannot start.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, const fs::path& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// SIGTERM, then SIGKILL if it lingers; always reaps the process.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + TermGrace;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

void WriteWhole(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Customer `i`'s record and its tag, appended as the two files hold them.
void AppendCustomer(const Customers::CustRec& r, int i, std::string& custRecs, std::string& custTags) {
    custRecs += Customers::EncodeCustRec(r);
    Customers::CustTagRec t;
    t.CustomerNumber = r.CustomerNumber;
    t.NameKey = Customers::NameKeyOf(r);
    t.SpouseKey = Customers::SpouseKeyOf(r);
    t.DataOffset = static_cast<int32_t>(static_cast<size_t>(i) * Customers::CustRecSize);
    t.HomePhone = r.HomePhone;
    custTags += Customers::EncodeCustTag(t);
}

// The big shop's parts and customers, in the files' own layouts: names of the usual shapes,
// in the order a shop entered them.
void WriteBigShop(const fs::path& data) {
    static const char* const words[] = {"OIL", "FILTER", "BRAKE", "PAD", "ROTOR", "BELT", "HOSE",
                                        "SPARK", "PLUG", "WIPER", "GASKET", "PUMP", "FUEL", "LAMP"};
    static const char* const surnames[] = {"SMITH", "JOHNSON", "BROWN", "GARCIA", "MILLER", "DAVIS",
                                           "WILSON", "TAYLOR", "CLARK", "LEWIS", "WALKER", "YOUNG"};
    static const char* const names[] = {"JOHN", "MARY", "JAMES", "LINDA", "ROBERT", "SUSAN", "DAVID"};
    std::vector<Inventory::InvMastRec> parts(BigShopParts);
    for (int i = 0; i < BigShopParts; ++i) {
        Inventory::InvMastRec& m = parts[static_cast<size_t>(i)];
        m.StockNumber = (i % 3 ? "P-" : "F-") + std::to_string((i * 7919L) % 1000003);
        m.Description = std::string(words[i % 14]) + " " + words[(i / 14) % 14] + " " + words[(i / 196) % 14];
        m.Department = "ENGINE";
        m.Pricing = {100 + i % 5000, 200 + i % 5000, 300 + i % 5000, 400 + i % 5000};
        m.QtyInStock = static_cast<int16_t>(i % 40);
    }
    common::DataDir = data.string() + "/";
    Inventory::test::WritePartFiles(parts);

    std::string custTags, custRecs;
    for (int i = 0; i < BigShopCustomers; ++i) {
        Customers::CustRec r;
        r.CustomerNumber = i + 1;
        r.Lastname = surnames[i % 12];
        r.Firstname = names[(i / 12) % 7];
        r.Address = std::to_string(100 + i % 9000) + " MAIN ST";
        r.City = "SPRINGFIELD";
        r.HomePhone = "555-" + std::to_string(1000 + i % 9000);
        AppendCustomer(r, i, custRecs, custTags);
    }
    WriteWhole(data / Customers::CustDataFileName, custRecs);
    WriteWhole(data / Customers::CustTagFileName, custTags);
}

// The customers alone, `count` of them, as WriteBigShop writes them.
void WriteCustomers(const fs::path& data, int count) {
    std::string custTags, custRecs;
    for (int i = 0; i < count; ++i) {
        Customers::CustRec r;
        r.CustomerNumber = i + 1;
        r.Lastname = "LAST" + std::to_string(i % 977);
        r.Firstname = "FIRST" + std::to_string(i % 31);
        r.HomePhone = "555-" + std::to_string(1000 + i % 9000);
        AppendCustomer(r, i, custRecs, custTags);
    }
    WriteWhole(data / Customers::CustDataFileName, custRecs);
    WriteWhole(data / Customers::CustTagFileName, custTags);
}

// `count` estimates of two labor lines in XVSched.mdb: 300 of them in the week of today, the
// rest over the two years before it; one in ten names a customer no longer on file.
bool WriteEstimates(const fs::path& data, int count, int customers, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((data / "XVSched.mdb").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = "XVSched.mdb: " + std::string(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // Day serials as the program keeps them (days from 12/30/1899).
    const int32_t today = static_cast<int32_t>(std::time(nullptr) / 86400) + 25569;
    constexpr int week = 300;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* est = nullptr;
    sqlite3_stmt* labor = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, "
                       "TotalPrice, Comments, Status, CreateDate, VehYear, VehMake, VehModel) VALUES "
                       "(?, ?, ?, -1, ?, 0, 'waits', ?, ?, '2011', 'Corvane', 'Tallis')",
                       -1, &est, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Labors VALUES (?, ?, 'Brakes', 150, 9000, 13500, 3)", -1, &labor, nullptr);
    for (int n = 1; n <= count; ++n) {
        const int32_t day = n <= week ? today - 3 + n % 7 : today - 8 - n % 730;
        const int64_t customer = n % 10 == 3 ? customers + 1000 + n : 1 + (int64_t{n} * 7919) % customers;
        sqlite3_bind_int(est, 1, n);
        sqlite3_bind_double(est, 2, day);
        sqlite3_bind_int64(est, 3, customer);
        sqlite3_bind_int(est, 4, n % 5);
        sqlite3_bind_int(est, 5, n % 10);
        sqlite3_bind_double(est, 6, day - 10);
        sqlite3_step(est);
        sqlite3_reset(est);
        for (int line = 1; line <= 2; ++line) {
            sqlite3_bind_int(labor, 1, n);
            sqlite3_bind_int(labor, 2, line);
            sqlite3_step(labor);
            sqlite3_reset(labor);
        }
    }
    sqlite3_finalize(est);
    sqlite3_finalize(labor);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) error = "XVSched.mdb: " + std::string(sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// The e-mail table Quorlix's first start adds to Quorlix.mdb; XVSched reads a customer's
// address from it.
bool AddCustomersTable(const fs::path& data, std::string& error) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open_v2((data / "Quorlix.mdb").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db,
                                 "CREATE TABLE IF NOT EXISTS Customers (CustomerNumber Integer, EmailAddress Text(255), "
                                 "CONSTRAINT PK_Customers PRIMARY KEY (CustomerNumber))",
                                 nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) error = "Quorlix.mdb: " + std::string(sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

enum class Shop { None, New, Demo, Big, SchedTenth, SchedBig };

// A private folder tree for one kind of start: the data directory and the settings.
struct Workspace {
    fs::path root, data, config;
    std::string error; // empty when ready

    explicit Workspace(Shop shop) {
        char pattern[] = "/tmp/quorlix-startup-XXXXXX";
        if (!mkdtemp(pattern)) {
            error = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        root = pattern;
        data = root / "data";
        config = root / "config";
        fs::create_directory(config);
        if (shop == Shop::None) fs::create_directory(data);
        else if (MakeDataDir(shop == Shop::Demo) && shop == Shop::Big) WriteBigShop(data);
        else if (error.empty() && (shop == Shop::SchedTenth || shop == Shop::SchedBig)) {
            const int scale = shop == Shop::SchedBig ? 10 : 1;
            WriteCustomers(data, 20000 * scale);
            if (WriteEstimates(data, 5000 * scale, 20000 * scale, error)) AddCustomersTable(data, error);
        }
    }

    ~Workspace() {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }

    bool MakeDataDir(bool demo) {
        const fs::path output = root / "newdatadir.out";
        std::vector<std::string> args = {NEWDATADIR_PROGRAM, data.string()};
        if (demo) args.insert(args.begin() + 1, "--demo");
        const pid_t pid = Spawn(args, ChildEnvironment({"ASAN_OPTIONS=detect_leaks=0"}), output);
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            error = "newdatadir failed: " + ReadAll(output);
            return false;
        }
        return true;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Whether the program started as `pid` with the registry folder `runtime` has published
// its main window there.
bool WindowPublished(const fs::path& runtime, pid_t pid) {
    std::error_code ec;
    return fs::exists(runtime / "quorlix" / (std::to_string(pid) + ".win"), ec);
}

// Whether the main thread of `pid` is blocked in poll or ppoll, as an idle event loop is.
bool WaitsInEventLoop(pid_t pid) {
    const std::string call = ReadAll(fs::path("/proc") / std::to_string(pid) / "syscall");
    return call.rfind("7 ", 0) == 0 || call.rfind("271 ", 0) == 0;
}

// How a start tells it is done: its log's last start line, its window published, or its
// log's first line written and its event loop reached.
enum class Ready { LogLine, Window, LogAndIdle };
constexpr const char* ToolsStartLine = "Quorlix Tools started.";

// One start of `program` on the workspace's data directory, run number `run`: the seconds it
// took, or a negative number with `why` told.
double OneStart(const char* program, Workspace& ws, Ready by, int run, std::string& why) {
    const std::string name = fs::path(program).filename().string();
    RemoveRunFiles(ws.data);
    // A registry folder of its own: no entry left by an earlier run can be found.
    const fs::path runtime = ws.root / ("runtime-" + std::to_string(run));
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path output = ws.root / (name + "-" + std::to_string(run) + ".out");
    std::vector<std::string> env = ChildEnvironment({
        "QT_QPA_PLATFORM=offscreen",
        "QUORLIX_CONFIG_HOME=" + ws.config.string(),
        "XDG_RUNTIME_DIR=" + runtime.string(),
        "ASAN_OPTIONS=detect_leaks=0",
    });
    std::vector<std::string> args = {program, "/D=" + ws.data.string()};

    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(std::move(args), std::move(env), output);
    if (pid < 0) {
        why = "cannot start " + name;
        return -1;
    }
    bool ready = false, exited = false;
    const auto isReady = [&] {
        switch (by) {
        case Ready::Window: return WindowPublished(runtime, pid);
        case Ready::LogAndIdle: return LogShows(ws.data, ToolsStartLine) && WaitsInEventLoop(pid);
        default: return LogShows(ws.data, ReadyLine);
        }
    };
    while (Clock::now() - start < ReadyTimeout) {
        if ((ready = isReady())) break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            ready = isReady();
            break;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!exited) Stop(pid);
    if (!ready) {
        why = name + (exited ? " ended" : " never got ready") + "; last log line: " + LastLogLine(ws.data) +
              "; output: " + ReadAll(output).substr(0, 300);
        return -1;
    }
    RemoveRunFiles(ws.data);
    std::error_code ec;
    fs::remove_all(runtime, ec);
    return elapsed;
}

Workspace& BareShop() {
    static Workspace bare(Shop::None);
    return bare;
}

// Starts `program` on the workspace's data directory `Runs` times, each in turn with a start
// of the bare window (every other round the bare window first), so that a load that comes
// and goes falls on both alike; the program's median start and the bare window's.
struct Medians {
    double Program = 0, Bare = 0;
};
Medians StartUpsInTurns(benchmark::State& state, const char* program, Workspace& ws, Ready by = Ready::LogLine) {
    if (!ws.error.empty() || !BareShop().error.empty()) {
        state.SkipWithError(!ws.error.empty() ? ws.error.c_str() : BareShop().error.c_str());
        return {};
    }
    const bool isBare = std::strcmp(program, BARE_WINDOW_PROGRAM) == 0;
    std::vector<double> seconds, bare;
    int run = 0;
    static std::string why;
    for (auto _ : state) {
        ++run;
        double own = 0, anchor = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (run % 2 == 1)) own = OneStart(program, ws, by, run, why);
            else if (isBare) continue;
            else anchor = OneStart(BARE_WINDOW_PROGRAM, BareShop(), Ready::LogLine, run, why);
        }
        if (own < 0 || anchor < 0) {
            state.SkipWithError(why.c_str());
            break;
        }
        state.SetIterationTime(own);
        seconds.push_back(own);
        if (!isBare) bare.push_back(anchor);
    }
    if (seconds.empty()) return {};
    Medians m{Median(seconds), bare.empty() ? 0 : Median(bare)};
    state.counters["median_s"] = m.Program;
    state.counters["max_s"] = *std::max_element(seconds.begin(), seconds.end());
    if (m.Bare > 0) state.counters["bare_median_s"] = m.Bare;
    return m;
}

void BM_BareQtWindow(benchmark::State& state) {
    const double median = StartUpsInTurns(state, BARE_WINDOW_PROGRAM, BareShop()).Program;
    std::printf("Bare Qt window shown: median %.3f s\n", median);
    std::fflush(stdout);
}

// A program's median start beside the bare window's of the same run, as counters and one line.
void ReportStartUps(benchmark::State& state, const char* program, const char* what, const Medians& m) {
    if (m.Program <= 0 || m.Bare <= 0) return;
    const double ratio = m.Program / m.Bare;
    state.counters["ratio"] = ratio;
    state.counters["within_goal"] = ratio <= GoalRatio ? 1 : 0;
    std::printf("%s (%s): median %.3f s, bare Qt window in turns %.3f s, %.2fx (goal at most %.0fx): %s\n", program,
                what, m.Program, m.Bare, ratio, GoalRatio, ratio <= GoalRatio ? "met" : "MISSED");
    std::fflush(stdout);
}

Workspace& BigShop() {
    static Workspace big(Shop::Big);
    return big;
}

void QuorlixStartUps(benchmark::State& state, Shop shop, const char* what) {
    static Workspace newShop(Shop::New), demoShop(Shop::Demo);
    Workspace& ws = shop == Shop::Demo ? demoShop : shop == Shop::Big ? BigShop() : newShop;
    ReportStartUps(state, "Start-up to main window", what, StartUpsInTurns(state, QUORLIX_PROGRAM, ws));
}

void SchedStartUps(benchmark::State& state, Shop shop, const char* what) {
    static Workspace tenth(Shop::SchedTenth), big(Shop::SchedBig);
    Workspace& ws = shop == Shop::SchedBig ? big : tenth;
    ReportStartUps(state, "XVSched start to main window", what, StartUpsInTurns(state, XVSCHED_PROGRAM, ws, Ready::Window));
}

void BM_XVToolsStartUpBigShop(benchmark::State& state) {
    ReportStartUps(state, "XVTools start to main window", "big shop",
                   StartUpsInTurns(state, XVTOOLS_PROGRAM, BigShop(), Ready::LogAndIdle));
}

void BM_StartUpToMainWindow(benchmark::State& state) { QuorlixStartUps(state, Shop::New, "new shop"); }
void BM_StartUpToMainWindowDemoShop(benchmark::State& state) { QuorlixStartUps(state, Shop::Demo, "demo shop"); }
void BM_StartUpToMainWindowBigShop(benchmark::State& state) { QuorlixStartUps(state, Shop::Big, "big shop"); }
void BM_XVSchedStartUp5000Estimates(benchmark::State& state) {
    SchedStartUps(state, Shop::SchedTenth, "5,000 estimates, 20,000 customers");
}
void BM_XVSchedStartUp50000Estimates(benchmark::State& state) {
    SchedStartUps(state, Shop::SchedBig, "50,000 estimates, 200,000 customers");
}

} // namespace

BENCHMARK(BM_BareQtWindow)->UseManualTime()->Iterations(Runs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToMainWindow)->UseManualTime()->Iterations(Runs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToMainWindowDemoShop)->UseManualTime()->Iterations(Runs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToMainWindowBigShop)->UseManualTime()->Iterations(Runs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XVSchedStartUp5000Estimates)->UseManualTime()->Iterations(Runs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XVSchedStartUp50000Estimates)->UseManualTime()->Iterations(Runs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XVToolsStartUpBigShop)->UseManualTime()->Iterations(Runs)->Unit(benchmark::kMillisecond);
