#pragma once
// Datasets and the database connection.
//
// A dataset reads its rows into memory when it is opened: record count,
// navigation, Locate, filters and the orders of client datasets all work on
// those rows. Datasets over one table write Edit/Append/Insert + Post and
// Delete back to that table by its primary key; client datasets change only
// their memory. Statements are run as written; the one place that adapts the
// text per engine is AdaptSql (SQLite: unchanged; PostgreSQL: see there).
//
// Errors (SQL, missing field or parameter, editing a read-only dataset,
// a bad filter) are thrown as EHostFehler with a German message.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace Ado {

enum TCursorLocation { clUseClient, clUseServer };
enum TLockType { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDate, ftTime, ftDateTime, ftBlob };
enum TEngine { engSQLite, engPostgreSQL };
enum TSeekOption { soFirstEQ, soLastEQ, soAfterEQ, soAfter, soBeforeEQ, soBefore };

class TDataSet;
class TADOConnection;

// One column of a dataset; its value is that of the current record.
// Field names are looked up case-insensitively.
//
// Conversions: AsString of a number has no trailing zeros and a decimal
// comma ("491,3"); of a date "dd.mm.yyyy", of a time "hh:mm:ss", of a date
// and time both (without the time when it is midnight); of NULL "".
// AsInteger rounds; AsFloat of a date or time is the day number counted from
// 30.12.1899 with the time as fraction, so differences of times times 24 give
// hours. Text that is no number reads as 0.
class TField {
public:
    QString FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Index() const { return index_; }
    TDataSet* DataSet() const { return ds_; }

    QVariant Value() const;     // an invalid QVariant for NULL
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    double AsCurrency() const;  // AsFloat rounded to four decimals
    QDateTime AsDateTime() const;
    bool AsBoolean() const;     // "J", "X", "Y", "T", "1", true or non-zero

    // Only in Edit or Insert state. Values are converted to the field's
    // type where they can be (text to number or date, number to text).
    void SetValue(const QVariant& v);
    void SetAsString(const QString& v) { SetValue(v); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsDateTime(const QDateTime& v) { SetValue(v); }
    void Clear() { SetValue(QVariant()); } // NULL

    // Where the column comes from, for writing back (empty for expressions).
    QString BaseTable() const { return baseTable_; }
    QString BaseColumn() const { return baseColumn_; }

private:
    friend class TDataSet;
    TField(TDataSet* ds, int index, QString name, TFieldType type, QString baseTable, QString baseColumn);
    TDataSet* ds_;
    int index_;
    QString name_;
    TFieldType type_;
    QString baseTable_, baseColumn_;
};

// A named parameter of a statement (":Ident" in the text is "Ident").
class TParameter {
public:
    explicit TParameter(QString name) : name_(std::move(name)) {}
    QString Name() const { return name_; }
    QVariant Value() const { return value_; }
    void SetValue(const QVariant& v) { value_ = v; assigned_ = true; }
    bool Assigned() const { return assigned_; }
    void Clear() { value_ = QVariant(); assigned_ = false; }
private:
    QString name_;
    QVariant value_;
    bool assigned_ = false;
};

// Base of every dataset.
class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // The command text. Setting it closes the dataset; values of parameters
    // that keep their name are kept.
    void SetSQL(const QString& sql);
    QString SQL() const { return sql_; }
    // Parameters in order of first appearance; lookup is case-insensitive.
    TParameter* ParamByName(const QString& name);   // throws when missing
    TParameter* FindParam(const QString& name);     // nullptr when missing
    int ParamCount() const { return int(params_.size()); }
    TParameter* Param(int i) { return params_.at(size_t(i)).get(); }

    void Open();
    void Close();
    bool Active() const { return active_; }
    void Requery();                 // Close and Open with the same parameters
    TDataSetState State() const { return state_; }

    // Navigation over the visible records (those matching the filter).
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecNo() const;              // 1-based; 0 when empty
    void SetRecNo(int recNo);
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }

    TField* FieldByName(const QString& name);       // throws naming the field when missing
    TField* FindField(const QString& name);         // nullptr when missing
    int FieldCount() const { return int(fields_.size()); }
    TField* Field(int i);
    QStringList FieldNames() const;

    // Moves to the first visible record whose fields ("A;B") equal the
    // values; the record stays where it was when none matches.
    bool Locate(const QString& keyFields, const QVariantList& values,
                bool caseInsensitive = false, bool partialKey = false);

    // Filter expressions: comparisons (=, <>, <, >, <=, >=, LIKE with % or *)
    // of fields with numbers, quoted strings ('..' or "..") or other fields,
    // IS [NOT] NULL, AND, OR, NOT and parentheses. Text compares without
    // regard to case; a field compares as a number when both sides are
    // numbers. Setting a filter moves to the first record.
    void SetFilter(const QString& expr);
    QString Filter() const { return filterText_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    // Editing. Navigating or closing while editing posts, respectively cancels.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool CanModify() const;

    // Called after every change of the current record or of the rows
    // (open, close, navigation, filter, post, delete); for widgets that
    // show a dataset.
    void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

    // How a field is made: by Open from a result, or by AddField.
    struct FieldDef {
        QString name;
        TFieldType type = ftUnknown;
        QString baseTable, baseColumn;
    };

protected:
    using Row = QVector<QVariant>;

    // Subclasses produce the rows; called by Open.
    virtual void DoOpen(std::vector<FieldDef>& defs, QVector<Row>& rows) = 0;
    // Subclasses write a posted record back; row is updated in place with
    // what the database made of it (generated keys, defaults).
    virtual void DoPostEdit(const Row& before, Row& row, const QVector<bool>& modified);
    virtual void DoPostInsert(Row& row, const QVector<bool>& modified);
    virtual void DoDelete(const Row& row);
    virtual bool DoCanModify() const { return false; }
    // The current order of the rows (client dataset index, table index);
    // nullptr keeps the order rows were read in.
    virtual const std::vector<std::pair<int, bool>>* SortKeys() const { return nullptr; }

    // Called when the fields of a newly opened dataset exist.
    virtual void FieldsReady() {}

    void Resort();                   // apply SortKeys to the rows
    void CheckBrowseMode();          // posts a pending edit
    void CheckActive() const;
    const std::vector<std::unique_ptr<TField>>& Fields() const { return fields_; }
    QVector<Row>& Rows() { return rows_; }
    const QVector<int>& Visible() const { return visible_; }
    int CurrentRowIndex() const;     // index into Rows(), -1 when none
    void SetCurrentRowIndex(int rowIndex); // moves to that row if it is visible
    void SetFieldsFromDefs(const std::vector<FieldDef>& defs);
    void Changed();
    // The statement with ":Name" replaced by "?" and the values to bind.
    QString BoundText(QVariantList& values) const;
    static int CompareRows(const Row& a, const Row& b, const std::vector<std::pair<int, bool>>& keys);
    std::vector<std::pair<int, bool>> ResolveKeyFields(const QString& fields, const QString& descFields) const;

private:
    friend class TField;
    const Row* CurrentRow() const;
    QVariant CurrentValue(int field) const;
    void SetCurrentValue(int field, const QVariant& v);
    void RebuildVisible();
    int SortRows(int track);         // returns the new index of row track
    bool RowVisible(const Row& row) const;
    void CompileFilter();
    void StartInsert(bool append);

    QString sql_;
    std::vector<std::unique_ptr<TParameter>> params_;
    std::vector<int> paramUses_;    // parameter index per "?" in the bound text
    QString boundText_;

    bool active_ = false;
    TDataSetState state_ = dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    QHash<QString, int> fieldIndex_; // lower-case name -> first field of that name
    QVector<Row> rows_;
    QVector<int> visible_;
    int cur_ = -1;                  // index into visible_
    bool eof_ = true, bof_ = true;

    Row buffer_;                    // the record being edited or inserted
    QVector<bool> modified_;
    int editRow_ = -1;              // rows_ index being edited
    int insertAt_ = -1;             // rows_ index the new record goes to

    QString filterText_;
    bool filtered_ = false;
    struct FilterNode;
    std::shared_ptr<FilterNode> filter_;

    std::function<void()> onChange_;
};

// A query on a connection (the default connection unless one is given).
// Writable when its fields come from one table whose primary key columns
// are among them and the lock type is not ltReadOnly.
class TADOQuery : public TDataSet {
public:
    explicit TADOQuery(TADOConnection* connection = nullptr);
    ~TADOQuery() override;
    void SetConnection(TADOConnection* c) { connection_ = c; }
    TADOConnection* Connection() const;
    void SetCursorLocation(TCursorLocation l) { cursor_ = l; }
    TCursorLocation CursorLocation() const { return cursor_; }
    void SetLockType(TLockType l) { lock_ = l; }
    TLockType LockType() const { return lock_; }
    // The table the dataset writes to; empty when it cannot be written.
    QString UpdateTable() const { return updateTable_; }

protected:
    void DoOpen(std::vector<FieldDef>& defs, QVector<Row>& rows) override;
    void DoPostEdit(const Row& before, Row& row, const QVector<bool>& modified) override;
    void DoPostInsert(Row& row, const QVector<bool>& modified) override;
    void DoDelete(const Row& row) override;
    bool DoCanModify() const override;
    void FindUpdateTable(const std::vector<FieldDef>& defs);

private:
    QString KeyCondition(const Row& row, QVariantList& values) const;
    void TakeReturnedRow(QSqlQuery& q, Row& row) const;

    TADOConnection* connection_;
    TCursorLocation cursor_ = clUseServer;
    TLockType lock_ = ltUnspecified;
    QString updateTable_;
    std::vector<int> keyFields_;    // field indexes of the primary key
    // The statement as last prepared, kept for reopening with new values.
    std::unique_ptr<QSqlQuery> prepared_;
    TADOConnection* preparedConnection_ = nullptr;
    QString preparedText_;
};

// A whole table opened for keyed access, the way jobs open EMEDAILLE,
// ERGEBNIS and PSTARTG by their index "IDENTIFIKATION": the rows are kept in
// the order of the index, Seek finds a key (or its leading part) by binary
// search, and changes are written to the table. Index names are per table:
// "IDENTIFIKATION" of ERGEBNIS is the database index ERGEBNIS_IDENTIFIKATION.
// Without an index name the rows are in primary-key order.
class TADOTable : public TADOQuery {
public:
    explicit TADOTable(TADOConnection* connection = nullptr);
    void SetTableName(const QString& name);
    QString TableName() const { return table_; }
    void SetIndexName(const QString& name);
    QString IndexName() const { return index_; }
    QStringList IndexFieldNames() const { return indexFields_; }
    // Moves to the record found; false (record unchanged) when none.
    bool Seek(const QVariantList& keyValues, TSeekOption option = soFirstEQ);

protected:
    void DoOpen(std::vector<FieldDef>& defs, QVector<Row>& rows) override;
    const std::vector<std::pair<int, bool>>* SortKeys() const override;

private:
    QString table_, index_;
    QStringList indexFields_;
    std::vector<std::pair<int, bool>> keys_;
};

// An in-memory dataset. Open fills it from its SQL (on the default connection
// unless one is given); CreateDataSet makes it empty with the fields of the
// SQL's result, of a template dataset, or of the fields added by AddField.
// Index definitions order the rows: after SetIndexName the rows stay in that
// order, also after Insert/Append/Edit + Post.
class TClientDataSet : public TDataSet {
public:
    explicit TClientDataSet(TADOConnection* connection = nullptr);
    ~TClientDataSet() override;
    void SetConnection(TADOConnection* c) { connection_ = c; }
    void SetReadOnly(bool ro) { readOnly_ = ro; }

    void AddField(const QString& name, TFieldType type);
    void CreateDataSet();
    void CreateDataSet(TDataSet& templ);
    void EmptyDataSet();

    void ClearIndexDefs();
    // fields and descFields: "A;B;C"; the fields in descFields sort descending.
    void AddIndexDef(const QString& name, const QString& fields, const QString& descFields);
    void SetIndexName(const QString& name);
    QString IndexName() const { return indexName_; }

protected:
    void DoOpen(std::vector<FieldDef>& defs, QVector<Row>& rows) override;
    void DoPostEdit(const Row&, Row&, const QVector<bool>&) override {}
    void DoPostInsert(Row&, const QVector<bool>&) override {}
    void DoDelete(const Row&) override {}
    bool DoCanModify() const override { return !readOnly_; }
    const std::vector<std::pair<int, bool>>* SortKeys() const override;
    void FieldsReady() override { ApplyIndex(); }

private:
    struct IndexDef { QString name, fields, descFields; };
    void ApplyIndex();

    TADOConnection* connection_;
    bool readOnly_ = false;
    bool creating_ = false;
    std::vector<FieldDef> pending_;
    std::vector<IndexDef> indexDefs_;
    QString indexName_;
    std::vector<std::pair<int, bool>> keys_;
    bool hasKeys_ = false;
};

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
    QString ErrorText(const QString& what, const QString& driverText, const QString& sql) const;

private:
    bool RegisterFunctions(QString* error);

    QString connectionName_;
    QString target_;
    TEngine engine_ = engSQLite;
    int transDepth_ = 0;
    mutable QHash<QString, QStringList> keyCache_;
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

// The one quoting routine for values put into SQL text: 'O''Brien'.
QString QuotedStr(const QString& s);

// The single place that adapts statement text to an engine. SQLite runs the
// text unchanged. PostgreSQL gets double-quoted literals as single-quoted
// ones and LIKE as ILIKE; MID and DateValue exist there as functions.
QString AdaptSql(const QString& sql, TEngine engine);

// Delphi-style day number of a date and time (days since 30.12.1899).
double DateTimeToSerial(const QDateTime& dt);
QDateTime SerialToDateTime(double serial);
// German short date "dd.mm.yyyy" (also "d.m.yy", ISO) to a date.
QDate ParseGermanDate(const QString& text);

} // namespace Ado
