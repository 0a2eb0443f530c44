#include "SecondStation.h"
#include "ShopFixture.h"
#include "TestServer.h"

#include "data/DatabaseError.h"
#include "data/EngineConnection.h"
#include "data/EngineErrors.h"
#include "data/ServerAddress.h"

#include <QtTest>

namespace {

qint64 countOf(TDataModule1& db, const QString& sql) { return db.query(sql).integer(0); }

}

class TstDataModule : public QObject {
    Q_OBJECT
private slots:
    // A server's connection text, read whole or refused with the form to write it in; what is
    // shown of it never holds the password.
    void serverTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parts");  // user|password|host|port|database, or empty: refused
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "postgresql://caja1:s3creta@192.168.1.10:5433/tienda"
                               << "caja1|s3creta|192.168.1.10|5433|tienda"
                               << "postgresql://caja1@192.168.1.10:5433/tienda";
        QTest::newRow("default port, no password") << "postgres://caja1@servidor/tienda"
                                                   << "caja1||servidor|5432|tienda"
                                                   << "postgresql://caja1@servidor:5432/tienda";
        QTest::newRow("encoded password") << "postgresql://caja1:a%40b%3Ac@servidor/tienda"
                                          << "caja1|a@b:c|servidor|5432|tienda"
                                          << "postgresql://caja1@servidor:5432/tienda";
        QTest::newRow("IPv6 address") << "postgresql://caja1@[::1]:5433/tienda"
                                      << "caja1||::1|5433|tienda"
                                      << "postgresql://caja1@[::1]:5433/tienda";
        QTest::newRow("no database") << "postgresql://caja1@servidor/"
                                     << ""
                                     << "";
        QTest::newRow("no user") << "postgresql://servidor/tienda"
                                 << ""
                                 << "";
        QTest::newRow("port out of range") << "postgresql://caja1@servidor:70000/tienda"
                                           << ""
                                           << "";
    }
    void serverTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, parts);
        QFETCH(QString, shown);
        QVERIFY(ServerAddress::isServerText(text));
        ServerAddress address;
        QString error;
        const bool read = ServerAddress::parse(text, &address, &error);
        QCOMPARE(read, !parts.isEmpty());
        if (!read) {
            QVERIFY2(error.contains(QStringLiteral("postgresql://usuario[:clave]@servidor[:puerto]/basededatos"))
                         || error.contains(QStringLiteral("puerto")),
                     qPrintable(error));
            return;
        }
        QCOMPARE(QStringList({address.user, address.password, address.host, QString::number(address.port), address.database})
                     .join(QLatin1Char('|')),
                 parts);
        QCOMPARE(address.display(), shown);
        ServerAddress again;
        QVERIFY(ServerAddress::parse(address.text(), &again, nullptr));
        QCOMPARE(again.password, address.password);
        QCOMPARE(EngineConnection::engineOf(text), EngineKind::PostgreSQL);
        QCOMPARE(EngineConnection::engineOf(QStringLiteral("/tiendas/postgresql.sqlite")), EngineKind::SQLite);
    }

    // A COMMIT the engine refuses must not leave the connection inside the transaction: the next
    // operation of this station would fail to begin and the refused rows would linger.
    void refusedCommitRollsBack_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::newRow("one level") << false;
        QTest::newRow("with an inner level committed") << true;
    }
    void refusedCommitRollsBack()
    {
        QFETCH(bool, nested);
        ShopFixture shop;
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        TDataModule1& db = shop.db();
        QString error;
        try {
            WriteTransaction transaction;
            db.execute(db.onServer() ? QStringLiteral("SET CONSTRAINTS ALL DEFERRED")
                                     : QStringLiteral("PRAGMA defer_foreign_keys=ON"));
            const QString orphan = QStringLiteral("INSERT INTO Ventas(IdVenta, FechaV, IdCaja) "
                                                  "VALUES('V000000001', '2026-12-09', 'C999999999')");
            if (nested) {
                WriteTransaction inner;
                db.execute(orphan);
                inner.commit();
            } else {
                db.execute(orphan);
            }
            transaction.commit();
        } catch (const DatabaseError& e) {
            error = e.text();
        }
        QVERIFY2(error.contains(QStringLiteral("FOREIGN KEY constraint failed")), qPrintable(error));
        QCOMPARE(db.transactionDepth(), 0);

        try {
            WriteTransaction next;
            db.execute(QStringLiteral("INSERT INTO Clientes(NitCI, Cliente) VALUES('7', 'ANA')"));
            next.commit();
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(QStringLiteral("the next operation failed: ") + e.text()));
        }
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM Ventas")), 0);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE NitCI='7'")), 1);
    }

    // On a server a refused statement spoils its transaction; a COMMIT then would quietly undo
    // it. The program says the operation was not stored, and nothing of it is.
    void commitAfterARefusedStatementSaysNothingWasStored()
    {
        ShopFixture shop;
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        TDataModule1& db = shop.db();
        QString error;
        try {
            WriteTransaction transaction;
            db.execute(QStringLiteral("INSERT INTO Clientes(NitCI, Cliente) VALUES('7', 'ANA')"));
            try {
                db.execute(QStringLiteral("INSERT INTO Clientes(NitCI, Cliente) VALUES('4567890', 'OTRA')"));
            } catch (const DatabaseError&) {
                // a caller that goes on regardless
            }
            transaction.commit();
        } catch (const DatabaseError& e) {
            error = e.text();
        }
        QCOMPARE(db.transactionDepth(), 0);
        if (db.onServer()) {
            QVERIFY2(error.contains(QStringLiteral("no se guardo")), qPrintable(error));
            QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE NitCI='7'")), 0);
        } else {
            // The file keeps the statements that ran, as it always did.
            QCOMPARE(error, QString());
            QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE NitCI='7'")), 1);
        }
    }

    // The server goes away in the middle of an operation: the operation is undone by the server,
    // the user reads why, and the next operation connects again.
    void lostConnectionUndoesTheOperation()
    {
        ShopFixture shop;
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        if (!shop.onServer())
            QSKIP("a server's connection");
        TDataModule1& db = shop.db();
        const qint64 pid = db.query(QStringLiteral("SELECT pg_backend_pid()")).integer(0);
        DatabaseError::Kind kind = DatabaseError::Kind::Refused;
        QString error;
        try {
            WriteTransaction transaction;
            db.execute(QStringLiteral("INSERT INTO Clientes(NitCI, Cliente) VALUES('7', 'ANA')"));
            QCOMPARE(TestServer::adminExecute(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)), QString());
            db.execute(QStringLiteral("UPDATE Clientes SET NVentas=NVentas+1 WHERE NitCI='7'"));
            transaction.commit();
        } catch (const DatabaseError& e) {
            error = e.text();
            kind = e.kind();
        }
        QVERIFY2(error.startsWith(QStringLiteral("Se perdio la conexion con el servidor")), qPrintable(error));
        QCOMPARE(int(kind), int(DatabaseError::Kind::ConnectionLost));
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE NitCI='7'")), 0);
        QVERIFY(db.query(QStringLiteral("SELECT pg_backend_pid()")).integer(0) != pid);
    }

    // Another station holds the database longer than this one waits: the write is refused with the
    // same text and as the same kind on both engines (a counter waits and tries again), nothing is
    // left open, and once the other station lets go the write goes through.
    void aDatabaseHeldTooLongIsAConflict()
    {
        ShopFixture shop;
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        TDataModule1& db = shop.db();
        db.execute(db.onServer() ? QStringLiteral("SET lock_timeout = 100") : QStringLiteral("PRAGMA busy_timeout = 100"));
        SecondStation other(shop.databasePath());
        QVERIFY2(other.ok(), qPrintable(other.error()));
        QCOMPARE(other.hold(), QString());
        const QString write = QStringLiteral("UPDATE Codigos SET IdCaja=IdCaja+1");
        QString error;
        DatabaseError::Kind kind = DatabaseError::Kind::Refused;
        try {
            WriteTransaction transaction;
            db.execute(write);
            transaction.commit();
        } catch (const DatabaseError& e) {
            error = e.text();
            kind = e.kind();
        }
        other.release();
        QCOMPARE(error, EngineErrors::kBusy);
        QCOMPARE(int(kind), int(DatabaseError::Kind::Conflict));
        QCOMPARE(db.transactionDepth(), 0);

        const qint64 before = countOf(db, QStringLiteral("SELECT IdCaja FROM Codigos"));
        WriteTransaction transaction;
        db.execute(write);
        transaction.commit();
        QCOMPARE(countOf(db, QStringLiteral("SELECT IdCaja FROM Codigos")), before + 1);
    }

    // Rows numbered by the database: the key of the last one is there when asked, on both engines,
    // and asking inside a transaction does not disturb it.
    void lastInsertIdInsideATransaction()
    {
        ShopFixture shop;
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        TDataModule1& db = shop.db();
        WriteTransaction transaction;
        db.execute(QStringLiteral("INSERT INTO Marcas(Marca, Procedencia, Estado) VALUES('NUEVA', '', 1)"));
        const qint64 id = db.lastInsertId();
        QCOMPARE(db.query(QStringLiteral("SELECT Marca FROM Marcas WHERE IdMarca=?"), {id}).text(0), QStringLiteral("NUEVA"));
        transaction.commit();
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM Marcas WHERE Marca='NUEVA'")), 1);
    }
};

QTEST_GUILESS_MAIN(TstDataModule)
#include "tst_datamodule.moc"
