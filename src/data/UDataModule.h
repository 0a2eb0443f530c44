#pragma once
#include "data/EngineConnection.h"
#include "data/SqlRows.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlError;

// The one gateway to the shop's database: it owns the connection and runs every statement.
// Values always travel as bound parameters ("?" placeholders), never pasted into the text.
// Statements that fail throw DatabaseError; writes of several statements run inside a
// WriteTransaction so they all happen or none does.
//
// The shop lives in a SQLite file (one computer) or on a PostgreSQL server (counters on several
// computers); the same statements run on both. What differs between the engines stays in here:
// how a transaction takes the write lock, how a read sees one snapshot, how refusals read, where
// the schema version is kept.
class TDataModule1 {
public:
    static TDataModule1& instance();

    // Opens an existing shop database: a file path, or a server's connection text
    // "postgresql://user[:password]@host[:port]/dbname". Returns empty text on success, otherwise
    // the message to show; a failed open leaves the database untouched and the module closed.
    // Tables are never created here.
    QString open(const QString& name);
    void close();
    bool isOpen() const;
    // The file path or the connection text it was opened with.
    QString path() const { return m_path; }
    EngineKind engine() const { return m_engine; }
    bool onServer() const { return m_engine == EngineKind::PostgreSQL; }

    // The schema version recorded in the database, and recording a new one (inside the caller's
    // transaction on a server).
    int schemaVersion();
    void setSchemaVersion(int version);
    // Whether the five tables every shop has are there.
    bool hasShopTables();
    // The columns of a table in their order, spelled as the schema spells them.
    QStringList tableColumns(const QString& table);
    // Whether an index of that name exists.
    bool hasIndex(const QString& name);

    SqlRows query(const QString& sql, const QVariantList& values = {});
    // INSERT, UPDATE, DELETE; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& values = {});
    // The auto-increment key given to the last inserted row.
    qint64 lastInsertId();

    // Transactions nest: the outermost takes the write lock at once (so a second station waits
    // instead of failing half-way), inner ones are save points. A commit that fails rolls its
    // level back before it throws, so the connection is never left inside a transaction. On a
    // server the write lock is one lock of the database that every station's write transaction
    // takes first, so writers follow one another as on a file: what an operation re-checks under
    // it cannot change before its commit.
    void begin();
    // A read snapshot: the statements up to the matching rollback() see one state of the
    // database, without taking the write lock. Inside a transaction it is a save point of it.
    void beginRead();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    QSqlDatabase connection() const;
    static QString connectionName();

    // Turns a SQLite refusal into the text the user reads.
    static QString describeError(const QString& engineText);

private:
    TDataModule1() = default;
    QString openFile(const QString& path);
    QString openServer(const QString& text);
    QString checkShop(const QString& shown);
    void runPlain(const QString& sql);
    void reconnectIfLost();
    // Prepares, binds and runs one statement, in `local` or in the statement kept prepared for it;
    // returns the query that ran. Throws DatabaseError with the user's text.
    QSqlQuery& run(QSqlQuery& local, const QString& sql, const QVariantList& values);
    QSqlQuery& prepared(const QString& sql, const QVariantList& values);
    [[noreturn]] void fail(const QSqlError& error, const QString& sql, const QVariantList& values);

    QString m_path;
    EngineKind m_engine = EngineKind::SQLite;
    int m_depth = 0;
    // On a server a refused statement spoils its whole transaction: the level it failed at, until
    // that level is rolled back (0 when none failed).
    int m_spoiledLevel = 0;
    bool m_lost = false;                   // the server's connection broke; the next statement connects again
    QHash<QString, QSqlQuery> m_prepared;  // statements kept prepared for the connection's life
    qint64 m_lastInsertId = 0;
};

// Reads the statements of one result (a report's figures) from one snapshot of the file, so a
// commit of another station in between is either wholly seen or not at all. Ends with its scope.
class ReadTransaction {
public:
    explicit ReadTransaction(TDataModule1& db = TDataModule1::instance()) : m_db(db) { m_db.beginRead(); }
    ~ReadTransaction() { m_db.rollback(); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    TDataModule1& m_db;
};

// Runs the writes of one operation together; rolls back unless commit() was reached.
class WriteTransaction {
public:
    explicit WriteTransaction(TDataModule1& db = TDataModule1::instance());
    ~WriteTransaction();
    void commit();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

private:
    TDataModule1& m_db;
    bool m_done = false;
};
