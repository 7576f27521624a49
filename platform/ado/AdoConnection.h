#pragma once
// The connection to the championship database and its transactions.

#include "platform/ado/AdoError.h"
#include "platform/ado/AdoTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

namespace Ado {

namespace detail {
class TSqliteStatements;
}

// The connection to the championship database: an SQLite file or a
// PostgreSQL database ("postgres://user:password@host:port/database").
// Every connection offers MID(text, start[, length]), DateValue(text) and a
// LIKE that ignores case, umlauts included.
class TADOConnection {
public:
    TADOConnection();
    ~TADOConnection();
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;

    // An SQLite file must exist unless create is set.
    bool Open(const QString& fileOrUrl, QString* error = nullptr, bool create = false);
    void Close();
    bool Connected() const;
    TEngine Engine() const { return engine_; }
    QString Target() const { return target_; }  // the file or URL
    QSqlDatabase Database() const;

    // Runs one statement as written (after AdaptSql); throws on error.
    void Execute(const QString& sql);
    // Runs a statement with "?" placeholders, unadapted (for programs that
    // write data); returns the number of rows changed.
    int Execute(const QString& sql, const QVariantList& values);
    // The first column of the first row, an invalid QVariant when no row.
    QVariant Scalar(const QString& sql, const QVariantList& values = {});
    // Prepares sql, binds values to its "?" placeholders as they are and runs
    // it; throws naming originalSql (sql when empty) on error.
    QSqlQuery Run(const QString& sql, const QVariantList& values, const QString& originalSql = {});
    bool TableExists(const QString& table) const;

    // Transactions nest: only the outermost commit commits; a rollback
    // rolls back everything.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return transDepth_ > 0; }

    QString AdaptSql(const QString& sql) const;
    QStringList PrimaryKey(const QString& table) const;
    QStringList IndexFields(const QString& table, const QString& index) const;
    QString DatabaseIndexName(const QString& table, const QString& index) const;

    // Binding form of a value for this engine (dates as ISO text on SQLite).
    QVariant BindValue(const QVariant& v, TFieldType type = ftUnknown) const;
    // The error of a statement the database refused: what failed, in which
    // database and why in German; the database's own words and the
    // statement as its detail.
    EDatenfehler Fehler(const QString& what, const QString& driverText, const QString& sql) const;
    // The statements an SQLite connection keeps for reading rows; nullptr on
    // other engines and when closed.
    detail::TSqliteStatements* SqliteStatements() const { return sqlite_.get(); }

private:
    bool RegisterFunctions(QString* error);

    QString connectionName_;
    QString target_;
    TEngine engine_ = engSQLite;
    int transDepth_ = 0;
    mutable QHash<QString, QStringList> keyCache_;
    std::unique_ptr<detail::TSqliteStatements> sqlite_;
};

// A statement with "?" placeholders prepared once and run many times with
// different values (a stamp for every printed row): the database compiles
// it once instead of once per row. Values are bound as Execute(sql, values)
// binds them. It must not outlive its connection.
class TPreparedStatement {
public:
    TPreparedStatement(TADOConnection& c, const QString& sql);
    ~TPreparedStatement();
    TPreparedStatement(const TPreparedStatement&) = delete;
    TPreparedStatement& operator=(const TPreparedStatement&) = delete;
    // Returns the number of rows changed; throws naming the statement.
    int Execute(const QVariantList& values);

private:
    TADOConnection& c_;
    QString sql_;
    std::unique_ptr<QSqlQuery> q_;
};

// Commits on Commit(), rolls back when destroyed without.
class TTransaction {
public:
    explicit TTransaction(TADOConnection& c) : c_(c) { c_.BeginTrans(); }
    ~TTransaction() { if (!done_) { try { c_.RollbackTrans(); } catch (...) {} } }
    void Commit() { c_.CommitTrans(); done_ = true; }
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
private:
    TADOConnection& c_;
    bool done_ = false;
};

// The connection datasets use when none is given (the host's database).
TADOConnection* DefaultConnection();
void SetDefaultConnection(TADOConnection* c);

} // namespace Ado
