// platform/data/DataEnvironment.cpp -- named commands over one connection.
#include "platform/data/DataEnvironment.h"

#include "platform/data/Internal.h"

namespace data {

void DataEnvironment::SetDatabase(std::string path) {
    // Setting the same path again keeps the connection and any open result sets; the comparison is
    // of exact text, so another spelling of the same file closes them.
    if (path == path_) return;
    Close();
    path_ = std::move(path);
}

Connection& DataEnvironment::Conn() {
    if (!conn_.IsOpen()) conn_.Open(path_);
    return conn_;
}

DatabaseOpened DataEnvironment::OpenConvertingJet(CheckInside when) {
    // With the connection already open, `when` is ignored and no conversion is tried.
    if (conn_.IsOpen()) return DatabaseOpened::Opened;
    return data::OpenConvertingJet(conn_, path_, when);
}

void DataEnvironment::AddCommand(std::string name, std::string statement) {
    Command c;
    c.name = std::move(name);
    c.statement = std::move(statement);
    // Held by pointer so that references handed out by Run and ResultSet survive commands_ growing
    // and moving its elements.
    c.rs = std::make_unique<Recordset>();
    commands_.push_back(std::move(c));
}

void DataEnvironment::AddUpdatableCommand(std::string name, std::string statement, LockType lock) {
    AddCommand(std::move(name), std::move(statement));
    commands_.back().updatable = true;
    commands_.back().lock = lock;
}

DataEnvironment::Command& DataEnvironment::Find(std::string_view name) {
    // The first match wins: a second command added under the same name, in whatever case, is never
    // reached.
    for (auto& c : commands_)
        if (detail::EqualsNoCase(c.name, name)) return c;
    detail::RaiseData(ErrItemNotFound, std::string(name));
}

const DataEnvironment::Command* DataEnvironment::FindConst(std::string_view name) const {
    for (const auto& c : commands_)
        if (detail::EqualsNoCase(c.name, name)) return &c;
    return nullptr;
}

void DataEnvironment::SetCommandText(std::string_view name, std::string statement) {
    Find(name).statement = std::move(statement);
}

bool DataEnvironment::HasCommand(std::string_view name) const { return FindConst(name) != nullptr; }

Recordset& DataEnvironment::Run(std::string_view name, const std::vector<Value>& params) {
    Command& c = Find(name);
    c.rs->Close();
    // Reset first because the updatable branch does not set it, so RecordsAffected gives 0 after
    // such a run.
    affected_ = 0;
    if (c.updatable)
        *c.rs = Conn().OpenTable(c.statement, params, c.lock);
    else
        *c.rs = Conn().Execute(c.statement, params, &affected_);
    return *c.rs;
}

Recordset& DataEnvironment::ResultSet(std::string_view name) { return *Find(name).rs; }

void DataEnvironment::Close() {
    // Result sets close before their connection; the commands and path_ stay, so a later Run
    // reopens through Conn.
    for (auto& c : commands_) c.rs->Close();
    conn_.Close();
}

} // namespace data
